/*
 * Switches a definition window between browsing and entering a new row by setting its buttons and
 * grid. A reload leads back to browsing from either state: it fills the grid through the window's
 * loader, sets the buttons by the rows found, then calls the window's function that shows the row.
 */
#include "masterdata/kit/definition_controller.h"

#include <QAbstractButton>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/ui/definition_grid.h"
#include "core/ui/window_parts.h"

DefinitionController::DefinitionController(AppContext& context, DefinitionGrid* grid, Buttons buttons,
                                           QObject* parent)
    : QObject(parent), m_context(context), m_grid(grid), m_buttons(std::move(buttons))
{
}

void DefinitionController::reload()
{
    // Without a loader, or after a failed read, the old rows go, so the buttons cannot act on a
    // stale list.
    if (!m_loadRows || !runReported(m_context.messages, m_loadRows))
        m_grid->clearRows();
    // Must follow the load, because the row buttons are enabled by the grid's row count.
    enterBrowsing();
    if (m_showRow)
        m_showRow();
}

void DefinitionController::enterBrowsing()
{
    m_newEntry = false;
    m_buttons.newCancel->setText(QStringLiteral("Yeni"));
    m_buttons.save->setEnabled(false);
    const bool hasRows = m_grid->rowCount() > 0;
    for (QAbstractButton* button : m_buttons.rowButtons)
        button->setEnabled(hasRows);
    m_grid->setEnabled(true);
}

void DefinitionController::enterNewEntry()
{
    m_newEntry = true;
    m_buttons.newCancel->setText(QStringLiteral("İptal"));
    m_buttons.save->setEnabled(true);
    for (QAbstractButton* button : m_buttons.rowButtons)
        button->setEnabled(false);
    m_grid->setEnabled(m_gridStaysEnabled);
}

bool DefinitionController::hasCurrentRow() const
{
    return m_grid->hasCurrentRow();
}

void DefinitionController::refuse(const QString& caption, const QString& text, QWidget* focus)
{
    m_context.messages.error(caption, text);
    if (focus)
        focus->setFocus();
}

bool DefinitionController::confirm(const QString& text, const QString& caption)
{
    return m_context.messages.askYesNo(caption, text);
}

bool DefinitionController::checkRight(const QString& right)
{
    return m_context.session.CheckUserRight(right);
}

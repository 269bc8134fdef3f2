/*
 * Builds one definition page, a name and for some kinds a short code, and turns its button clicks
 * into OrganisationUnits calls for the kind given at construction. The handlers are connected to
 * nothing here; the window's own handlers call them. A write checks the user's right, runs inside
 * runReported and then ends in the controller's reload, which brings the grid up to date through
 * the load callback set in the constructor. A refused name or a failed write returns before that
 * reload, so the typed text stays in the fields.
 */
#include "masterdata/organisation/code_table_page.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/ui/row_grid.h"
#include "core/ui/window_parts.h"
#include "masterdata/kit/definition_kit.h"

using Unit = OrganisationUnits::Unit;

CodeTablePage::CodeTablePage(AppContext& context, OrganisationUnits::Kind kind, Texts texts, QString right,
                             QWidget* parent)
    : QWidget(parent), m_context(context), m_kind(kind), m_texts(std::move(texts)), m_right(std::move(right))
{
    grid = new RowGrid<Unit>(this);
    grid->setColumns({{m_texts.gridCaption, [](const Unit& u) { return u.name; }}});

    auto* fields = new QFormLayout;
    // The null marks a kind without a code column; typedUnit and showCurrentRow test it before
    // they touch the field.
    codeEdit = nullptr;
    if (!OrganisationUnits::ownCodeColumn(kind).isEmpty()) {
        codeEdit = new QLineEdit(this);
        codeEdit->setMaxLength(10);
        codeEdit->setMaximumWidth(120);
        fields->addRow(m_texts.codeCaption, codeEdit);
    }
    nameEdit = new QLineEdit(this);
    nameEdit->setMaxLength(30);
    fields->addRow(m_texts.nameCaption, nameEdit);

    saveButton = new QPushButton(QStringLiteral("Kaydet"), this);
    newButton = new QPushButton(QStringLiteral("Yeni"), this);
    changeButton = new QPushButton(m_texts.changeCaption, this);
    deleteButton = new QPushButton(QStringLiteral("Sil"), this);
    deleteAllButton = new QPushButton(QStringLiteral("Tümünü Sil"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {saveButton, newButton, changeButton, deleteButton, deleteAllButton}) {
        // The page sits in a dialog, where push buttons are auto-default: without this, Enter in a
        // line edit could press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    m_controller = new DefinitionController(
        context, grid, {saveButton, newButton, {changeButton, deleteButton, deleteAllButton}}, this);
    // Both callbacks are set before enterBrowsing, so they are in place when the controller enters
    // its first state.
    m_controller->setLoadRows([this] { grid->setRows(OrganisationUnits::list(m_context.dmod, m_kind)); });
    m_controller->setShowRow([this] { showCurrentRow(); });
    m_controller->enterBrowsing();
}

void CodeTablePage::pageShow()
{
    m_controller->reload();
}

void CodeTablePage::gridClick()
{
    showCurrentRow();
}

// The button works both ways: clicked during a new entry, it abandons the entry through reload.
// Starting an entry clears the name but leaves the text of codeEdit as it is.
void CodeTablePage::newClick()
{
    if (m_controller->isNewEntry()) {
        m_controller->reload();
        return;
    }
    m_controller->enterNewEntry();
    nameEdit->clear();
    nameEdit->setFocus();
}

void CodeTablePage::saveClick()
{
    if (!m_controller->checkRight(m_right))
        return;
    const Unit unit = typedUnit();
    NameCheck check{};
    // When runReported answers false the || skips refused, because check then holds no result of
    // the insert.
    if (!runReported(m_context.messages,
                     [&] { check = OrganisationUnits::insert(m_context.dmod, m_kind, unit); }) ||
        refused(check))
        return;
    m_controller->reload();
}

void CodeTablePage::changeClick()
{
    if (!m_controller->checkRight(m_right))
        return;
    const Unit* current = grid->currentRow();
    if (!current) {
        // Nothing to change; only an empty name is still pointed out.
        if (nameEdit->text().trimmed().isEmpty())
            refused(NameCheck::Empty);
        return;
    }
    // Code and name are copied out of the row, so the action works on values of its own and not
    // through the grid's pointer.
    const qint64 code = current->code;
    const QString currentName = current->name;
    const Unit unit = typedUnit();
    NameCheck check{};
    if (!runReported(
            m_context.messages,
            [&] { check = OrganisationUnits::change(m_context.dmod, m_kind, code, currentName, unit); }) ||
        refused(check))
        return;
    m_controller->reload();
}

// The tests run in order and stop at the first failure: without the right or a row the user is not
// asked, and the row test covers the dereference of currentRow below.
void CodeTablePage::deleteClick()
{
    if (!m_controller->checkRight(m_right) || !m_controller->hasCurrentRow() ||
        !m_controller->confirm(m_texts.deleteOne))
        return;
    const qint64 code = grid->currentRow()->code;
    QStringList uses;
    if (!runReported(m_context.messages,
                     [&] { uses = OrganisationUnits::remove(m_context.dmod, m_kind, code); }))
        return;
    // A non-empty list means the row was kept. The reload follows in both cases.
    if (!uses.isEmpty())
        m_controller->refuse(Definitions::kInUseCaption, Definitions::inUseMessage(uses));
    m_controller->reload();
}

void CodeTablePage::deleteAllClick()
{
    if (!m_controller->checkRight(m_right) || !m_controller->confirm(m_texts.deleteAll))
        return;
    QStringList uses;
    if (!runReported(m_context.messages,
                     [&] { uses = OrganisationUnits::removeAll(m_context.dmod, m_kind); }))
        return;
    if (!uses.isEmpty())
        m_controller->refuse(Definitions::kInUseCaption, Definitions::allInUseMessage(uses));
    m_controller->reload();
}

// Without a current row the fields keep what they show.
void CodeTablePage::showCurrentRow()
{
    const Unit* unit = grid->currentRow();
    if (!unit)
        return;
    nameEdit->setText(unit->name);
    if (codeEdit)
        codeEdit->setText(unit->ownCode);
}

// The 0 is a placeholder: changeClick passes the key of its row separately. The texts go out
// untrimmed, and a page without a code field gives an empty own code.
Unit CodeTablePage::typedUnit() const
{
    return {0, nameEdit->text(), codeEdit ? codeEdit->text() : QString()};
}

// Shows the refusal of a failed name check; true when refused.
bool CodeTablePage::refused(NameCheck check)
{
    if (check == NameCheck::Empty)
        m_controller->refuse(QStringLiteral("Eksik Alan Bilgisi"), m_texts.emptyName, nameEdit);
    else if (check == NameCheck::Taken)
        m_controller->refuse(QStringLiteral("Alan Adı Çakışması"), m_texts.nameTaken, nameEdit);
    // Whatever is not Ok counts as refused, even a result that has no message above.
    return check != NameCheck::Ok;
}

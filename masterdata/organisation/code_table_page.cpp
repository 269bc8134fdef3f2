#include "masterdata/organisation/code_table_page.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "masterdata/kit/definition_kit.h"

CodeTablePage::CodeTablePage(AppContext& context, OrganisationUnits::Kind kind, Texts texts, QString right,
                             QWidget* parent)
    : QWidget(parent), m_context(context), m_kind(kind), m_table(OrganisationUnits::table(kind)),
      m_codeColumn(OrganisationUnits::ownCodeColumn(kind)), m_texts(std::move(texts)),
      m_right(std::move(right))
{
    grid = new DefinitionGrid(this);
    grid->setColumns({{QStringLiteral("AD"), m_texts.gridCaption}});

    auto* fields = new QFormLayout;
    codeEdit = nullptr;
    if (!m_codeColumn.isEmpty()) {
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
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    m_controller = new DefinitionController(
        context, grid, {saveButton, newButton, {changeButton, deleteButton, deleteAllButton}}, this);
    m_controller->setListStatement(Definitions::listStatement(m_table, QStringLiteral("AD")));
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
    NameCheck check{};
    if (!m_controller->attempt([&] {
            check = Definitions::insertNamed(m_context.dmod, m_table, nameEdit->text(), fieldValues());
        }) ||
        refused(check))
        return;
    m_controller->reload();
}

void CodeTablePage::changeClick()
{
    if (!m_controller->checkRight(m_right))
        return;
    if (!m_controller->hasCurrentRow()) {
        // Nothing to change; only an empty name is still pointed out.
        if (nameEdit->text().trimmed().isEmpty())
            refused(NameCheck::Empty);
        return;
    }
    const QVariant key = m_controller->currentValue(m_table.key);
    const QString currentName = m_controller->currentValue(m_table.name).toString();
    NameCheck check{};
    if (!m_controller->attempt([&] {
            check = Definitions::updateNamed(m_context.dmod, m_table, key, currentName, nameEdit->text(),
                                             fieldValues());
        }) ||
        refused(check))
        return;
    m_controller->reload();
}

void CodeTablePage::deleteClick()
{
    if (!m_controller->checkRight(m_right) || !m_controller->hasCurrentRow() ||
        !m_controller->confirm(m_texts.deleteOne))
        return;
    const QVariant key = m_controller->currentValue(m_table.key);
    QStringList uses;
    if (!m_controller->attempt([&] {
            uses =
                Definitions::deleteUnlessUsed(m_context.dmod, m_table, key, OrganisationUnits::uses(m_kind));
        }))
        return;
    if (!uses.isEmpty())
        m_controller->refuse(Definitions::kInUseCaption, Definitions::inUseMessage(uses));
    m_controller->reload();
}

void CodeTablePage::deleteAllClick()
{
    if (!m_controller->checkRight(m_right) || !m_controller->confirm(m_texts.deleteAll))
        return;
    QStringList uses;
    if (!m_controller->attempt([&] {
            uses = Definitions::deleteAllUnlessUsed(m_context.dmod, m_table, OrganisationUnits::uses(m_kind));
        }))
        return;
    if (!uses.isEmpty())
        m_controller->refuse(Definitions::kInUseCaption, Definitions::allInUseMessage(uses));
    m_controller->reload();
}

void CodeTablePage::showCurrentRow()
{
    if (!m_controller->hasCurrentRow())
        return;
    nameEdit->setText(m_controller->currentValue(m_table.name).toString());
    if (codeEdit)
        codeEdit->setText(m_controller->currentValue(m_codeColumn).toString());
}

ColumnValues CodeTablePage::fieldValues() const
{
    ColumnValues values{{m_table.name, nameEdit->text()}};
    if (codeEdit)
        values.append({m_codeColumn, codeEdit->text()});
    return values;
}

// Shows the refusal of a failed name check; true when refused.
bool CodeTablePage::refused(NameCheck check)
{
    if (check == NameCheck::Empty)
        m_controller->refuse(QStringLiteral("Eksik Alan Bilgisi"), m_texts.emptyName, nameEdit);
    else if (check == NameCheck::Taken)
        m_controller->refuse(QStringLiteral("Alan Adı Çakışması"), m_texts.nameTaken, nameEdit);
    return check != NameCheck::Ok;
}

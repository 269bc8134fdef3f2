/*
 * Shows the companies in a grid with entry fields below it and passes the user's saves, changes
 * and deletes to the Companies functions. Data goes from the current row through showCompany into
 * the fields, and back through fieldCompany into a write. The writes run inside
 * writeFollowingActive, which compares the active company's name before and after and reports a
 * difference through the application context. After a successful write the controller reloads the
 * grid; a refused name leaves the fields as typed.
 */
#include "masterdata/organisation/company_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/ui/row_grid.h"
#include "core/ui/window_parts.h"
#include "masterdata/kit/definition_kit.h"

namespace {

// The limit holds for setText as well as for typing, so it also applies to the values showCompany
// puts in.
QLineEdit* lineEdit(int maxLength, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

CompanyPage::CompanyPage(AppContext& context, QString right, QWidget* parent)
    : QWidget(parent), m_context(context), m_right(std::move(right))
{
    bsSkinDBGrid1 = new RowGrid<Company>(this);
    bsSkinDBGrid1->setColumns({{QStringLiteral("Frima Adı"), [](const Company& c) { return c.name; }}});

    // Qt's default tab order follows the order in which widgets are created, so the order of these
    // lines matters to keyboard users: the address is followed by the telephones and the fax, then
    // by province and district, whatever the form layouts show.
    edFirmaKod = lineEdit(10, this);
    edFirmaKod->setMaximumWidth(120);
    ComboBox1 = lineEdit(50, this);
    Edit5 = lineEdit(45, this);
    Edit9 = lineEdit(16, this);
    Edit10 = lineEdit(16, this);
    Edit11 = lineEdit(16, this);
    Edit6 = lineEdit(20, this);
    Edit7 = lineEdit(20, this);
    Edit8 = lineEdit(30, this);
    CheckBox1 = new QCheckBox(QStringLiteral("Varsayılan Firma"), this);

    auto* left = new QFormLayout;
    left->addRow(QStringLiteral("Firma Kodu"), edFirmaKod);
    left->addRow(QStringLiteral("Firma Adı"), ComboBox1);
    left->addRow(QStringLiteral("Adres"), Edit5);
    left->addRow(QStringLiteral("İl"), Edit6);
    left->addRow(QStringLiteral("İlçe"), Edit7);
    auto* right2 = new QFormLayout;
    right2->addRow(QStringLiteral("Telefon"), Edit9);
    right2->addRow(QStringLiteral("Telefon"), Edit10);
    right2->addRow(QStringLiteral("Faks"), Edit11);
    right2->addRow(QStringLiteral("Sicil No"), Edit8);
    right2->addRow(QString(), CheckBox1);
    auto* fields = new QHBoxLayout;
    fields->addLayout(left, 3);
    fields->addLayout(right2, 2);

    dxButton31 = new QPushButton(QStringLiteral("Kaydet"), this);
    dxButton30 = new QPushButton(QStringLiteral("Yeni"), this);
    dxButton29 = new QPushButton(QStringLiteral("Değiştir"), this);
    dxButton28 = new QPushButton(QStringLiteral("Sil"), this);
    dxButton27 = new QPushButton(QStringLiteral("Tümünü Sil"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {dxButton31, dxButton30, dxButton29, dxButton28, dxButton27}) {
        // Inside a dialog push buttons are auto-default; switched off here so that Enter in a
        // field does not press one.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bsSkinDBGrid1, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // The controller takes the grid and the buttons, so they have to exist by now. Its callbacks
    // and the grid setting below are in place before enterBrowsing. The grid setting is particular
    // to this page; CodeTablePage does not make it.
    m_controller = new DefinitionController(
        context, bsSkinDBGrid1, {dxButton31, dxButton30, {dxButton29, dxButton28, dxButton27}}, this);
    m_controller->setLoadRows([this] { bsSkinDBGrid1->setRows(Companies::list(m_context.dmod)); });
    m_controller->setShowRow([this] { showCurrentRow(); });
    m_controller->setGridStaysEnabled(true);
    m_controller->enterBrowsing();
}

void CompanyPage::pageShow()
{
    m_controller->reload();
}

void CompanyPage::gridClick()
{
    showCurrentRow();
}

// A second click during a new entry cancels it: reload leads back to the stored companies, and
// nothing has been written until saveClick.
void CompanyPage::newClick()
{
    if (m_controller->isNewEntry()) {
        m_controller->reload();
        return;
    }
    // The company code and the default box keep their values.
    for (QLineEdit* edit : {ComboBox1, Edit5, Edit9, Edit10, Edit11, Edit6, Edit7, Edit8})
        edit->clear();
    m_controller->enterNewEntry();
    ComboBox1->setFocus();
}

void CompanyPage::saveClick()
{
    if (!m_controller->checkRight(m_right))
        return;
    // Read once, before the write, so the name that is checked and the values that are stored come
    // from the same state of the fields.
    const Company company = fieldCompany();
    NameCheck check{};
    // Reloads only if the write went through and the name was accepted. After a failure refused is
    // not asked, since check was not filled by the insert.
    if (writeFollowingActive([&] { check = Companies::insert(m_context.dmod, company); }) && !refused(check))
        m_controller->reload();
}

void CompanyPage::changeClick()
{
    if (!m_controller->checkRight(m_right))
        return;
    // Taken before the row test because the branch without a current row still looks at the typed
    // name: an empty one is pointed out, otherwise the click does nothing.
    const Company company = fieldCompany();
    const Company* current = bsSkinDBGrid1->currentRow();
    if (!current) {
        if (company.name.trimmed().isEmpty())
            refused(NameCheck::Empty);
        return;
    }
    // The row to write is identified by the grid, not by the fields. Its key and stored name are
    // copied out first; the name lets the check accept a company that keeps its own name.
    const qint64 code = current->code;
    const QString currentName = current->name;
    NameCheck check{};
    if (writeFollowingActive(
            [&] { check = Companies::change(m_context.dmod, code, currentName, company); }) &&
        !refused(check))
        m_controller->reload();
}

// Right, row and confirmation are tested in this order, so the question is put only when there is
// a row to delete, and the dereference below relies on the second test.
void CompanyPage::deleteClick()
{
    if (!m_controller->checkRight(m_right) || !m_controller->hasCurrentRow() ||
        !m_controller->confirm(
            QStringLiteral("Seçili olan firma tanımlamasını silmek istediğinizden emin misiniz ?")))
        return;
    const qint64 code = bsSkinDBGrid1->currentRow()->code;
    QStringList uses;
    // Deleting the active company changes the active name as well, which is why deletes go through
    // this function too.
    if (!writeFollowingActive([&] { uses = Companies::remove(m_context.dmod, code); }))
        return;
    // A refused delete is not a failed one: the write ran, but answered the uses that keep the
    // company. The grid is reloaded either way.
    if (!uses.isEmpty())
        m_controller->refuse(Definitions::kInUseCaption, Definitions::inUseMessage(uses));
    m_controller->reload();
}

// Works on the whole table and so asks for no current row. If uses are answered, the user gets the
// message for all companies instead of the one for a single company.
void CompanyPage::deleteAllClick()
{
    if (!m_controller->checkRight(m_right) ||
        !m_controller->confirm(
            QStringLiteral("Tüm firma tanımlamalarını silmek istediğinizden emin misiniz ?")))
        return;
    QStringList uses;
    if (!writeFollowingActive([&] { uses = Companies::removeAll(m_context.dmod); }))
        return;
    if (!uses.isEmpty())
        m_controller->refuse(Definitions::kInUseCaption, Definitions::allInUseMessage(uses));
    m_controller->reload();
}

// The names are compared, not the keys, so renaming the active company is reported like a switch
// to another one: "Alfa" before and "Beta" after calls activeCompanyChanged with "Beta". If no
// company is marked afterwards, the callback gets an empty name. A write refused for its name or
// uses leaves both names equal and reports nothing.
bool CompanyPage::writeFollowingActive(const std::function<void()>& write)
{
    QString before;
    QString after;
    // The first read has to come before the write. All three steps share one runReported call, so
    // a failure in either read also makes the result false, even if the write itself was done.
    const bool done = runReported(m_context.messages, [&] {
        before = Companies::activeName(m_context.dmod);
        write();
        after = Companies::activeName(m_context.dmod);
    });
    // The callback is optional and is tested before the call. After a failure the two names may be
    // incomplete, so they are not compared.
    if (done && after != before && m_context.activeCompanyChanged)
        m_context.activeCompanyChanged(after);
    return done;
}

// The code stays 0, as the fields do not hold the key; changeClick passes it separately and an
// insert gets a new one.
Company CompanyPage::fieldCompany() const
{
    Company c;
    c.ownCode = edFirmaKod->text();
    c.name = ComboBox1->text();
    c.address = Edit5->text();
    c.phone1 = Edit9->text();
    c.phone2 = Edit10->text();
    c.fax = Edit11->text();
    c.province = Edit6->text();
    c.district = Edit7->text();
    c.registration = Edit8->text();
    c.active = CheckBox1->isChecked();
    return c;
}

// The counterpart of fieldCompany: a new column needs a line in both, or a change would store a
// value the user was not shown.
void CompanyPage::showCompany(const Company& c)
{
    edFirmaKod->setText(c.ownCode);
    ComboBox1->setText(c.name);
    Edit5->setText(c.address);
    Edit9->setText(c.phone1);
    Edit10->setText(c.phone2);
    Edit11->setText(c.fax);
    Edit6->setText(c.province);
    Edit7->setText(c.district);
    Edit8->setText(c.registration);
    CheckBox1->setChecked(c.active);
}

// Without a current row the fields keep their content.
void CompanyPage::showCurrentRow()
{
    if (const Company* company = bsSkinDBGrid1->currentRow())
        showCompany(*company);
}

// Shows the refusal of a failed name check; true when refused.
bool CompanyPage::refused(NameCheck check)
{
    if (check == NameCheck::Empty)
        m_controller->refuse(QStringLiteral("Eksik Alan Adı"),
                             QStringLiteral("Firma adı alanını boş bırakamazsınız..!"), ComboBox1);
    else if (check == NameCheck::Taken)
        m_controller->refuse(
            QStringLiteral("Alan Adı Çakışması"),
            QStringLiteral("Girmiş olduğunuz firma adı kayıtlı. Lütfen firma adını değiştirin..!"),
            ComboBox1);
    // Any result but Ok stops the caller, whether or not a message was shown for it.
    return check != NameCheck::Ok;
}

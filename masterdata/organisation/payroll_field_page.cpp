/*
 * Shows the payroll fields in a grid with an entry form below it and carries out the new, save,
 * change and delete clicks. The page connects no signals itself, so its owner has to route the
 * clicks to these handlers and call pageShow to load the rows. Values travel from the form through
 * fieldValues to PayrollFields and come back through a reload and showCurrentRow. Whether a new
 * entry is in progress is known to the controller alone, so its mode has to be switched before
 * showCurrentRow sets the buttons.
 */
#include "masterdata/organisation/payroll_field_page.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/ui/row_grid.h"
#include "core/ui/window_parts.h"
#include "masterdata/kit/definition_kit.h"

namespace {

const QString kNameTaken =
    QStringLiteral("Girmiş olduğunuz bordro alanı tanımlı. Lütfen alan adını değiştirin");

// The delete question names the monthly timesheet run in double quotes.
QString deleteQuestion()
{
    return QStringLiteral(
               "Seçili olan bordro tanımlamasını silmek üzeresiniz. Bu işlem silinecek olan bordro alanının "
               "tutmuş olduğu tüm bilgilerin silinmesine yol açacaktır. Bunun için ") +
           QLatin1Char('"') + QStringLiteral(" Aylık Puantaj ") + QLatin1Char('"') +
           QStringLiteral(
               " işlemini yeniden yapmanız gerekecek, aksi halde puantaj sonuçlarının yanlış görünmesine yol "
               "açacaktır.Silme işlemine devam etmek istiyor musunuz ?");
}

} // namespace

PayrollFieldPage::PayrollFieldPage(AppContext& context, QString right, QWidget* parent)
    : QWidget(parent), m_context(context), m_right(std::move(right))
{
    DBGrid5 = new RowGrid<PayrollField>(this);
    DBGrid5->setColumns({{QStringLiteral("Bordro Alanı"), [](const PayrollField& f) { return f.name; }}});

    StaticText1 = new QLabel(this);
    StaticText1->setFrameShape(QFrame::StyledPanel);
    StaticText1->setFixedWidth(80);
    Edit13 = new QLineEdit(this);
    Edit13->setMaxLength(30);
    Edit14 = new QLineEdit(this);
    Edit14->setMaxLength(7);
    Edit14->setMaximumWidth(100);
    ComboBox2 = new QComboBox(this);
    // The order must match PayrollFields::kKinds (N, M, B), because kinds are stored and shown by
    // position in this list.
    ComboBox2->addItems({QStringLiteral("Normal Çalışma (N)"), QStringLiteral("Fazla Mesai (M)"),
                         QStringLiteral("Bilgi (B)")});
    // A combo box selects its first item when filled; -1 undoes that, so nothing counts as chosen
    // until the user picks it.
    ComboBox2->setCurrentIndex(-1);
    MaskEdit1 = new NumberField(3, this);
    ComboBox3 = new QComboBox(this);
    // The position is the stored area itself: 0 normal working, 1 overtime, -1 none.
    ComboBox3->addItems({QStringLiteral("Normal Çalışma"), QStringLiteral("Fazla Mesai")});
    ComboBox3->setCurrentIndex(-1);

    auto* left = new QFormLayout;
    left->addRow(QStringLiteral("Alan Kodu"), StaticText1);
    left->addRow(QStringLiteral("Alan Adı"), Edit13);
    left->addRow(QStringLiteral("Kısa Adı"), Edit14);
    // The name right already belongs to the constructor's parameter.
    auto* right2 = new QFormLayout;
    right2->addRow(QStringLiteral("Alan Türü"), ComboBox2);
    right2->addRow(QStringLiteral("Katsayı"), MaskEdit1);
    right2->addRow(QStringLiteral("Alan"), ComboBox3);
    auto* fields = new QHBoxLayout;
    fields->addLayout(left, 3);
    fields->addLayout(right2, 2);

    dxButton25 = new QPushButton(QStringLiteral("Kaydet"), this);
    dxButton26 = new QPushButton(QStringLiteral("Yeni"), this);
    dxButton24 = new QPushButton(QStringLiteral("Değiştir"), this);
    dxButton23 = new QPushButton(QStringLiteral("Sil"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {dxButton25, dxButton26, dxButton24, dxButton23}) {
        // Keeps Enter in a dialog from pressing one of these buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid5, 1);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    m_controller =
        new DefinitionController(context, DBGrid5, {dxButton25, dxButton26, {dxButton24, dxButton23}}, this);
    // Both callbacks read members of the page, so the grid and the form fields have to exist
    // before the controller can use them.
    m_controller->setLoadRows([this] { DBGrid5->setRows(PayrollFields::list(m_context.dmod)); });
    m_controller->setShowRow([this] { showCurrentRow(); });
    m_controller->enterBrowsing();
}

void PayrollFieldPage::pageShow()
{
    m_controller->reload();
}

void PayrollFieldPage::gridClick()
{
    showCurrentRow();
}

void PayrollFieldPage::newClick()
{
    // A second click cancels the new entry. Browsing mode comes first, because showCurrentRow
    // enables Değiştir and Sil only outside a new entry; it also puts the current row's values
    // back over the typed ones.
    if (m_controller->isNewEntry()) {
        m_controller->enterBrowsing();
        showCurrentRow();
        return;
    }
    // Factor and both lists keep their values.
    m_controller->enterNewEntry();
    Edit13->clear();
    Edit14->clear();
    Edit13->setFocus();
}

void PayrollFieldPage::saveClick()
{
    if (!m_controller->checkRight(m_right))
        return;
    // The code is still 0 here; insert assigns the real one, and the reload below shows it.
    PayrollField field = fieldValues();
    NameCheck check{};
    // The refusal is tested only when the call succeeded, as check holds no answer after an error.
    // An empty name is not caught earlier but comes back from insert as NameCheck::Empty.
    if (runReported(m_context.messages, [&] { check = PayrollFields::insert(m_context.dmod, field); }) &&
        !refused(check))
        m_controller->reload();
}

void PayrollFieldPage::changeClick()
{
    if (!m_controller->checkRight(m_right))
        return;
    // Null also for a row with an empty name, which counts as no record to change.
    const PayrollField* current = shownField();
    if (!current) {
        m_controller->refuse(QStringLiteral("Ekasik Alan Bilgisi"),
                             QStringLiteral("Değiştirilmesi için kayıt bulunamadı...."));
        return;
    }
    const PayrollField field = fieldValues();
    if (field.name.trimmed().isEmpty()) {
        m_controller->refuse(QStringLiteral("Eksik Alan Bilgisi"),
                             QStringLiteral("Bordro alan adını boş bırakamazasınız..!"), Edit13);
        return;
    }
    // Code and name are copied from the grid's row before the call; currentName tells the name
    // check which name the field already has.
    const qint64 code = current->code;
    const QString currentName = current->name;
    NameCheck check{};
    if (runReported(m_context.messages,
                    [&] { check = PayrollFields::change(m_context.dmod, code, currentName, field); }) &&
        !refused(check))
        m_controller->reload();
}

void PayrollFieldPage::deleteClick()
{
    // Evaluated from left to right, so the question appears only to a user with the right and only
    // when a field is shown.
    if (!m_controller->checkRight(m_right) || !shownField() || !m_controller->confirm(deleteQuestion()))
        return;
    const qint64 code = shownField()->code;
    QStringList uses;
    // After an error the page is left as it is, without a reload.
    if (!runReported(m_context.messages, [&] { uses = PayrollFields::remove(m_context.dmod, code); }))
        return;
    // The uses are the places that still name the field, and in that case nothing was deleted. The
    // reload follows either way.
    if (!uses.isEmpty())
        m_controller->refuse(Definitions::kInUseCaption, Definitions::inUseMessage(uses));
    m_controller->reload();
}

PayrollField PayrollFieldPage::fieldValues() const
{
    PayrollField f;
    f.name = Edit13->text();
    f.shortName = Edit14->text();
    // No selection is index -1, which kindAt turns into an empty kind.
    f.kind = PayrollFields::kindAt(ComboBox2->currentIndex());
    f.factor = MaskEdit1->value();
    f.area = ComboBox3->currentIndex();
    return f;
}

const PayrollField* PayrollFieldPage::shownField() const
{
    const PayrollField* field = DBGrid5->currentRow();
    // A nameless row is treated like no row at all, so it can be neither changed nor deleted.
    return field && !field->name.isEmpty() ? field : nullptr;
}

void PayrollFieldPage::showCurrentRow()
{
    const PayrollField* shown = shownField();
    // The buttons are set before the early return, so they are also disabled when the grid has no
    // usable row.
    dxButton23->setEnabled(shown && !m_controller->isNewEntry());
    dxButton24->setEnabled(shown && !m_controller->isNewEntry());
    if (!shown)
        return;
    const PayrollField& f = *shown;
    StaticText1->setText(QString::number(f.code));
    Edit13->setText(f.name);
    Edit14->setText(f.shortName);
    MaskEdit1->setValue(f.factor);
    // An area other than 0 or 1 has no item in the list and is shown as no selection: 1 selects
    // "Fazla Mesai", 2 gives -1.
    ComboBox3->setCurrentIndex(f.area == 0 || f.area == 1 ? f.area : -1);
    // An empty or unknown kind gives -1 and clears the selection, so the previous row's kind does
    // not linger.
    ComboBox2->setCurrentIndex(PayrollFields::kindIndex(f.kind));
}

// Shows the refusal of a failed name check; true when refused.
bool PayrollFieldPage::refused(NameCheck check)
{
    if (check == NameCheck::Empty)
        m_controller->refuse(QStringLiteral("Eksik Alan Bilgisi"),
                             QStringLiteral("Bordro alan adını boş bırakamazasınız......"), Edit13);
    else if (check == NameCheck::Taken)
        m_controller->refuse(QStringLiteral("Alan Adı Çakışması"), kNameTaken, Edit13);
    // Callers reload only on false, so a refused name leaves the typed values in the form.
    return check != NameCheck::Ok;
}

/*
 * Enters a new extra earning or deduction for one person, optionally split into installments, or
 * changes a stored one. Whether m_item holds a value decides between the two: with it the fields
 * are prefilled and saving updates that item, without it saving plans a list of parts and inserts
 * them. Typing in the amount or in the split field refreshes the quotient shown beside them.
 * "Kaydet" checks right, fields, amount and kind in that order, and the dialog is accepted only
 * when the write succeeds.
 */
#include "payroll/items/installment_window.h"

#include <QButtonGroup>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/ui/amount_field.h"
#include "core/ui/date_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/window_parts.h"

namespace {

const QString kCaption = QStringLiteral("Ek Kazanç ve Kesinti Girişi");
const QString kMissing = QStringLiteral("Eksik Alan Bilgisi");

QLineEdit* readOnlyText(const QString& text, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

// `item` is empty for a new entry and set for a change. The person's details are shown as
// read-only text; of them only the card number is kept for saving.
TAvansDuzeltF::TAvansDuzeltF(AppContext& context, const Person& person,
                             const std::optional<Installments::Stored>& item, QWidget* parent)
    : QDialog(parent), m_context(context), m_cardNo(person.cardNo), m_item(item)
{
    setWindowTitle(kCaption);
    auto* personBox = new QGroupBox(QStringLiteral(" Personel Bilgileri"), this);
    Edit1 = readOnlyText(person.cardNo, personBox);
    Edit2 = readOnlyText(person.name, personBox);
    Edit3 = readOnlyText(person.surname, personBox);
    Edit4 = readOnlyText(person.hired, personBox);
    Edit5 = readOnlyText(person.left, personBox);
    auto* personForm = new QFormLayout(personBox);
    personForm->addRow(QStringLiteral("Kart Numarası"), Edit1);
    personForm->addRow(QStringLiteral("Adı"), Edit2);
    personForm->addRow(QStringLiteral("Soyadı"), Edit3);
    personForm->addRow(QStringLiteral("İşe Giriş Tarihi"), Edit4);
    personForm->addRow(QStringLiteral("İşten Ayrılma Tarihi"), Edit5);

    DateTimePicker1 = new DateField(context.messages, this);
    DateTimePicker2 = new DateField(context.messages, this);
    eMiktar = new AmountField(context.messages, this);
    DBLookupComboBox1 = new NameLookup(this);
    edAciklama = new QLineEdit(this);
    edAciklama->setMaxLength(30);
    GroupBox3 = new QGroupBox(QStringLiteral("Taksitlendirme"), this);
    RadioButton1 = new QRadioButton(QStringLiteral("Adet"), GroupBox3);
    RadioButton2 = new QRadioButton(QStringLiteral("Birim"), GroupBox3);
    RadioButton1->setChecked(true);
    auto* splitButtons = new QButtonGroup(GroupBox3);
    splitButtons->addButton(RadioButton1);
    splitButtons->addButton(RadioButton2);
    nedAdetMiktar = new AmountField(context.messages, GroupBox3);
    // Starts at 1, so an item saved without touching the split asks the plan for a count of 1.
    nedAdetMiktar->setValue(1);
    edHesMiktar = readOnlyText(QString(), GroupBox3);
    auto* split = new QFormLayout(GroupBox3);
    auto* radios = new QHBoxLayout;
    radios->addWidget(RadioButton1);
    radios->addWidget(RadioButton2);
    split->addRow(radios);
    split->addRow(QStringLiteral("Adet/Birim Miktarı"), nedAdetMiktar);
    split->addRow(QStringLiteral("Taksit Adeti/Miktarı"), edHesMiktar);
    bsSkinButton1 = makeButton(QStringLiteral("Kaydet"), this);
    bsSkinButton2 = makeButton(QStringLiteral("İptal"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("İşlem Tarihi"), DateTimePicker1);
    form->addRow(QStringLiteral("Veriliş Tarihi"), DateTimePicker2);
    form->addRow(QStringLiteral("Miktarı"), eMiktar);
    form->addRow(QStringLiteral("Türü"), DBLookupComboBox1);
    form->addRow(QStringLiteral("Açıklama"), edAciklama);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bsSkinButton1);
    buttons->addWidget(bsSkinButton2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(personBox);
    layout->addLayout(form);
    layout->addWidget(GroupBox3);
    layout->addLayout(buttons);

    // Connected before the stored values are filled in, so a prefilled amount already passes
    // through eMiktarChange.
    connect(eMiktar, &QLineEdit::textChanged, this, &TAvansDuzeltF::eMiktarChange);
    connect(nedAdetMiktar, &QLineEdit::textChanged, this, &TAvansDuzeltF::eMiktarChange);
    connect(bsSkinButton1, &QPushButton::clicked, this, &TAvansDuzeltF::bsSkinButton1Click);
    connect(bsSkinButton2, &QPushButton::clicked, this, &TAvansDuzeltF::bsSkinButton2Click);

    // FormCreate, then what the opener fills.
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    // A failed read leaves m_kinds empty; the dialog still opens, but saving then stops at the
    // check for a kind.
    runReported(
        m_context.messages, [&] { m_kinds = ExtraKinds::list(m_context.dmod); }, kCaption);
    QStringList names;
    for (const ExtraKind& kind : m_kinds)
        names << kind.name;
    DBLookupComboBox1->setNames(names);
    if (m_item) {
        DateTimePicker1->setDate(m_item->date);
        DateTimePicker2->setDate(m_item->payDate);
        // The field shows the size without the sign: a stored -250.5 appears as 250.5. Saving
        // passes on the field's value together with the kind's id, not the old sign.
        eMiktar->setValue(std::abs(m_item->amount));
        DBLookupComboBox1->setName(m_item->kindName);
        edAciklama->setText(m_item->note);
        // A stored item is updated as a single row and its save path does not use the split. The
        // field inside keeps its starting 1, which the check of typed fields on save still looks
        // at.
        GroupBox3->setEnabled(false);
    }
    // Needed for a new item: the starting 1 was set before the signals were connected and the
    // amount has not been filled, so the quotient would otherwise stay blank.
    eMiktarChange();
}

// Runs on a change in either field. The radios are not connected, because the quotient does not
// depend on them; they matter only on saving, where they choose the meaning of the number.
void TAvansDuzeltF::eMiktarChange()
{
    edHesMiktar->setText(
        QString::number(Installments::shownQuotient(eMiktar->value(), nedAdetMiktar->value())));
}

void TAvansDuzeltF::bsSkinButton1Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("EKKK")))
        return;
    if (!typedFieldsHoldValues({DateTimePicker1, DateTimePicker2, eMiktar, nedAdetMiktar}))
        return;
    // From here on the amount is a whole number of kuruş, which makes the test for zero exact.
    const qint64 kurus = eMiktar->units();
    if (kurus == 0) {
        m_context.messages.error(
            kMissing,
            QStringLiteral("Miktarı alanını boş bırakamazsınız. Lütfen miktarı alanını giriniz..!"));
        eMiktar->setFocus();
        return;
    }
    const QString kindName = DBLookupComboBox1->name();
    // Maps the chosen name back to its kind. An empty name matches nothing, even a kind with an
    // empty name, and the first of two equal names wins.
    const auto kind = std::find_if(m_kinds.cbegin(), m_kinds.cend(), [&](const ExtraKind& k) {
        return !kindName.isEmpty() && k.name == kindName;
    });
    if (kind == m_kinds.cend()) {
        m_context.messages.error(
            kMissing, QStringLiteral("Türü alanını boş bırakamazsınız. Lütfen türünü belirtiniz..!"));
        DBLookupComboBox1->setFocus();
        return;
    }
    // Holds what the parts have in common, the kind and "Veriliş Tarihi". "İşlem Tarihi" is passed
    // separately, to the update or to the plan.
    const Installments::Item item{kind->id, DateTimePicker2->date()};
    if (m_item) {
        if (runReported(
                m_context.messages,
                [&] {
                    Installments::UpdateExtraItem(m_context.dmod, m_item->id, item, DateTimePicker1->date(),
                                                  kurus, edAciklama->text());
                },
                kCaption))
            accept();
        // Returns after a failure as well, so a change can never fall through to the insertion
        // below. The dialog then stays open with the fields as typed.
        return;
    }
    const Installments::Split split =
        RadioButton1->isChecked() ? Installments::Split::Count : Installments::Split::Unit;
    // The plan is worked out before the database is touched, so a refused split writes nothing.
    const std::optional<QList<Installments::Part>> parts =
        Installments::plan(kurus, split, nedAdetMiktar->value(), DateTimePicker1->date(), edAciklama->text());
    if (!parts) {
        // Takes the same amount, split and number as the plan, so the text explains exactly the
        // refused input.
        m_context.messages.error(kCaption, Installments::refusalText(kurus, split, nedAdetMiktar->value()));
        nedAdetMiktar->setFocus();
        return;
    }
    // The card number comes from the person given to the constructor. On failure the dialog stays
    // open and the entry can be saved again.
    if (runReported(
            m_context.messages,
            [&] { Installments::InsertInstallments(m_context.dmod, m_cardNo, item, *parts); }, kCaption))
        accept();
}

// Closes with the rejected result and writes nothing, which lets the opener tell it from a
// completed save.
void TAvansDuzeltF::bsSkinButton2Click()
{
    reject();
}

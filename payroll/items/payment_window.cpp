/*
 * Builds the payment dialog of one person and carries amounts between its fields and the Payments
 * functions. The constructor creates the widgets and then calls LoadPayment, which fills them from
 * the stored payment and the amounts due, or leaves them blank when no period was given. Saving
 * checks the user right, the period and the typed fields in that order before
 * Payments::SavePayment runs. Card number and period are fixed at construction, so one instance
 * serves one person and one period.
 */
#include "payroll/items/payment_window.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/platform/turkish_format.h"
#include "core/ui/amount_field.h"
#include "core/ui/date_field.h"
#include "core/ui/window_parts.h"
#include "payroll/items/item_amount.h"

namespace {

// Serves as the window title and as the caption handed to runReported for both loading and saving.
const QString kCaption = QStringLiteral("Personel Maaş ve Mesai Ödemesi");

QLineEdit* readOnlyText(const QString& text, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TOdemeF::TOdemeF(AppContext& context, const Person& person, const std::optional<Payments::Period>& period,
                 QWidget* parent)
    : QDialog(parent), m_context(context), m_cardNo(person.cardNo), m_period(period)
{
    setWindowTitle(kCaption);
    auto* personBox = new QGroupBox(QStringLiteral("Personel Bilgileri"), this);
    bsSkinDBEdit1 = readOnlyText(person.cardNo, personBox);
    bsSkinDBEdit2 = readOnlyText(person.name, personBox);
    bsSkinDBEdit3 = readOnlyText(person.surname, personBox);
    // The two due amounts start blank because they come from the wage row, which LoadPayment
    // reads.
    bsSkinDBEdit4 = readOnlyText(QString(), personBox);
    bsSkinDBEdit5 = readOnlyText(QString(), personBox);
    bsSkinDBEdit4->setAlignment(Qt::AlignRight);
    bsSkinDBEdit5->setAlignment(Qt::AlignRight);
    auto* personForm = new QFormLayout(personBox);
    personForm->addRow(QStringLiteral("Kart Numarası"), bsSkinDBEdit1);
    personForm->addRow(QStringLiteral("Adı"), bsSkinDBEdit2);
    personForm->addRow(QStringLiteral("Soyadı"), bsSkinDBEdit3);
    personForm->addRow(QStringLiteral("Maaş Hakedişi"), bsSkinDBEdit4);
    personForm->addRow(QStringLiteral("Mesai Hakedişi"), bsSkinDBEdit5);

    auto* wageBox = new QGroupBox(QStringLiteral("Ücret Bilgileri"), this);
    DateTimePicker1 = new DateField(context.messages, wageBox);
    DateTimePicker2 = new DateField(context.messages, wageBox);
    // Empty has to be allowed: without a period LoadPayment sets a null QDate in both fields.
    for (DateField* periodDate : {DateTimePicker1, DateTimePicker2}) {
        // The period is the browser's choice.
        periodDate->setEmptyAllowed(true);
        periodDate->setReadOnly(true);
    }
    eMaasOde = new AmountField(context.messages, wageBox);
    DateTimePicker3 = new DateField(context.messages, wageBox);
    eMesaiOde = new AmountField(context.messages, wageBox);
    DateTimePicker4 = new DateField(context.messages, wageBox);
    auto* wageForm = new QFormLayout(wageBox);
    wageForm->addRow(QStringLiteral("Dönem Başlangıç Tarihi"), DateTimePicker1);
    wageForm->addRow(QStringLiteral("Dönem Bitiş Tarihi"), DateTimePicker2);
    wageForm->addRow(QStringLiteral("Maaş Ödemesi"), eMaasOde);
    wageForm->addRow(QStringLiteral("Ödeme Tarihi"), DateTimePicker3);
    wageForm->addRow(QStringLiteral("Mesai Ödemesi"), eMesaiOde);
    wageForm->addRow(QStringLiteral("Ödeme Tarihi"), DateTimePicker4);
    dxButton1 = makeButton(QStringLiteral("Kaydet"), this);
    dxButton2 = makeButton(QStringLiteral("İptal"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(dxButton1);
    buttons->addWidget(dxButton2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(personBox);
    layout->addWidget(wageBox);
    layout->addLayout(buttons);

    connect(dxButton1, &QPushButton::clicked, this, &TOdemeF::dxButton1Click);
    connect(dxButton2, &QPushButton::clicked, this, &TOdemeF::dxButton2Click);
    // Has to come last, since it writes into the widgets created above.
    LoadPayment();
}

void TOdemeF::LoadPayment()
{
    // The two results are independent: a period can have a wage row without a payment, or the
    // reverse, so each is tested separately below. Without a period neither is read and both stay
    // empty.
    std::optional<Payments::Payment> payment;
    std::optional<Payments::Due> due;
    if (m_period) {
        runReported(
            m_context.messages,
            [&] {
                payment = Payments::load(m_context.dmod, m_cardNo, *m_period);
                due = Payments::due(m_context.dmod, m_cardNo, *m_period);
            },
            kCaption);
    }
    DateTimePicker1->setDate(m_period ? m_period->start : QDate());
    DateTimePicker2->setDate(m_period ? m_period->end : QDate());
    // A missing wage row shows as blank text, which keeps it apart from a wage row whose due
    // amount is 0.
    bsSkinDBEdit4->setText(due ? TurkishFormat::moneyWithZero(due->salary) : QString());
    bsSkinDBEdit5->setText(due ? TurkishFormat::moneyWithZero(due->overtime) : QString());
    if (payment) {
        // The payment holds whole kuruş while the field takes lira, hence the conversion;
        // dxButton1Click reads the amounts back through units().
        eMaasOde->setValue(ItemAmount::liraOf(payment->salaryKurus));
        eMesaiOde->setValue(ItemAmount::liraOf(payment->overtimeKurus));
    } else {
        eMaasOde->clear();
        eMesaiOde->clear();
    }
    const QDate today = QDate::currentDate();
    // A payment stored without a date gets today as well, and the next save then writes that date.
    DateTimePicker3->setDate(payment && payment->salaryDate.isValid() ? payment->salaryDate : today);
    DateTimePicker4->setDate(payment && payment->overtimeDate.isValid() ? payment->overtimeDate : today);
}

void TOdemeF::dxButton1Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("EKKK")))
        return;
    // Guards the dereference of m_period in the save below; the dialog can be open without a
    // period.
    if (!m_period) {
        m_context.messages.error(QStringLiteral("Eksik Alan Bilgisi"), Payments::noPeriodText());
        return;
    }
    // Runs before the values are read, so a field that fails the test ends the save with the
    // dialog still open.
    if (!typedFieldsHoldValues({eMaasOde, DateTimePicker3, eMesaiOde, DateTimePicker4}))
        return;
    // Filled by position: the order must match the members of Payments::Payment, or salary and
    // overtime would change places unnoticed, as their types are the same.
    const Payments::Payment payment{eMaasOde->units(), DateTimePicker3->date(), eMesaiOde->units(),
                                    DateTimePicker4->date()};
    // The dialog closes as accepted just when runReported returns true; otherwise it stays open
    // with the typed amounts.
    if (runReported(
            m_context.messages, [&] { Payments::SavePayment(m_context.dmod, m_cardNo, *m_period, payment); },
            kCaption))
        accept();
}

void TOdemeF::dxButton2Click()
{
    reject();
}

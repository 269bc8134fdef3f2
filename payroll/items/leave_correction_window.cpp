/*
 * Shows one stored leave row in a form and writes the corrected values back. The constructor
 * builds the fields, connects them, then fills them from LeaveCorrection::load. Saving runs
 * through a fixed chain: user right, typed fields, LeaveTimes::check, then LeaveCorrection::save,
 * and a failure at one step leaves the dialog open with the input in place. The card number and
 * the key are kept from construction on, so the shown person fields play no part in the write.
 */
#include "payroll/items/leave_correction_window.h"
#include "payroll/items/leave_refusal_view.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/ui/clock_field.h"
#include "core/ui/date_field.h"
#include "core/ui/duration_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/window_parts.h"
#include "masterdata/organisation/payroll_field.h"
#include "payroll/items/leave_correction.h"

namespace {

const QString kCaption = QStringLiteral("İzin Formu");

// Read-only rather than disabled, so the text can still be selected and copied. The parent owns
// the field.
QLineEdit* readOnlyText(const QString& text, QWidget* parent)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

// The row is read here and not by the caller. A failed read still leaves a usable window with
// default values, since the constructor has no way to answer a failure.
TIzinDuzeltF::TIzinDuzeltF(AppContext& context, const Person& person, qint64 sequence, QWidget* parent)
    : QDialog(parent), m_context(context), m_cardNo(person.cardNo), m_sequence(sequence)
{
    setWindowTitle(kCaption);
    Edit1 = readOnlyText(person.cardNo, this);
    Edit2 = readOnlyText(person.name, this);
    Edit3 = readOnlyText(person.surname, this);
    auto* pay = new QGroupBox(QStringLiteral("İzin Tipi"), this);
    auto* payLayout = new QHBoxLayout(pay);
    auto* payButtons = new QButtonGroup(pay);
    RadioButton1 = new QRadioButton(QStringLiteral("Ücretli"), pay);
    RadioButton2 = new QRadioButton(QStringLiteral("Ücretsiz"), pay);
    auto* length = new QGroupBox(QStringLiteral("İzin Süresi"), this);
    auto* lengthLayout = new QHBoxLayout(length);
    auto* lengthButtons = new QButtonGroup(length);
    RadioButton3 = new QRadioButton(QStringLiteral("Saatlik İzin"), length);
    RadioButton4 = new QRadioButton(QStringLiteral("Tam Günlük İzin"), length);
    for (QRadioButton* r : {RadioButton1, RadioButton2}) {
        payButtons->addButton(r);
        payLayout->addWidget(r);
    }
    for (QRadioButton* r : {RadioButton3, RadioButton4}) {
        lengthButtons->addButton(r);
        lengthLayout->addWidget(r);
    }
    DateTimePicker1 = new DateField(context.messages, this);
    chOtoCik = new QCheckBox(QStringLiteral("Otomatik Çıkış Tamamlama"), this);
    MaskEdit1 = new ClockField(context.messages, this);
    MaskEdit2 = new ClockField(context.messages, this);
    MaskEdit3 = new DurationField(context.messages, 2, this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    ComboBox1->addItems(LeaveCorrection::reasons());
    // The list is a suggestion; a reason of one's own can be typed, up to this length.
    ComboBox1->lineEdit()->setMaxLength(15); // MAZERET
    DBLookupComboBox1 = new NameLookup(this);
    dxButton1 = makeButton(QStringLiteral("Kaydet"), this);
    bsSkinButton2 = makeButton(QStringLiteral("İptal"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kart Numarası"), Edit1);
    form->addRow(QStringLiteral("Adı"), Edit2);
    form->addRow(QStringLiteral("Soyad"), Edit3);
    form->addRow(pay);
    form->addRow(length);
    form->addRow(QStringLiteral("İzin Tarihi"), DateTimePicker1);
    form->addRow(chOtoCik);
    form->addRow(QStringLiteral("Başlangıç Saati"), MaskEdit1);
    form->addRow(QStringLiteral("Bitiş Saati"), MaskEdit2);
    form->addRow(QStringLiteral("Hakedilen Süre"), MaskEdit3);
    form->addRow(QStringLiteral("Mazeret"), ComboBox1);
    form->addRow(QStringLiteral("Bordro Alanı"), DBLookupComboBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(dxButton1);
    buttons->addWidget(bsSkinButton2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // A switch between the two lengths fires toggled on both buttons, so the slot runs twice. That
    // does no harm, as it derives the enabled state afresh from RadioButton3.
    connect(RadioButton3, &QRadioButton::toggled, this, &TIzinDuzeltF::RadioButton4Click);
    connect(RadioButton4, &QRadioButton::toggled, this, &TIzinDuzeltF::RadioButton4Click);
    connect(dxButton1, &QPushButton::clicked, this, &TIzinDuzeltF::dxButton1Click);
    connect(bsSkinButton2, &QPushButton::clicked, this, &TIzinDuzeltF::bsSkinButton2Click);

    // FormCreate, then what the opener fills from the row.
    DateTimePicker1->setDate(QDate::currentDate());
    QStringList fieldNames;
    std::optional<LeaveCorrection::Leave> leave;
    // Both reads share one report: when the list of payroll fields fails, the row is not read
    // either and one call handles the failure.
    runReported(
        m_context.messages,
        [&] {
            for (const PayrollField& field : PayrollFields::list(m_context.dmod))
                fieldNames << field.name;
            leave = LeaveCorrection::load(m_context.dmod, m_cardNo, m_sequence);
        },
        kCaption);
    // The names go in before setName picks one of them further down.
    DBLookupComboBox1->setNames(fieldNames);
    // Stands in for a row that is gone or could not be read, so that the lines below need no case
    // of their own.
    const LeaveCorrection::Leave shown = leave.value_or(LeaveCorrection::Leave{});
    (shown.paid ? RadioButton1 : RadioButton2)->setChecked(true);
    (shown.times.length == LeaveTimes::Length::Hourly ? RadioButton3 : RadioButton4)->setChecked(true);
    // Without a stored date the field keeps today's date, set above.
    if (shown.date.isValid())
        DateTimePicker1->setDate(shown.date);
    chOtoCik->setChecked(shown.times.autoExit);
    MaskEdit1->setMinutes(shown.times.startMinutes);
    MaskEdit2->setMinutes(shown.times.endMinutes);
    MaskEdit3->setMinutes(shown.times.durationMinutes);
    ComboBox1->setEditText(shown.reason);
    DBLookupComboBox1->setName(shown.times.payrollFieldName);
    RadioButton4Click();
}

// Opens the clock fields for an hourly leave and the duration for a whole-day leave. A field that
// is closed keeps its value, so switching back and forth loses nothing typed.
void TIzinDuzeltF::RadioButton4Click()
{
    const bool hourly = RadioButton3->isChecked();
    MaskEdit1->setEnabled(hourly);
    MaskEdit2->setEnabled(hourly);
    MaskEdit3->setEnabled(!hourly);
}

// Collects the form into a Leave and saves it. Nothing is sent to the database before the checks
// on the fields have passed.
void TIzinDuzeltF::dxButton1Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("IZIN")))
        return;
    // Comes before the fields are read, so that the values taken below are ones the fields really
    // hold.
    if (!typedFieldsHoldValues({DateTimePicker1, MaskEdit1, MaskEdit2, MaskEdit3}))
        return;
    LeaveCorrection::Leave leave;
    leave.date = DateTimePicker1->date();
    leave.times.length =
        RadioButton3->isChecked() ? LeaveTimes::Length::Hourly : LeaveTimes::Length::WholeDay;
    // The three times are read whatever the length is; the length set above decides which of them
    // count when the row is written.
    leave.times.startMinutes = MaskEdit1->minutes();
    leave.times.endMinutes = MaskEdit2->minutes();
    leave.times.durationMinutes = MaskEdit3->minutes();
    leave.times.autoExit = chOtoCik->isChecked();
    leave.times.payrollFieldName = DBLookupComboBox1->name();
    leave.paid = RadioButton1->isChecked();
    leave.reason = ComboBox1->currentText();
    if (const std::optional<LeaveTimes::Refusal> refusal = LeaveTimes::check(leave.times)) {
        // The fields go in the order duration, start, end, payroll field, which differs from their
        // order on the form.
        showLeaveRefusal(m_context.messages, *refusal, {MaskEdit3, MaskEdit1, MaskEdit2, DBLookupComboBox1});
        return;
    }
    // Two outcomes are kept apart: runReported answers false when the action failed, while saved
    // stays false when the action ran but found no row to change.
    bool saved = false;
    if (!runReported(
            m_context.messages,
            [&] { saved = LeaveCorrection::save(m_context.dmod, m_cardNo, m_sequence, leave); }, kCaption))
        return;
    if (!saved) {
        m_context.messages.error(kCaption,
                                 QStringLiteral("Düzeltilecek izin kaydı bulunamadı. Kayıt başka bir "
                                                "kullanıcı tarafından silinmiş olabilir."));
        return;
    }
    // Reached after a completed write only, so an accepted dialog tells the opener that the row
    // has changed.
    accept();
}

void TIzinDuzeltF::bsSkinButton2Click()
{
    reject();
}

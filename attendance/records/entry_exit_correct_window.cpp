/*
 * Shows one record's entry and exit for editing and stores the corrected pair. The constructor
 * fills the fields from the CorrectionStart and keeps its original pair as the reference for
 * saving and auditing. Saving passes through a fixed chain: the fields must hold values,
 * checkCorrection must not refuse them, and SaveEditedPair must run without a reported failure. A
 * stop at one of these leaves the window open with what was typed.
 */
#include "attendance/records/entry_exit_correct_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "attendance/records/manual_mark.h"
#include "core/audit/audit_log.h"
#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/ui/clock_field.h"
#include "core/ui/date_field.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/window_parts.h"

namespace {

const QString kCaption = QStringLiteral("Giriş Çıkış Düzeltme");

} // namespace

Tgcduzeltf::Tgcduzeltf(AppContext& context, const ManualEntry::CorrectionStart& start, QWidget* parent)
    : QDialog(parent), m_context(context), m_original(start.original)
{
    setWindowTitle(kCaption);
    edtKartNo = new QLineEdit(start.original.cardNo, this);
    // The card and names only show whose record it is; they are read-only because the Correction
    // carries just the dates and times.
    edtKartNo->setReadOnly(true);
    edtAd = new QLineEdit(start.firstName, this);
    edtAd->setReadOnly(true);
    edtSoyad = new QLineEdit(start.surname, this);
    edtSoyad->setReadOnly(true);
    // Qt's default tab order follows construction, so these four are created in the order of their
    // grid rows.
    DateTimePicker1 = new DateField(context.messages, this);
    DateTimePicker1->setDate(start.entryDate);
    MaskEdit2 = new ClockField(context.messages, this);
    MaskEdit2->setClockText(start.entryTime);
    DateTimePicker2 = new DateField(context.messages, this);
    DateTimePicker2->setDate(start.exitDate);
    MaskEdit3 = new ClockField(context.messages, this);
    MaskEdit3->setClockText(start.exitTime);
    bsSkinButton1 = makeButton(QStringLiteral("Kaydet"), this);
    bsSkinButton2 = makeButton(QStringLiteral("İptal"), this);

    auto* fields = new QGridLayout;
    const QList<std::pair<QString, QWidget*>> labelled{
        {QStringLiteral("Kart Numarası"), edtKartNo}, {QStringLiteral("Adı"), edtAd},
        {QStringLiteral("Soyadı"), edtSoyad},         {QStringLiteral("Giriş Tarihi"), DateTimePicker1},
        {QStringLiteral("Giriş Saati"), MaskEdit2},   {QStringLiteral("Çıkış Tarihi"), DateTimePicker2},
        {QStringLiteral("Çıkış Saati"), MaskEdit3}};
    for (int i = 0; i < labelled.size(); ++i) {
        fields->addWidget(new QLabel(labelled[i].first, this), i, 0);
        fields->addWidget(labelled[i].second, i, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bsSkinButton1);
    buttons->addWidget(bsSkinButton2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(bsSkinButton1, &QPushButton::clicked, this, &Tgcduzeltf::bsSkinButton1Click);
    connect(bsSkinButton2, &QPushButton::clicked, this, &Tgcduzeltf::bsSkinButton2Click);
    installEnterMovesFocus(this);
    // FormCreate
    m_mark = readManualMark(context.programRoot);
}

void Tgcduzeltf::bsSkinButton1Click()
{
    if (!typedFieldsHoldValues({DateTimePicker1, MaskEdit2, DateTimePicker2, MaskEdit3}))
        return;
    const ManualEntry::Correction correction{DateTimePicker1->date(), MaskEdit2->maskedText(),
                                             DateTimePicker2->date(), MaskEdit3->maskedText()};
    if (const std::optional<ManualEntry::Refusal> refusal = ManualEntry::checkCorrection(correction)) {
        // Focus goes to the entry date only when the refusal names it; every other refusal lands
        // on the entry time. The cast gives both branches one pointer type.
        m_context.messages.error(refusal->caption, refusal->text);
        (refusal->focus == ManualEntry::Focus::EntryDate ? static_cast<QWidget*>(DateTimePicker1) : MaskEdit2)
            ->setFocus();
        return;
    }
    // Set inside the lambda, so a run that finished but found no record to change differs from a
    // run that failed.
    bool saved = false;
    if (!runReported(
            m_context.messages,
            [&] { saved = ManualEntry::SaveEditedPair(m_context.dmod, m_original, correction, m_mark); },
            kCaption))
        return;
    if (saved) {
        // The audit text is built from the original pair and is written only after a successful
        // save.
        WriteAuditLog(m_context, akAttendance, ManualEntry::correctionAuditText(m_original));
    } else {
        const ManualEntry::Refusal lost = ManualEntry::lostRecordMessage();
        m_context.messages.message(lost.caption, lost.text, MessageService::Icon::Warning);
    }
    // Reached for a lost record too, so an accepted dialog does not by itself mean that the row
    // was changed.
    accept();
}

void Tgcduzeltf::bsSkinButton2Click()
{
    reject();
}

/*
 * Shows and edits two independent sets of data on two tabs. The result roundings are loaded once
 * by the constructor and again after each save, while the punch rules are loaded at each
 * program-made show of the dialog and after each change. The selected grid row fills the clock
 * fields and the kind buttons, and these are read back as one rule when a button writes. The
 * writing buttons go through the same steps: user right, then checks or a question, then the
 * database action, then a reload. Checks on leaving a field arrive through the event filter.
 */
#include "masterdata/payrules/rounding_window.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/platform/turkish_format.h"
#include "core/ui/amount_field.h"
#include "core/ui/row_grid.h"
#include "core/ui/window_parts.h"
#include "masterdata/kit/definition_kit.h"
#include "masterdata/payrules/punch_rounding.h"
#include "masterdata/payrules/result_rounding.h"

namespace {

// The five handlers that write ask for this one right; showing the two tabs does not ask for it.
const QString kRight = QStringLiteral("TABLO");
const QString kMissing = QStringLiteral("Eksik Alan Bilgisi");
const QString kInvalid = QStringLiteral("Geçersiz Bilgi");
// The check on leaving a clock field, with its caption as the users know it.
const QString kRangeCaption = QStringLiteral("Gçersiz Bilgi");
const QString kRangeText = QStringLiteral(
    "Girmiş olduğunuz saat bilgisi geçersiz. Lütfen \"00:00\" ile \"23:59\" arasında bir saat giriniz..!");

// The order of the entries matters: LoadRoundingSettings selects by index, 0 for "+" and 1 for
// "-", while saving takes the entry's text as the stored direction.
QComboBox* directionBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->addItems({QStringLiteral("+"), QStringLiteral("-")});
    return box;
}

} // namespace

// The raw member pointers need no delete: each widget has the dialog or one of its pages as an
// ancestor, and Qt deletes children with their parent.
TYuvarlaF::TYuvarlaF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Yuvarlatmalar"));
    PageControl1 = new QTabWidget(this);

    // "Puantaj sonuçları"
    auto* results = new QWidget(this);
    eUcret = new AmountField(context.messages, results);
    ComboBox1 = directionBox(results);
    MaskEdit2 = new QLineEdit(results);
    // Limits typing to four digits, so no sign can be typed. The pattern also accepts an empty
    // text, which SaveRoundingSettings therefore has to refuse itself.
    MaskEdit2->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), MaskEdit2));
    ComboBox2 = directionBox(results);
    dxButton1 = makeButton(QStringLiteral("Kaydet"), results);
    auto* resultGrid = new QGridLayout;
    resultGrid->addWidget(new QLabel(QStringLiteral("Yön"), results), 0, 2);
    resultGrid->addWidget(new QLabel(QStringLiteral("Ücret Yuvarlaması"), results), 1, 0);
    resultGrid->addWidget(eUcret, 1, 1);
    resultGrid->addWidget(ComboBox1, 1, 2);
    resultGrid->addWidget(new QLabel(QStringLiteral("Saat Yuvarlaması"), results), 2, 0);
    resultGrid->addWidget(MaskEdit2, 2, 1);
    resultGrid->addWidget(ComboBox2, 2, 2);
    resultGrid->setColumnStretch(3, 1);
    auto* resultLayout = new QVBoxLayout(results);
    resultLayout->addLayout(resultGrid);
    resultLayout->addStretch(1);
    auto* resultButtons = new QHBoxLayout;
    resultButtons->addStretch(1);
    resultButtons->addWidget(dxButton1);
    resultLayout->addLayout(resultButtons);
    PageControl1->addTab(results, QStringLiteral("Puantaj sonuçları"));

    // "Giriş Çıkış Saatleri"
    auto* rules = new QWidget(this);
    DBGrid1 = new RowGrid<PunchRuleRow>(rules);
    DBGrid1->setColumns(
        {{QStringLiteral("Başla"), [](const PunchRuleRow& r) { return r.fields.start; }},
         {QStringLiteral("Bitir"), [](const PunchRuleRow& r) { return r.fields.end; }},
         {QStringLiteral("Y.Başla"), [](const PunchRuleRow& r) { return r.fields.targetStart; }},
         {QStringLiteral("Y.Bitiş"), [](const PunchRuleRow& r) { return r.fields.targetEnd; }},
         {QStringLiteral("Tür"), [](const PunchRuleRow& r) { return r.fields.kind; }}});
    for (int column = 0; column < 4; ++column)
        DBGrid1->setColumnWidth(column, 72);
    mskGiris = new ClockField(context.messages, rules);
    mskCikis = new ClockField(context.messages, rules);
    mskYuv = new ClockField(context.messages, rules);
    mskYuvBit = new ClockField(context.messages, rules);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Başlama"), mskGiris);
    fields->addRow(QStringLiteral("Bitiş"), mskCikis);
    fields->addRow(QStringLiteral("Y.Başla"), mskYuv);
    fields->addRow(QStringLiteral("Y.Bitiş"), mskYuvBit);
    auto* kind = new QGroupBox(QStringLiteral("Türü"), rules);
    // Radio buttons with the same parent exclude each other, so both must stay in this group box
    // for checking one to uncheck the other.
    RadioButton1 = new QRadioButton(QStringLiteral("Giriş"), kind);
    RadioButton2 = new QRadioButton(QStringLiteral("Çıkış"), kind);
    RadioButton1->setChecked(true);
    auto* kindLayout = new QHBoxLayout(kind);
    kindLayout->addWidget(RadioButton1);
    kindLayout->addWidget(RadioButton2);
    bKaydet = makeButton(QStringLiteral("Kaydet"), rules);
    bDegistir = makeButton(QStringLiteral("Değiştir"), rules);
    bSil = makeButton(QStringLiteral("Sil"), rules);
    bTunubuSil = makeButton(QStringLiteral("Tümünü Sil"), rules);
    auto* ruleButtons = new QGridLayout;
    ruleButtons->addWidget(bKaydet, 0, 0);
    ruleButtons->addWidget(bDegistir, 0, 1);
    ruleButtons->addWidget(bSil, 1, 0);
    ruleButtons->addWidget(bTunubuSil, 1, 1);
    auto* side = new QVBoxLayout;
    side->addLayout(fields);
    side->addWidget(kind);
    side->addLayout(ruleButtons);
    side->addStretch(1);
    auto* ruleLayout = new QHBoxLayout(rules);
    ruleLayout->addWidget(DBGrid1, 1);
    ruleLayout->addLayout(side);
    PageControl1->addTab(rules, QStringLiteral("Giriş Çıkış Saatleri"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    resize(680, 340);

    connect(dxButton1, &QPushButton::clicked, this, &TYuvarlaF::dxButton1Click);
    connect(DBGrid1, &DefinitionGrid::currentRowChanged, this, &TYuvarlaF::DBGrid1CellClick);
    connect(bKaydet, &QPushButton::clicked, this, &TYuvarlaF::bKaydetClick);
    connect(bDegistir, &QPushButton::clicked, this, &TYuvarlaF::bDegistirClick);
    connect(bSil, &QPushButton::clicked, this, &TYuvarlaF::bSilClick);
    connect(bTunubuSil, &QPushButton::clicked, this, &TYuvarlaF::bTunubuSilClick);
    // Only fields listed here reach eventFilter. A new exit check needs its field in this list as
    // well as a branch in the filter.
    for (QWidget* field : std::initializer_list<QWidget*>{eUcret, MaskEdit2, mskGiris, mskCikis, mskYuv})
        field->installEventFilter(this);
    installEnterMovesFocus(this);
    // Must come after the widgets are built, since loading writes straight into them.
    FormCreate();
}

void TYuvarlaF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Skipping it keeps a half-typed rule from being overwritten by the reload.
    if (!event->spontaneous())
        FormShow();
}

bool TYuvarlaF::eventFilter(QObject* watched, QEvent* event)
{
    // Stands in for exit handlers on the fields. Qt also sends FocusOut when the whole window
    // loses activation, so the checks run when the user switches to another window too, not only
    // on moving to the next field.
    if (event->type() == QEvent::FocusOut) {
        if (watched == eUcret)
            eUcretExit();
        else if (watched == MaskEdit2)
            MaskEdit2Exit();
        else if (watched == mskGiris)
            mskGirisExit();
        else if (watched == mskCikis)
            mskCikisExit();
        else if (watched == mskYuv)
            mskYuvExit();
    }
    // The event is not swallowed here: the field still has to handle its own loss of focus after
    // the exit check.
    return QDialog::eventFilter(watched, event);
}

void TYuvarlaF::FormCreate()
{
    LoadRoundingSettings();
}

// Fills the first tab from the stored row. With no row the two steps stay blank rather than
// showing the defaults of ResultRounding, and both directions fall back to "+".
void TYuvarlaF::LoadRoundingSettings()
{
    std::optional<ResultRounding> rounding;
    runReported(m_context.messages, [&] { rounding = loadResultRounding(m_context.dmod); });
    if (!rounding) {
        eUcret->clear();
        MaskEdit2->clear();
        ComboBox1->setCurrentIndex(0);
        ComboBox2->setCurrentIndex(0);
        return;
    }
    eUcret->setValue(rounding->amountStep);
    // setText is not held back by the validator, so a stored value that could not be typed, such
    // as -5 or 12000, still appears as it is.
    MaskEdit2->setText(QString::number(rounding->minuteStep));
    // The boxes cross the order of the row: ComboBox1 belongs to the wage amount and ComboBox2 to
    // the minutes. A stored direction other than "-" shows as "+".
    ComboBox1->setCurrentIndex(rounding->amountDirection == QStringLiteral("-") ? 1 : 0);
    ComboBox2->setCurrentIndex(rounding->minuteDirection == QStringLiteral("-") ? 1 : 0);
}

// Checks from the outside in: first that the amount field holds a value, then that the minute
// field is not blank, then the limits of validateResultRounding. The first failure ends the save
// before anything is written.
void TYuvarlaF::SaveRoundingSettings()
{
    if (!typedFieldsHoldValues({eUcret}))
        return;
    // Tested apart from the limits because toLongLong turns an empty text into 0, which would pass
    // as a valid minute step.
    if (MaskEdit2->text().trimmed().isEmpty()) {
        m_context.messages.error(kInvalid, QStringLiteral("Saat yuvarlamasını boş bırakamazsınız. Lütfen "
                                                          "geçerli bir saat yuvarlaması giriniz..!"));
        MaskEdit2->setFocus();
        return;
    }
    ResultRounding rounding;
    rounding.amountStep = eUcret->value();
    rounding.amountDirection = ComboBox1->currentText();
    rounding.minuteStep = MaskEdit2->text().toLongLong();
    rounding.minuteDirection = ComboBox2->currentText();
    switch (validateResultRounding(rounding)) {
    case ResultRoundingProblem::None:
        break;
    case ResultRoundingProblem::AmountStep:
        m_context.messages.error(kInvalid,
                                 QStringLiteral("Ücret yuvarlaması sıfırdan büyük olmalıdır. Lütfen "
                                                "geçerli bir ücret yuvarlaması giriniz..!"));
        eUcret->setFocus();
        return;
    // Typing cannot produce a negative step, but a stored one shown by LoadRoundingSettings can
    // come back: "-5" is read as -5 and ends here.
    case ResultRoundingProblem::MinuteStep:
        m_context.messages.error(kInvalid, QStringLiteral("Saat yuvarlaması sıfırdan küçük olamaz. Lütfen "
                                                          "geçerli bir saat yuvarlaması giriniz..!"));
        MaskEdit2->setFocus();
        return;
    }
    runReported(m_context.messages, [&] { saveResultRounding(m_context.dmod, rounding); });
    // Reading the row back shows what is stored in its plain form: "05" is saved as 5 and comes
    // back as "5".
    LoadRoundingSettings();
}

void TYuvarlaF::dxButton1Click()
{
    if (m_context.session.CheckUserRight(kRight))
        SaveRoundingSettings();
}

void TYuvarlaF::MaskEdit2Exit()
{
    // Only the exact text "00" becomes "01", a step of one minute. A single "0" stays and is saved
    // as step 0, which leaves the minutes unrounded.
    if (MaskEdit2->text() == QStringLiteral("00"))
        MaskEdit2->setText(QStringLiteral("01"));
}

void TYuvarlaF::eUcretExit()
{
    // Replaces a typed zero by the smallest step, 0.01, before saving would refuse it. Blank text
    // and text that holds no value are left alone, so that the save can still complain about them.
    if (!eUcret->text().trimmed().isEmpty() && eUcret->holdsValue() && eUcret->units() == 0)
        eUcret->setText(QStringLiteral("0,01"));
}

void TYuvarlaF::FormShow()
{
    // The rows come first, because ShowPunchRule takes both the current row and the row count from
    // the grid.
    LoadPunchRules();
    ShowPunchRule();
}

void TYuvarlaF::LoadPunchRules()
{
    QList<PunchRuleRow> rules;
    runReported(m_context.messages, [&] { rules = punchRules(m_context.dmod); });
    DBGrid1->setRows(rules);
}

// Copies the grid's current rule into the fields and sets which buttons can be used. Without a
// current row the clock fields are emptied, but the chosen kind stays as it was. Anything typed
// and not yet saved is lost when another row is selected.
void TYuvarlaF::ShowPunchRule()
{
    if (const PunchRuleRow* rule = DBGrid1->currentRow()) {
        mskGiris->setText(rule->fields.start);
        mskCikis->setText(rule->fields.end);
        mskYuv->setText(rule->fields.targetStart);
        // Each kind other than "G" shows as an exit.
        mskYuvBit->setText(rule->fields.targetEnd);
        (rule->fields.kind == QStringLiteral("G") ? RadioButton1 : RadioButton2)->setChecked(true);
    } else {
        for (ClockField* field : {mskGiris, mskCikis, mskYuv, mskYuvBit})
            field->clear();
    }
    // Saving a new rule stays possible with an empty grid; the other three buttons need at least
    // one rule to act on.
    const bool hasRows = DBGrid1->rowCount() > 0;
    for (QPushButton* b : {bDegistir, bSil, bTunubuSil})
        b->setEnabled(hasRows);
}

// Answers whether the typed rule may be written. Otherwise it shows one message and puts the focus
// on the field concerned. The problem arrives already chosen by validatePunchRule, so the order of
// the cases here does not decide which message wins.
bool TYuvarlaF::ValidatePunchRule()
{
    struct Refusal {
        QString caption;
        QString text;
        ClockField* field;
    };
    Refusal refusal;
    switch (validatePunchRule(typedRule())) {
    case PunchRuleProblem::None:
        // What the rule's checks let pass ("_8:30") the fields refuse themselves.
        return typedFieldsHoldValues({mskGiris, mskCikis, mskYuv, mskYuvBit});
    case PunchRuleProblem::StartBlank:
        refusal = {kMissing,
                   QStringLiteral("Giriş Saati bilgisini boş bırakamazsınız. Lütfen giriş saatini girniz..!"),
                   mskGiris};
        break;
    case PunchRuleProblem::EndBlank:
        refusal = {kMissing,
                   QStringLiteral("Çıkış Saati bilgisini boş bırakamazsınız. Lütfen çıkış saatini girniz..!"),
                   mskCikis};
        break;
    case PunchRuleProblem::TargetStartBlank:
        refusal = {kMissing,
                   QStringLiteral("Yuvarlanacak Saat bilgisini boş bırakamazsınız. Lütfen yuvarlanacak saati "
                                  "girniz..!"),
                   mskYuv};
        break;
    case PunchRuleProblem::StartInvalid:
        refusal = {kRangeCaption, kRangeText, mskGiris};
        break;
    case PunchRuleProblem::EndInvalid:
        refusal = {kRangeCaption, kRangeText, mskCikis};
        break;
    case PunchRuleProblem::TargetStartInvalid:
        refusal = {kRangeCaption, kRangeText, mskYuv};
        break;
    case PunchRuleProblem::TargetEndInvalid:
        refusal = {kRangeCaption, kRangeText, mskYuvBit};
        break;
    // The width of the target window is the divisor of the rounding: 08:00 to 08:05 gives 5, so a
    // punch at 07:52 (minute 472) moves to 480 + 472 mod 5 = 482, or 08:02. A width of zero or
    // less gives no usable divisor. A blank Y.Bitiş is reported here too, having no case of its
    // own.
    case PunchRuleProblem::TargetWindowEmpty:
        refusal = {
            kInvalid,
            QStringLiteral("Yuvarlama bitiş saati (Y.Bitiş) yuvarlama başlangıç saatinden (Y.Başla) sonra "
                           "olmalıdır. Lütfen yuvarlama bitiş saatini giriniz..!"),
            mskYuvBit};
        break;
    }
    m_context.messages.error(refusal.caption, refusal.text);
    refusal.field->setFocus();
    return false;
}

void TYuvarlaF::DBGrid1CellClick()
{
    ShowPunchRule();
}

void TYuvarlaF::DBGrid1KeyUp()
{
    ShowPunchRule();
}

void TYuvarlaF::bKaydetClick()
{
    // The right is tested before the fields, so a user without it gets no messages about the typed
    // times.
    if (!m_context.session.CheckUserRight(kRight) || !ValidatePunchRule())
        return;
    const PunchRuleFields rule = typedRule();
    // Inserts a new rule even when the fields still show a selected one; changing that one is left
    // to bDegistirClick.
    runReported(m_context.messages, [&] { insertPunchRule(m_context.dmod, rule); });
    afterRuleChange();
}

void TYuvarlaF::bDegistirClick()
{
    if (!m_context.session.CheckUserRight(kRight) || !DBGrid1->hasCurrentRow() || !ValidatePunchRule())
        return;
    // The code is copied because it identifies the stored rule, while the fields may now hold
    // quite different times. currentRow may be dereferenced only after the hasCurrentRow test
    // above.
    const qint64 code = DBGrid1->currentRow()->code;
    const PunchRuleFields rule = typedRule();
    runReported(m_context.messages, [&] { updatePunchRule(m_context.dmod, code, rule); });
    afterRuleChange();
}

void TYuvarlaF::bSilClick()
{
    if (!m_context.session.CheckUserRight(kRight) || !DBGrid1->hasCurrentRow())
        return;
    // The question names the selected rule, so it is asked only once a current row is known to
    // exist.
    if (!m_context.messages.askYesNo(
            QStringLiteral("Uyarı"),
            QStringLiteral("Seçili olan yuvarlama tanımlamasını silmek istediğinizden emin "
                           "misiniz ?")))
        return;
    const qint64 code = DBGrid1->currentRow()->code;
    runReported(m_context.messages, [&] { deletePunchRule(m_context.dmod, code); });
    afterRuleChange();
}

void TYuvarlaF::bTunubuSilClick()
{
    // Needs no current row, since the action takes the whole table and not the selection.
    if (!m_context.session.CheckUserRight(kRight))
        return;
    if (!m_context.messages.askYesNo(
            QStringLiteral("Uyarı"),
            QStringLiteral("Tüm yuvarlama tanımlamalarını silmek istediğinizden emin "
                           "misiniz ?")))
        return;
    runReported(m_context.messages, [&] { deleteAllPunchRules(m_context.dmod); });
    afterRuleChange();
}

void TYuvarlaF::mskGirisExit()
{
    checkClockField(mskGiris);
}

void TYuvarlaF::mskCikisExit()
{
    checkClockField(mskCikis);
}

void TYuvarlaF::mskYuvExit()
{
    checkClockField(mskYuv);
}

PunchRuleFields TYuvarlaF::typedRule() const
{
    // The values follow the member order of PunchRuleFields. The masked text is passed on rather
    // than a parsed time, because the rule checks tell a blank field ("__:__") from a wrong one by
    // it.
    return {mskGiris->maskedText(), mskCikis->maskedText(), mskYuv->maskedText(), mskYuvBit->maskedText(),
            RadioButton1->isChecked() ? QStringLiteral("G") : QStringLiteral("C")};
}

// The range check on leaving a clock field: a time outside 00:00 to 23:59 sends the
// focus back. Answers whether the field passed.
bool TYuvarlaF::checkClockField(ClockField* field)
{
    // The message and the setFocus below can make another clock field lose the focus, which leads
    // back here through eventFilter. The flag lets such a nested call return at once, so one wrong
    // time does not set off a chain of messages. A blank field is not invalid and can be left.
    if (m_checkingField || !clockFieldIsInvalid(field->maskedText()))
        return true;
    m_checkingField = true;
    m_context.messages.error(kRangeCaption, kRangeText);
    field->setFocus();
    m_checkingField = false;
    return false;
}

// The grid stands on the first rule again and the fields show it.
void TYuvarlaF::afterRuleChange()
{
    // The fields are refreshed from the reloaded rows, so they never keep showing a deleted rule.
    LoadPunchRules();
    ShowPunchRule();
}

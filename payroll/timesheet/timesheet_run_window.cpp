/*
 * Runs two long computations from one dialog, the daily TimesheetRun and the monthly WageRun, on
 * the window's own thread. A start button checks the input, builds a request, creates the run
 * object and queues a step with a zero timer. The step handles persons in a loop until m_pace says
 * the display is due, then queues itself again so that the event loop gets a turn. While a run
 * lasts, the inputs of both tabs are disabled and the dialog does not close. endRun and endWageRun
 * undo this and emit runEnded.
 */
#include "payroll/timesheet/timesheet_run_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <exception>

#include "core/audit/audit_log.h"
#include "core/data/app_context.h"
#include "core/data/data_module.h"
#include "core/platform/message_service.h"
#include "core/platform/turkish_format.h"
#include "core/ui/date_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/typed_field.h"
#include "core/ui/window_parts.h"
#include "payroll/reports/timesheet_browser.h"
#include "payroll/timesheet/timesheet_options.h"
#include "payroll/timesheet/timesheet_run.h"
#include "payroll/wages/wage_run.h"
#include "personnel/filters/report_filter.h"
#include "personnel/picker/personnel_picker.h"

namespace {

const QString kRight = QStringLiteral("PUANTAJ");
const QString kStart = QStringLiteral("Hesapla");
const QString kStop = QStringLiteral("Durdur");
constexpr int kCardLength = 10;

QLineEdit* cardField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setMaxLength(kCardLength);
    return field;
}

QToolButton* pickerButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(QStringLiteral("..."));
    // Without focus the button is left out of the Tab order, so the keyboard goes from field to
    // field.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The row is created without a parent; the form it is added to takes it over.
QHBoxLayout* withButton(QLineEdit* field, QToolButton* button)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(field);
    row->addWidget(button);
    return row;
}

// The widgets come in as children of the page and become children of the group box when the form
// takes them, so ownership stays with Qt throughout.
QGroupBox* rangeBox(DateField* first, DateField* last, QLineEdit* firstCard, QToolButton* firstButton,
                    QLineEdit* lastCard, QToolButton* lastButton, QWidget* parent)
{
    auto* range = new QGroupBox(QStringLiteral("Hesaplama Aralığı"), parent);
    auto* form = new QFormLayout(range);
    form->addRow(QStringLiteral("Başlangıç"), first);
    form->addRow(QStringLiteral("Bitiş"), last);
    form->addRow(QStringLiteral("Kart No Başlangıç"), withButton(firstCard, firstButton));
    form->addRow(QStringLiteral("Kart No Bitiş"), withButton(lastCard, lastButton));
    return range;
}

// The six lookups in the order of the captions below.
QGroupBox* filterBox(const std::array<NameLookup*, 6>& lookups, QWidget* parent)
{
    auto* filter = new QGroupBox(QStringLiteral("Filtre"), parent);
    auto* form = new QFormLayout(filter);
    // Captions and lookups are paired by position alone: a caller that swaps two lookups gets them
    // under the wrong captions. The literals are UTF-8 bytes, which is why they are converted
    // explicitly.
    const char* const captions[] = {"Grubu", "Bölümü", "Görevi", "Servisi", "Durum", "Firma"};
    for (size_t i = 0; i < lookups.size(); ++i)
        form->addRow(QString::fromUtf8(captions[i]), lookups[i]);
    return filter;
}

QString auditText(const char* run, const QDate& first, const QDate& last)
{
    // The arguments go into one arg() call, which replaces all the places in a single pass, so a
    // percent sign inside an argument is not taken for a place.
    return QStringLiteral("%1 Puantaj. %2 ile %3 tarihleri arası.")
        .arg(QString::fromUtf8(run), TurkishFormat::shortDate(first), TurkishFormat::shortDate(last));
}

} // namespace

// Builds the daily tab, then the monthly one with the same range and filter boxes, and connects
// the buttons. Both tabs must exist before FormCreate, which fills the widgets of both.
THesapF::THesapF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Günlük ve Aylık Puantaj İşlemleri"));
    PageControl1 = new QTabWidget(this);
    auto* daily = new QWidget(this);

    DateTimePicker1 = new DateField(context.messages, daily);
    DateTimePicker2 = new DateField(context.messages, daily);
    egKBas = cardField(daily);
    egKBit = cardField(daily);
    egKBasButton = pickerButton(daily);
    egKBitButton = pickerButton(daily);
    grup = new NameLookup(daily);
    bolum = new NameLookup(daily);
    gorev = new NameLookup(daily);
    servis = new NameLookup(daily);
    durum = new NameLookup(daily);
    firma = new NameLookup(daily);
    auto* range =
        rangeBox(DateTimePicker1, DateTimePicker2, egKBas, egKBasButton, egKBit, egKBitButton, daily);
    auto* filter = filterBox({grup, bolum, gorev, servis, durum, firma}, daily);

    // Gauge2 follows the days of the person in hand and Gauge1 the persons done.
    Gauge2 = new QProgressBar(daily);
    Gauge1 = new QProgressBar(daily);
    Memo1 = new QPlainTextEdit(daily);
    Memo1->setReadOnly(true);
    dxButton1 = makeButton(kStart, daily);
    dxButton3 = makeButton(QStringLiteral("Puantaj Sonuçları"), daily);

    auto* top = new QHBoxLayout;
    top->addWidget(range);
    top->addWidget(filter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(dxButton1);
    buttons->addWidget(dxButton3);
    auto* dailyLayout = new QVBoxLayout(daily);
    dailyLayout->addLayout(top);
    dailyLayout->addWidget(Gauge2);
    dailyLayout->addWidget(Gauge1);
    // The stretch of 1 gives all spare height to the log when the window grows.
    dailyLayout->addWidget(Memo1, 1);
    dailyLayout->addLayout(buttons);
    PageControl1->addTab(daily, QStringLiteral("Günlük"));

    auto* monthly = new QWidget(this);
    DateTimePicker3 = new DateField(context.messages, monthly);
    DateTimePicker4 = new DateField(context.messages, monthly);
    eaKBas = cardField(monthly);
    eaKBit = cardField(monthly);
    eaKBasButton = pickerButton(monthly);
    eaKBitButton = pickerButton(monthly);
    agrup = new NameLookup(monthly);
    abolum = new NameLookup(monthly);
    agorev = new NameLookup(monthly);
    aservis = new NameLookup(monthly);
    adurum = new NameLookup(monthly);
    afirma = new NameLookup(monthly);
    // The monthly tab has a single gauge, over persons, and no log of its own.
    Gauge4 = new QProgressBar(monthly);
    dxButton2 = makeButton(kStart, monthly);
    auto* monthlyTop = new QHBoxLayout;
    monthlyTop->addWidget(
        rangeBox(DateTimePicker3, DateTimePicker4, eaKBas, eaKBasButton, eaKBit, eaKBitButton, monthly));
    monthlyTop->addWidget(filterBox({agrup, abolum, agorev, aservis, adurum, afirma}, monthly));
    auto* monthlyButtons = new QHBoxLayout;
    monthlyButtons->addStretch(1);
    monthlyButtons->addWidget(dxButton2);
    auto* monthlyLayout = new QVBoxLayout(monthly);
    monthlyLayout->addLayout(monthlyTop);
    monthlyLayout->addWidget(Gauge4);
    monthlyLayout->addStretch(1);
    monthlyLayout->addLayout(monthlyButtons);
    PageControl1->addTab(monthly, QStringLiteral("Aylık"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    resize(640, 560);

    connect(egKBasButton, &QToolButton::clicked, this, &THesapF::egKBasButtonClick);
    connect(dxButton3, &QPushButton::clicked, this, &THesapF::dxButton3Click);
    connect(egKBitButton, &QToolButton::clicked, this, &THesapF::egKBitButtonClick);
    connect(dxButton1, &QPushButton::clicked, this, &THesapF::dxButton1Click);
    connect(eaKBasButton, &QToolButton::clicked, this, &THesapF::eaKBasButtonClick);
    connect(eaKBitButton, &QToolButton::clicked, this, &THesapF::eaKBitButtonClick);
    connect(dxButton2, &QPushButton::clicked, this, &THesapF::dxButton2Click);
    FormCreate();
}

THesapF::~THesapF()
{
    // The override cursor belongs to the whole application. If the dialog is destroyed during a
    // run, endRun or endWageRun no longer gets to restore it, and the busy cursor would stay.
    if (isRunning())
        QApplication::restoreOverrideCursor();
}

// Finds the field for a unit on either tab, so that loops over kOrgUnits can serve both. The
// switch names each unit, because the fields stand in no array; the null at the end is reached
// only by a value outside the cases.
NameLookup* THesapF::lookup(OrgUnit unit, bool monthly) const
{
    switch (unit) {
    case OrgUnit::Group:
        return monthly ? agrup : grup;
    case OrgUnit::Department:
        return monthly ? abolum : bolum;
    case OrgUnit::Position:
        return monthly ? agorev : gorev;
    case OrgUnit::Status:
        return monthly ? adurum : durum;
    case OrgUnit::Service:
        return monthly ? aservis : servis;
    case OrgUnit::Company:
        return monthly ? afirma : firma;
    }
    return nullptr;
}

void THesapF::FormCreate()
{
    // Only the loading of the lists is inside runReported, so the dates below are set even when
    // the lists cannot be read.
    runReported(m_context.messages, [this] {
        const OrgUnitLists lists = loadOrgUnitLists(m_context.dmod, OrgOrder::ByCode);
        for (OrgUnit unit : kOrgUnits) {
            QStringList names;
            for (const OrgUnitEntry& entry : lists[size_t(unit)])
                names.append(entry.name);
            // Both tabs get the same names, so the lists are loaded only once.
            lookup(unit)->setNames(names);
            lookup(unit, true)->setNames(names);
        }
    });
    const QDate today = QDate::currentDate();
    // The daily range starts as yesterday and today.
    DateTimePicker1->setDate(today.addDays(-1));
    DateTimePicker2->setDate(today);
    // The monthly range starts as the whole current month: on 15 February 2024 it is 1 to 29
    // February.
    DateTimePicker3->setDate(QDate(today.year(), today.month(), 1));
    DateTimePicker4->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
}

void THesapF::dxButton3Click()
{
    // The results window lives on the stack and exec() returns only when it is closed, so it is
    // gone before this method ends.
    TDegeF window(m_context, this);
    window.exec();
}

void THesapF::egKBasButtonClick()
{
    pickCardNumber(m_context, this, egKBas);
}

void THesapF::egKBitButtonClick()
{
    pickCardNumber(m_context, this, egKBit);
}

void THesapF::eaKBasButtonClick()
{
    pickCardNumber(m_context, this, eaKBas);
}

void THesapF::eaKBitButtonClick()
{
    pickCardNumber(m_context, this, eaKBit);
}

// Collects one tab's card range and lookups. The card range travels in firstCard and lastCard,
// which is why the condition is built with CardFilter::None. Building the condition goes through
// the data module and can fail, so both users of this method call it inside runReported.
TimesheetPersonFilter THesapF::personFilter(const QLineEdit* first, const QLineEdit* last, bool monthly) const
{
    TimesheetPersonFilter f;
    f.firstCard = first->text();
    f.lastCard = last->text();
    ReportFilterInput lookups;
    for (OrgUnit unit : kOrgUnits)
        lookups.name(unit) = lookup(unit, monthly)->name();
    f.lookups = reportFilterCondition(m_context.dmod, lookups, {.cardFilter = CardFilter::None}, {},
                                      QStringLiteral("KIMLIK"));
    return f;
}

TimesheetRunRequest THesapF::request() const
{
    TimesheetRunRequest r;
    r.startDate = DateTimePicker1->date();
    r.endDate = DateTimePicker2->date();
    r.persons = personFilter(egKBas, egKBit, false);
    // Asked for at each start and not when the window opens, so the run uses the option as it
    // stands at that moment.
    r.recount = readRecountOption(m_context.programRoot);
    return r;
}

void THesapF::dxButton1Click()
{
    // During a daily run the same button means stop. The click only sets the flag; runNextPerson
    // ends the run at its next turn, so no person is broken off in the middle.
    if (m_run) {
        WriteAuditLog(m_context, akTimesheet,
                      auditText("Günlük", DateTimePicker1->date(), DateTimePicker2->date()));
        m_stopRequested = true;
        dxButton1->setText(kStart);
        return;
    }
    // A daily run was dealt with above, so this refuses a start while the monthly run is under
    // way.
    if (isRunning())
        return;
    if (!m_context.session.CheckUserRight(kRight))
        return;
    if (!typedFieldsHoldValues({DateTimePicker1, DateTimePicker2}))
        return;
    startRun();
}

void THesapF::startRun()
{
    TimesheetRunRequest r;
    // The request is built in full before anything in the window changes, so a failure here leaves
    // the last run's log and gauges as they were.
    if (!runReported(m_context.messages, [&] { r = request(); }))
        return;
    // Written before the range is checked, so a refused range leaves an entry too.
    WriteAuditLog(m_context, akTimesheet, auditText("Günlük", r.startDate, r.endDate));
    if (const TimesheetRunProblem problem = checkTimesheetRun(r); problem != TimesheetRunProblem::None) {
        m_context.messages.error(kTimesheetRunProblemCaption, timesheetRunProblemText(problem));
        return;
    }

    Memo1->clear();
    m_logLines.clear();
    m_daysDone = 0;
    // The callbacks are called from inside the run and only store lines and counts;
    // showRunProgress() brings them to the widgets when the display is due. They hold a pointer to
    // this window, which owns the run and so outlives it.
    TimesheetRunListener listener;
    listener.logLine = [this](const QString& line) { m_logLines.append(line); };
    listener.personStarted = [this] { m_daysDone = 0; };
    listener.dayDone = [this] { ++m_daysDone; };
    // The constructor already writes the opening lines of the log, so the listener must be
    // complete before this.
    runReported(m_context.messages,
                [&] { m_run = std::make_unique<TimesheetRun>(m_context.dmod.database(), r, listener); });
    // When the constructor threw, m_run is still null. Lines it may have logged by then are
    // dropped, and the inputs have not been disabled yet, so there is nothing else to undo.
    if (!m_run) {
        m_logLines.clear();
        return;
    }
    m_stopRequested = false;
    Gauge2->setRange(0, m_run->dayCount());
    Gauge2->setValue(0);
    Gauge1->setRange(0, m_run->personCount());
    Gauge1->setValue(0);
    dxButton1->setText(kStop);
    // Has to come after m_run is set: setFilterEnabled looks at it to keep the stop button live.
    setFilterEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_pace.restart();
    showRunProgress();
    // The zero timer lets this click finish and the window show its new state before the first
    // person is computed.
    QTimer::singleShot(0, this, &THesapF::runNextPerson);
}

// Persons until the progress is due to be shown, then the window's events get their turn:
// a click on "Durdur" is seen after the person in hand.
void THesapF::runNextPerson()
{
    if (!m_run)
        return;
    // A failure is kept until endRun() has restored the cursor and the inputs, so that its message
    // does not appear over a window still locked for the run.
    std::exception_ptr failure;
    for (;;) {
        // Looked at before each person, so a stop asked for while events had their turn takes
        // effect before the next person begins.
        if (m_stopRequested) {
            m_run->stop();
            endRun();
            return;
        }
        try {
            m_run->advance();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure || m_run->state() != TimesheetRun::State::Running)
            break;
        // While the display is not due the loop goes straight on to the next person, so many quick
        // persons cost one repaint and not one each.
        if (m_pace.due()) {
            showRunProgress();
            QTimer::singleShot(0, this, &THesapF::runNextPerson);
            return;
        }
    }
    endRun();
    if (failure)
        runReported(m_context.messages, [&] { std::rethrow_exception(failure); });
}

// The gauges and the log lines told since the last time.
void THesapF::showRunProgress()
{
    Gauge1->setValue(m_run->personsDone());
    Gauge2->setValue(m_daysDone);
    if (!m_logLines.isEmpty()) {
        // The collected lines go in as one block, which costs the text field a single update.
        Memo1->appendPlainText(m_logLines.join(u'\n'));
        m_logLines.clear();
    }
}

// Asks for the stop through the same flag as the button and returns at once; runEnded tells when
// the run is really over. A monthly run is not touched.
void THesapF::stopForTermination()
{
    if (m_run)
        m_stopRequested = true;
}

void THesapF::endRun()
{
    // The day gauge follows the person in hand, and the last one may have had fewer days than
    // the range: full after a completed run, empty after a stopped or failed one.
    m_daysDone = m_run->state() == TimesheetRun::State::Completed ? Gauge2->maximum() : 0;
    // Shows the last log lines, the closing ones included. It reads m_run, so it must come before
    // the reset.
    showRunProgress();
    QApplication::restoreOverrideCursor();
    m_run.reset();
    m_stopRequested = false;
    dxButton1->setText(kStart);
    setFilterEnabled(true);
    // Comes last, when the run is gone and the inputs are live again, so a receiver can already
    // close the window.
    emit runEnded();
}

void THesapF::dxButton2Click()
{
    // Unlike the daily button this one has no stop branch: a monthly run goes on until it
    // completes or fails.
    if (isRunning())
        return;
    if (!m_context.session.CheckUserRight(kRight))
        return;
    if (!typedFieldsHoldValues({DateTimePicker3, DateTimePicker4}))
        return;
    startWageRun();
}

void THesapF::startWageRun()
{
    WageRunRequest r;
    r.startDate = DateTimePicker3->date();
    r.endDate = DateTimePicker4->date();
    // Written before the person filter is built, so a start that fails on the filter or the range
    // check is logged as well.
    WriteAuditLog(m_context, akTimesheet, auditText("Aylık", r.startDate, r.endDate));
    if (!runReported(m_context.messages, [&] { r.persons = personFilter(eaKBas, eaKBit, true); }))
        return;
    // Borrows the check of the daily run. The request made for it leaves recount at false, which
    // the check does not look at.
    if (const TimesheetRunProblem problem = checkTimesheetRun({r.startDate, r.endDate, r.persons});
        problem != TimesheetRunProblem::None) {
        m_context.messages.error(kTimesheetRunProblemCaption, timesheetRunProblemText(problem));
        return;
    }
    runReported(m_context.messages,
                [&] { m_wageRun = std::make_unique<WageRun>(m_context.dmod.database(), r); });
    // Still null when the constructor threw; the error has been reported by then and no input is
    // disabled yet.
    if (!m_wageRun)
        return;
    Gauge4->setRange(0, m_wageRun->personCount());
    Gauge4->setValue(0);
    // With m_run null this disables the daily button as well, so no daily run can start beside
    // this one.
    setFilterEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_pace.restart();
    QTimer::singleShot(0, this, &THesapF::runNextWagePerson);
}

void THesapF::runNextWagePerson()
{
    if (!m_wageRun)
        return;
    // Held back as in runNextPerson: the window is released first and the error is told
    // afterwards.
    std::exception_ptr failure;
    for (;;) {
        try {
            m_wageRun->advance();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure || m_wageRun->state() != WageRun::State::Running)
            break;
        if (m_pace.due()) {
            // Only the gauge needs refreshing here. It is brought up to date once more in
            // endWageRun, for the persons done since the last pause.
            Gauge4->setValue(m_wageRun->personsDone());
            QTimer::singleShot(0, this, &THesapF::runNextWagePerson);
            return;
        }
    }
    endWageRun();
    if (failure)
        runReported(m_context.messages, [&] { std::rethrow_exception(failure); });
}

void THesapF::endWageRun()
{
    Gauge4->setValue(m_wageRun->personsDone());
    QApplication::restoreOverrideCursor();
    // The outcome and the cards are copied out before the reset, since both live in the run
    // object.
    const bool completed = m_wageRun->state() == WageRun::State::Completed;
    const QStringList unratable = m_wageRun->unratableCards();
    m_wageRun.reset();
    setFilterEnabled(true);
    // The warning waits until the run is destroyed and the inputs are back. After a failed run it
    // is left out, and the caller reports the error instead.
    if (completed && !unratable.isEmpty())
        m_context.messages.message(QStringLiteral("Uyarı"), wageRunUnratableText(unratable),
                                   MessageService::Icon::Warning);
    emit runEnded();
}

void THesapF::setFilterEnabled(bool enabled)
{
    // The list covers both tabs, because either run locks the inputs of the other too.
    for (QWidget* w : std::initializer_list<QWidget*>{DateTimePicker1, DateTimePicker2, egKBas, egKBit,
                                                      egKBasButton,    egKBitButton,    grup,   bolum,
                                                      gorev,           servis,          durum,  firma,
                                                      DateTimePicker3, DateTimePicker4, eaKBas, eaKBit,
                                                      eaKBasButton,    eaKBitButton,    agrup,  abolum,
                                                      agorev,          aservis,         adurum, afirma,
                                                      dxButton2,       dxButton3})
        w->setEnabled(enabled);
    // The daily button stays live during the daily run: it stops it.
    dxButton1->setEnabled(enabled || m_run != nullptr);
}

// Escape in a QDialog ends up here, so ignoring the call keeps the key from closing the window
// during a run.
void THesapF::reject()
{
    if (!isRunning())
        QDialog::reject();
}

// The close button of the window arrives here and not directly at reject(). An ignored event
// leaves the dialog open, and the run goes on.
void THesapF::closeEvent(QCloseEvent* event)
{
    if (isRunning())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

#include "payroll/timesheet/timesheet_run_window.h"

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

#include "core/audit/audit_log.h"
#include "core/data/app_context.h"
#include "core/data/data_module.h"
#include "core/platform/message_service.h"
#include "core/platform/turkish_format.h"
#include "core/ui/date_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/typed_field.h"
#include "core/ui/window_parts.h"
#include "payroll/timesheet/timesheet_options.h"
#include "payroll/timesheet/timesheet_run.h"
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
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QHBoxLayout* withButton(QLineEdit* field, QToolButton* button)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(field);
    row->addWidget(button);
    return row;
}

} // namespace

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
    auto* range = new QGroupBox(QStringLiteral("Hesaplama Aralığı"), daily);
    auto* rangeForm = new QFormLayout(range);
    rangeForm->addRow(QStringLiteral("Başlangıç"), DateTimePicker1);
    rangeForm->addRow(QStringLiteral("Bitiş"), DateTimePicker2);
    rangeForm->addRow(QStringLiteral("Kart No Başlangıç"), withButton(egKBas, egKBasButton));
    rangeForm->addRow(QStringLiteral("Kart No Bitiş"), withButton(egKBit, egKBitButton));

    grup = new NameLookup(daily);
    bolum = new NameLookup(daily);
    gorev = new NameLookup(daily);
    servis = new NameLookup(daily);
    durum = new NameLookup(daily);
    firma = new NameLookup(daily);
    auto* filter = new QGroupBox(QStringLiteral("Filtre"), daily);
    auto* filterForm = new QFormLayout(filter);
    filterForm->addRow(QStringLiteral("Grubu"), grup);
    filterForm->addRow(QStringLiteral("Bölümü"), bolum);
    filterForm->addRow(QStringLiteral("Görevi"), gorev);
    filterForm->addRow(QStringLiteral("Servisi"), servis);
    filterForm->addRow(QStringLiteral("Durum"), durum);
    filterForm->addRow(QStringLiteral("Firma"), firma);

    Gauge2 = new QProgressBar(daily);
    Gauge1 = new QProgressBar(daily);
    Memo1 = new QPlainTextEdit(daily);
    Memo1->setReadOnly(true);
    dxButton1 = makeButton(kStart, daily);
    dxButton3 = makeButton(QStringLiteral("Puantaj Sonuçları"), daily);
    dxButton3->setEnabled(false);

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
    dailyLayout->addWidget(Memo1, 1);
    dailyLayout->addLayout(buttons);
    PageControl1->addTab(daily, QStringLiteral("Günlük"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    resize(640, 560);

    connect(egKBasButton, &QToolButton::clicked, this, &THesapF::egKBasButtonClick);
    connect(egKBitButton, &QToolButton::clicked, this, &THesapF::egKBitButtonClick);
    connect(dxButton1, &QPushButton::clicked, this, &THesapF::dxButton1Click);
    FormCreate();
}

THesapF::~THesapF() = default;

NameLookup* THesapF::lookup(OrgUnit unit) const
{
    switch (unit) {
    case OrgUnit::Group:
        return grup;
    case OrgUnit::Department:
        return bolum;
    case OrgUnit::Position:
        return gorev;
    case OrgUnit::Status:
        return durum;
    case OrgUnit::Service:
        return servis;
    case OrgUnit::Company:
        return firma;
    }
    return nullptr;
}

void THesapF::FormCreate()
{
    runReported(m_context.messages, [this] {
        const OrgUnitLists lists = loadOrgUnitLists(m_context.dmod, OrgOrder::ByCode);
        for (OrgUnit unit : kOrgUnits) {
            QStringList names;
            for (const OrgUnitEntry& entry : lists[size_t(unit)])
                names.append(entry.name);
            lookup(unit)->setNames(names);
        }
    });
    const QDate today = QDate::currentDate();
    DateTimePicker1->setDate(today.addDays(-1));
    DateTimePicker2->setDate(today);
}

void THesapF::egKBasButtonClick()
{
    pickCardNumber(m_context, this, egKBas);
}

void THesapF::egKBitButtonClick()
{
    pickCardNumber(m_context, this, egKBit);
}

TimesheetRunRequest THesapF::request() const
{
    TimesheetRunRequest r;
    r.startDate = DateTimePicker1->date();
    r.endDate = DateTimePicker2->date();
    r.persons.firstCard = egKBas->text();
    r.persons.lastCard = egKBit->text();
    ReportFilterInput lookups;
    for (OrgUnit unit : kOrgUnits)
        lookups.name(unit) = lookup(unit)->name();
    r.persons.lookups = reportFilterCondition(m_context.dmod, lookups, {.cardFilter = CardFilter::None}, {},
                                              QStringLiteral("KIMLIK"));
    r.recount = readRecountOption(m_context.programRoot);
    return r;
}

void THesapF::dxButton1Click()
{
    if (isRunning()) {
        WriteAuditLog(m_context, akTimesheet,
                      QStringLiteral("Günlük Puantaj. %1 ile %2 tarihleri arası.")
                          .arg(TurkishFormat::shortDate(DateTimePicker1->date()),
                               TurkishFormat::shortDate(DateTimePicker2->date())));
        m_stopRequested = true;
        dxButton1->setText(kStart);
        return;
    }
    if (!m_context.session.CheckUserRight(kRight))
        return;
    if (!typedFieldsHoldValues({DateTimePicker1, DateTimePicker2}))
        return;
    startRun();
}

void THesapF::startRun()
{
    TimesheetRunRequest r;
    if (!runReported(m_context.messages, [&] { r = request(); }))
        return;
    WriteAuditLog(m_context, akTimesheet,
                  QStringLiteral("Günlük Puantaj. %1 ile %2 tarihleri arası.")
                      .arg(TurkishFormat::shortDate(r.startDate), TurkishFormat::shortDate(r.endDate)));
    if (const TimesheetRunProblem problem = checkTimesheetRun(r); problem != TimesheetRunProblem::None) {
        m_context.messages.error(kTimesheetRunProblemCaption, timesheetRunProblemText(problem));
        return;
    }

    Memo1->clear();
    TimesheetRunListener listener;
    listener.logLine = [this](const QString& line) { Memo1->appendPlainText(line); };
    listener.personStarted = [this] { Gauge2->setValue(0); };
    listener.dayDone = [this] { Gauge2->setValue(Gauge2->value() + 1); };
    runReported(m_context.messages,
                [&] { m_run = std::make_unique<TimesheetRun>(m_context.dmod.database(), r, listener); });
    if (!m_run)
        return;
    m_stopRequested = false;
    Gauge2->setRange(0, m_run->dayCount());
    Gauge2->setValue(0);
    Gauge1->setRange(0, m_run->personCount());
    Gauge1->setValue(0);
    dxButton1->setText(kStop);
    setFilterEnabled(false);
    QTimer::singleShot(0, this, &THesapF::runNextPerson);
}

void THesapF::runNextPerson()
{
    if (!m_run)
        return;
    if (m_stopRequested) {
        m_run->stop();
        endRun();
        return;
    }
    const bool ok = runReported(m_context.messages, [this] { m_run->advance(); });
    Gauge1->setValue(m_run->personsDone());
    if (ok && m_run->state() == TimesheetRun::State::Running)
        QTimer::singleShot(0, this, &THesapF::runNextPerson);
    else
        endRun();
}

void THesapF::endRun()
{
    m_run.reset();
    m_stopRequested = false;
    dxButton1->setText(kStart);
    setFilterEnabled(true);
    emit runEnded();
}

void THesapF::setFilterEnabled(bool enabled)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{DateTimePicker1, DateTimePicker2, egKBas, egKBit, egKBasButton,
                                         egKBitButton, grup, bolum, gorev, servis, durum, firma})
        w->setEnabled(enabled);
}

void THesapF::reject()
{
    if (!isRunning())
        QDialog::reject();
}

void THesapF::closeEvent(QCloseEvent* event)
{
    if (isRunning())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

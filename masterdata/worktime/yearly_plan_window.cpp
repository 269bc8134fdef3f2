#include "masterdata/worktime/yearly_plan_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/platform/turkish_format.h"
#include "core/text/period_day_count.h"
#include "core/ui/row_grid.h"
#include "core/ui/window_parts.h"
#include "masterdata/kit/code_names.h"
#include "masterdata/kit/definition_kit.h"

namespace {

const QString kRight = QStringLiteral("YPLAN");
const QString kCaption = QStringLiteral("Tulvanex Uyarı");
const QString kWeekdays[] = {QStringLiteral("Pazartesi"), QStringLiteral("Salı"), QStringLiteral("Çarşamba"),
                             QStringLiteral("Perşembe"),  QStringLiteral("Cuma"), QStringLiteral("Cumartesi"),
                             QStringLiteral("Pazar")};
const QString kAfterDelete = QStringLiteral(
    " silmek üzeresiniz. Bu işlem Günlük ve Aylık Puantaj sonuçlarını etkileyecektir. Silme işleminden sonra "
    "Günlük ve Aylık puantajları yeniden yapmanız gerekecek aksi halde sonuçların yanlış görünmesine yol "
    "açacaktır. Silme işlemine yinede devam etmekistediğinizden emin misiniz ?");

WeekdayNames namesOf(const std::array<NameLookup*, 7>& lookups)
{
    WeekdayNames names;
    for (size_t i = 0; i < lookups.size(); ++i)
        names[i] = lookups[i]->name();
    return names;
}

} // namespace

TPlanf::TPlanf(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Yıllık Çalışma Planı"));

    AnaGrupAdi = new QComboBox(this);
    AltGrupAdi = new QComboBox(this);
    for (QComboBox* combo : {AnaGrupAdi, AltGrupAdi})
        combo->setMinimumContentsLength(20);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Grup"), this));
    top->addWidget(AnaGrupAdi);
    top->addSpacing(16);
    top->addWidget(new QLabel(QStringLiteral("Vardiya"), this));
    top->addWidget(AltGrupAdi);
    top->addStretch(1);

    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(buildPage(DBGrid1, QStringLiteral("Tatil Tablosu"), holidayLookups, DateTimePicker1,
                                   DateTimePicker2, dxButton3, dxButton1, dxButton2, Gauge1),
                         QStringLiteral("Tatiller"));
    PageControl1->addTab(buildPage(DBGrid2, QStringLiteral("Çalışma Tablosu"), workLookups, DateTimePicker3,
                                   DateTimePicker4, dxButton4, bsSkinButton2, bsSkinButton1, Gauge2),
                         QStringLiteral("Çalışma Planı"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl1, 1);
    resize(780, 520);

    connect(AnaGrupAdi, &QComboBox::currentIndexChanged, this, &TPlanf::AnaGrupAdiChange);
    connect(AltGrupAdi, &QComboBox::currentIndexChanged, this, &TPlanf::AltGrupAdiChange);
    connect(dxButton3, &QPushButton::clicked, this, &TPlanf::dxButton3Click);
    connect(dxButton4, &QPushButton::clicked, this, &TPlanf::dxButton4Click);
    connect(dxButton1, &QPushButton::clicked, this, &TPlanf::dxButton1Click);
    connect(dxButton2, &QPushButton::clicked, this, &TPlanf::dxButton2Click);
    connect(bsSkinButton2, &QPushButton::clicked, this, &TPlanf::bsSkinButton2Click);
    connect(bsSkinButton1, &QPushButton::clicked, this, &TPlanf::bsSkinButton1Click);
    FormCreate();
}

QWidget* TPlanf::buildPage(RowGrid<PlanDay>*& grid, const QString& valueCaption,
                           std::array<NameLookup*, 7>& lookups, DateField*& first, DateField*& last,
                           QPushButton*& fill, QPushButton*& remove, QPushButton*& removeAll,
                           QProgressBar*& gauge)
{
    auto* page = new QWidget(this);
    grid = new RowGrid<PlanDay>(page);
    grid->setColumns(
        {{QStringLiteral("Tarih"), [](const PlanDay& d) { return TurkishFormat::longDate(d.date); }},
         {valueCaption, [](const PlanDay& d) { return d.name; }}});
    grid->setColumnWidth(0, 220);

    auto* weekdays = new QFormLayout;
    for (size_t i = 0; i < lookups.size(); ++i) {
        lookups[i] = new NameLookup(page);
        weekdays->addRow(kWeekdays[i], lookups[i]);
    }
    first = new DateField(m_context.messages, page);
    last = new DateField(m_context.messages, page);
    weekdays->addRow(QStringLiteral("Başlangıç Tarihi"), first);
    weekdays->addRow(QStringLiteral("Bitiş Tarihi"), last);

    fill = makeButton(QStringLiteral("Aktar"), page);
    remove = makeButton(QStringLiteral("Sil"), page);
    removeAll = makeButton(QStringLiteral("Tümünü Sil"), page);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {fill, remove, removeAll})
        buttons->addWidget(b);
    gauge = new QProgressBar(page);
    gauge->hide();

    auto* right = new QVBoxLayout;
    right->addLayout(weekdays);
    right->addLayout(buttons);
    right->addWidget(gauge);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(grid, 1);
    layout->addLayout(right);
    return page;
}

void TPlanf::FormCreate()
{
    QStringList groups;
    QStringList kinds;
    QStringList tables;
    runReported(m_context.messages, [&] {
        groups = groupNames(m_context.dmod);
        kinds = codeTableNames(m_context.dmod, CodeTable{QStringLiteral("TATIL")});
        tables = codeTableNames(m_context.dmod, CodeTable{QStringLiteral("PUANBILGI")});
    });
    {
        const QSignalBlocker block(AnaGrupAdi);
        AnaGrupAdi->clear();
        AnaGrupAdi->addItems(groups);
        AnaGrupAdi->setCurrentIndex(groups.isEmpty() ? -1 : 0);
    }
    for (NameLookup* lookup : holidayLookups)
        lookup->setNames(kinds);
    for (NameLookup* lookup : workLookups)
        lookup->setNames(tables);
    const QDate today = QDate::currentDate();
    DateTimePicker1->setDate(today);
    DateTimePicker3->setDate(today);
    DateTimePicker2->setDate(today.addDays(7));
    DateTimePicker4->setDate(today.addDays(7));
    AnaGrupAdiChange();
}

void TPlanf::AnaGrupAdiChange()
{
    loadShifts();
    loadHolidayGrid();
    loadWorkGrid();
}

void TPlanf::AltGrupAdiChange()
{
    loadWorkGrid();
}

int TPlanf::currentShift() const
{
    return m_group ? planShiftNumber(*m_group, AltGrupAdi->currentIndex()) : 1;
}

void TPlanf::dxButton3Click()
{
    if (!m_group || !m_context.session.CheckUserRight(kRight) ||
        !typedFieldsHoldValues({DateTimePicker1, DateTimePicker2}))
        return;
    const qint64 group = m_group->code;
    const QDate first = DateTimePicker1->date();
    const QDate last = DateTimePicker2->date();
    const WeekdayNames names = namesOf(holidayLookups);
    fill(Gauge1,
         QStringLiteral(
             "Seçmiş olduğunuz tarihler arasındaki tatil tanımlamalrı silinecek ve yerine seçmiş olduğunuz "
             "tatil tanımlamaları aktarılacak. İşlemi onaylıyor musunuz ?"),
         first, last, [&](const auto& progress) {
             fillGroupHolidays(m_context.dmod, group, first, last, names, progress);
         });
    loadHolidayGrid();
}

void TPlanf::dxButton4Click()
{
    if (!m_group || !m_context.session.CheckUserRight(kRight) ||
        !typedFieldsHoldValues({DateTimePicker3, DateTimePicker4}))
        return;
    const qint64 group = m_group->code;
    const int shift = currentShift();
    const QDate first = DateTimePicker3->date();
    const QDate last = DateTimePicker4->date();
    const WeekdayNames names = namesOf(workLookups);
    fill(Gauge2,
         QStringLiteral(
             "Seçmiş olduğunuz tarihler arasındaki mesai tabolusu tanımlamaları silinecekve yerine seçmiş "
             "olduğunuz mesai tablosu tanımlamaları eklenecek. İşlemi onaylıyor musunuz ?"),
         first, last, [&](const auto& progress) {
             fillGroupWorkPlan(m_context.dmod, group, shift, first, last, names, progress);
         });
    loadWorkGrid();
}

void TPlanf::dxButton1Click()
{
    if (!m_context.session.CheckUserRight(kRight) || !m_group || !DBGrid1->hasCurrentRow())
        return;
    if (!confirmDelete(QStringLiteral("Seçili olan Tatil Tanımlamasını") + kAfterDelete))
        return;
    const PlanTable plan = groupHolidayPlan(m_group->code);
    const QDate day = DBGrid1->currentRow()->date;
    runReported(m_context.messages, [&] { deleteGroupPlanDay(m_context.dmod, plan, day); });
    loadHolidayGrid();
}

void TPlanf::dxButton2Click()
{
    if (!m_context.session.CheckUserRight(kRight) || !m_group || !DBGrid1->hasCurrentRow())
        return;
    if (!confirmDelete(QStringLiteral("Seçili Grubun tüm Tatil Tanımlamalarını") + kAfterDelete))
        return;
    const PlanTable plan = groupHolidayPlan(m_group->code);
    runReported(m_context.messages, [&] { deleteGroupPlan(m_context.dmod, plan); });
    loadHolidayGrid();
}

void TPlanf::bsSkinButton2Click()
{
    if (!m_group || !m_context.session.CheckUserRight(kRight) || !DBGrid2->hasCurrentRow())
        return;
    if (!confirmDelete(QStringLiteral("Seçili olan Vardiyanın seçili Planını") + kAfterDelete))
        return;
    const PlanTable plan = groupWorkPlan(m_group->code, currentShift());
    const QDate day = DBGrid2->currentRow()->date;
    runReported(m_context.messages, [&] { deleteGroupPlanDay(m_context.dmod, plan, day); });
    loadWorkGrid();
}

void TPlanf::bsSkinButton1Click()
{
    if (!m_group || !m_context.session.CheckUserRight(kRight) || !DBGrid2->hasCurrentRow())
        return;
    if (!confirmDelete(QStringLiteral("Seçili Vardiyanın tüm Çalışma Planını") + kAfterDelete))
        return;
    const PlanTable plan = groupWorkPlan(m_group->code, currentShift());
    runReported(m_context.messages, [&] { deleteGroupPlan(m_context.dmod, plan); });
    loadWorkGrid();
}

// The shifts with a name; the plan of a group without any is kept under shift 1.
void TPlanf::loadShifts()
{
    m_group.reset();
    runReported(m_context.messages,
                [&] { m_group = planGroupByName(m_context.dmod, AnaGrupAdi->currentText()); });
    const QSignalBlocker block(AltGrupAdi);
    AltGrupAdi->clear();
    if (m_group) {
        for (const GroupShift& shift : m_group->shifts)
            AltGrupAdi->addItem(shift.name);
    }
    AltGrupAdi->setCurrentIndex(AltGrupAdi->count() > 0 ? 0 : -1);
    for (QPushButton* fill : {dxButton3, dxButton4})
        fill->setEnabled(m_group.has_value());
}

void TPlanf::loadHolidayGrid()
{
    QList<PlanDay> days;
    if (m_group)
        runReported(m_context.messages, [&] { days = groupHolidayRows(m_context.dmod, m_group->code); });
    showGrid(DBGrid1, days, dxButton1, dxButton2);
}

void TPlanf::loadWorkGrid()
{
    QList<PlanDay> days;
    if (m_group)
        runReported(m_context.messages,
                    [&] { days = groupWorkPlanRows(m_context.dmod, m_group->code, currentShift()); });
    showGrid(DBGrid2, days, bsSkinButton2, bsSkinButton1);
}

// The current week comes into view.
void TPlanf::showGrid(RowGrid<PlanDay>* grid, const QList<PlanDay>& days, QPushButton* remove,
                      QPushButton* removeAll)
{
    grid->setRows(days);
    const int row = currentWeekRow(planDates(days), QDate::currentDate());
    if (row >= 0) {
        grid->setCurrentSourceRow(row);
        grid->scrollTo(grid->currentIndex());
    }
    remove->setEnabled(!days.isEmpty());
    removeAll->setEnabled(!days.isEmpty());
}

void TPlanf::fill(QProgressBar* gauge, const QString& question, const QDate& first, const QDate& last,
                  const std::function<void(const std::function<void(int)>&)>& write)
{
    if (!m_context.messages.askYesNo(kCaption, question))
        return;
    gauge->setRange(0, qMax(1, PeriodDayCount(first, last)));
    gauge->setValue(0);
    gauge->show();
    runReported(m_context.messages, [&] {
        write([gauge](int day) {
            gauge->setValue(day);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    gauge->hide();
}

bool TPlanf::confirmDelete(const QString& question)
{
    return m_context.messages.askYesNo(kCaption, question);
}

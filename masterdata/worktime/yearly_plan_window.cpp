/*
 * Runs the yearly plan window, where a group's holidays and each shift's work plan are listed,
 * filled for a date range and deleted. Choosing a group sets m_group, the state that the grids and
 * the write handlers depend on; choosing a shift changes only the work plan. A write handler
 * checks its preconditions, copies the values it needs, does the write and then reads its grid
 * again. The two tabs are PlanPage objects whose widgets are also reachable through the window's
 * own members.
 */
#include "masterdata/worktime/yearly_plan_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/ui/row_grid.h"
#include "core/ui/window_parts.h"
#include "masterdata/kit/code_names.h"
#include "masterdata/kit/definition_kit.h"
#include "masterdata/worktime/plan_page.h"

namespace {

// The user right that each fill and delete handler checks before it writes; loading and viewing
// the plans does not ask for it here.
const QString kRight = QStringLiteral("YPLAN");
const QString kCaption = QStringLiteral("Tulvanex Uyarı");
// Starts with a space because each delete handler puts the object of the sentence in front of it.
const QString kAfterDelete = QStringLiteral(
    " silmek üzeresiniz. Bu işlem Günlük ve Aylık Puantaj sonuçlarını etkileyecektir. Silme işleminden sonra "
    "Günlük ve Aylık puantajları yeniden yapmanız gerekecek aksi halde sonuçların yanlış görünmesine yol "
    "açacaktır. Silme işlemine yinede devam etmekistediğinizden emin misiniz ?");

} // namespace

// Creates the pages first, then copies their widget pointers, then connects them, and calls
// FormCreate() last, when every widget it touches exists.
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
    m_holidays = new PlanPage(context.messages, QStringLiteral("Tatil Tablosu"), PageControl1);
    m_work = new PlanPage(context.messages, QStringLiteral("Çalışma Tablosu"), PageControl1);
    PageControl1->addTab(m_holidays, QStringLiteral("Tatiller"));
    PageControl1->addTab(m_work, QStringLiteral("Çalışma Planı"));
    // From here on the members are second names for widgets that the pages created. Nothing is
    // copied, so a date read through DateTimePicker1 is the one shown on the holiday page. The
    // assignments must precede the connect() calls, which use these pointers.
    DBGrid1 = m_holidays->grid;
    holidayLookups = m_holidays->lookups;
    DateTimePicker1 = m_holidays->first;
    DateTimePicker2 = m_holidays->last;
    dxButton3 = m_holidays->fill;
    dxButton1 = m_holidays->remove;
    dxButton2 = m_holidays->removeAll;
    Gauge1 = m_holidays->gauge;
    DBGrid2 = m_work->grid;
    workLookups = m_work->lookups;
    DateTimePicker3 = m_work->first;
    DateTimePicker4 = m_work->last;
    dxButton4 = m_work->fill;
    bsSkinButton2 = m_work->remove;
    bsSkinButton1 = m_work->removeAll;
    Gauge2 = m_work->gauge;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl1, 1);
    resize(780, 520);

    // Both combo boxes are already connected when they are filled, so the code that fills them has
    // to block their signals.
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

// Reads the groups and the names offered on the two pages, resets the pages to today's date and
// loads the first group.
void TPlanf::FormCreate()
{
    // Declared outside the lambda because it fills them by reference and the widgets are set up
    // from them afterwards. A list that was not read stays empty.
    QStringList groups;
    QStringList kinds;
    QStringList tables;
    runReported(m_context.messages, [&] {
        groups = groupNames(m_context.dmod);
        kinds = codeTableNames(m_context.dmod, CodeTable{QStringLiteral("TATIL")});
        tables = codeTableNames(m_context.dmod, CodeTable{QStringLiteral("PUANBILGI")});
    });
    {
        // Adding items to an empty combo box changes its current index. Without the blocker
        // AnaGrupAdiChange() would run here, before the pages are reset, and again at the end.
        const QSignalBlocker block(AnaGrupAdi);
        AnaGrupAdi->clear();
        AnaGrupAdi->addItems(groups);
        AnaGrupAdi->setCurrentIndex(groups.isEmpty() ? -1 : 0);
    }
    m_holidays->reset(kinds, QDate::currentDate());
    m_work->reset(tables, QDate::currentDate());
    // Called directly since the signal was blocked. It also runs when there are no groups, which
    // leaves the shift list and both grids empty.
    AnaGrupAdiChange();
}

// loadShifts() has to come first: it sets m_group and the selected shift, and both grid loaders
// read them. In another order the grids would show the previous group's plan.
void TPlanf::AnaGrupAdiChange()
{
    loadShifts();
    loadHolidayGrid();
    loadWorkGrid();
}

// The holiday plan is kept per group and does not depend on the shift, so only the work grid is
// read again.
void TPlanf::AltGrupAdiChange()
{
    loadWorkGrid();
}

// Turns the position in the shift box into the plan's shift number. For a group without named
// shifts the index passed on is -1; with no group at all the result is 1.
int TPlanf::currentShift() const
{
    return m_group ? planShiftNumber(*m_group, AltGrupAdi->currentIndex()) : 1;
}

// Replaces the holidays of the chosen date range by weekday. It does nothing without a group,
// without the right or when one of the two date fields holds no value.
void TPlanf::dxButton3Click()
{
    if (!m_group || !m_context.session.CheckUserRight(kRight) ||
        !typedFieldsHoldValues({DateTimePicker1, DateTimePicker2}))
        return;
    // The group, dates and names are copied before the fill starts, so the lambda works with the
    // values as they stood at the click.
    const qint64 group = m_group->code;
    const QDate first = DateTimePicker1->date();
    const QDate last = DateTimePicker2->date();
    const WeekdayNames names = m_holidays->names();
    m_holidays->runFill(
        kCaption,
        QStringLiteral(
            "Seçmiş olduğunuz tarihler arasındaki tatil tanımlamalrı silinecek ve yerine seçmiş olduğunuz "
            "tatil tanımlamaları aktarılacak. İşlemi onaylıyor musunuz ?"),
        first, last, [&](const auto& progress) {
            fillGroupHolidays(m_context.dmod, group, first, last, names, progress);
        });
    // The grid is read again whatever came of the fill, so that it shows what is stored now.
    loadHolidayGrid();
}

// The work plan's counterpart of dxButton3Click(). It also fixes the shift, so only that shift's
// plan is filled and the group's other shifts are left alone.
void TPlanf::dxButton4Click()
{
    if (!m_group || !m_context.session.CheckUserRight(kRight) ||
        !typedFieldsHoldValues({DateTimePicker3, DateTimePicker4}))
        return;
    const qint64 group = m_group->code;
    const int shift = currentShift();
    const QDate first = DateTimePicker3->date();
    const QDate last = DateTimePicker4->date();
    const WeekdayNames names = m_work->names();
    m_work->runFill(
        kCaption,
        QStringLiteral(
            "Seçmiş olduğunuz tarihler arasındaki mesai tabolusu tanımlamaları silinecekve yerine seçmiş "
            "olduğunuz mesai tablosu tanımlamaları eklenecek. İşlemi onaylıyor musunuz ?"),
        first, last, [&](const auto& progress) {
            fillGroupWorkPlan(m_context.dmod, group, shift, first, last, names, progress);
        });
    loadWorkGrid();
}

// Deletes the holiday entry of the selected row's day. The question comes after the checks, so the
// user is not asked about a deletion that could not happen.
void TPlanf::dxButton1Click()
{
    if (!m_context.session.CheckUserRight(kRight) || !m_group || !DBGrid1->hasCurrentRow())
        return;
    if (!confirmDelete(QStringLiteral("Seçili olan Tatil Tanımlamasını") + kAfterDelete))
        return;
    const PlanTable plan = groupHolidayPlan(m_group->code);
    // Copied out of the row, since the current row belongs to the grid that is loaded anew below.
    const QDate day = DBGrid1->currentRow()->date;
    runReported(m_context.messages, [&] { removePlanDay(m_context.dmod, plan, day); });
    loadHolidayGrid();
}

// Deletes the group's whole holiday plan. The selected row is not used for the deletion; requiring
// one makes the button do nothing while no row is current.
void TPlanf::dxButton2Click()
{
    if (!m_context.session.CheckUserRight(kRight) || !m_group || !DBGrid1->hasCurrentRow())
        return;
    if (!confirmDelete(QStringLiteral("Seçili Grubun tüm Tatil Tanımlamalarını") + kAfterDelete))
        return;
    const PlanTable plan = groupHolidayPlan(m_group->code);
    runReported(m_context.messages, [&] { removePlan(m_context.dmod, plan); });
    loadHolidayGrid();
}

// Deletes one day from the plan of the selected shift. The shift is part of the plan's key here,
// so the same day in another shift stays.
void TPlanf::bsSkinButton2Click()
{
    if (!m_group || !m_context.session.CheckUserRight(kRight) || !DBGrid2->hasCurrentRow())
        return;
    if (!confirmDelete(QStringLiteral("Seçili olan Vardiyanın seçili Planını") + kAfterDelete))
        return;
    const PlanTable plan = groupWorkPlan(m_group->code, currentShift());
    const QDate day = DBGrid2->currentRow()->date;
    runReported(m_context.messages, [&] { removePlanDay(m_context.dmod, plan, day); });
    loadWorkGrid();
}

// Deletes every day of the selected shift's plan, but not the plans of the group's other shifts.
// As with the holidays, a current row is required although its day is not used.
void TPlanf::bsSkinButton1Click()
{
    if (!m_group || !m_context.session.CheckUserRight(kRight) || !DBGrid2->hasCurrentRow())
        return;
    if (!confirmDelete(QStringLiteral("Seçili Vardiyanın tüm Çalışma Planını") + kAfterDelete))
        return;
    const PlanTable plan = groupWorkPlan(m_group->code, currentShift());
    runReported(m_context.messages, [&] { removePlan(m_context.dmod, plan); });
    loadWorkGrid();
}

// The shifts with a name; the plan of a group without any is kept under shift 1.
void TPlanf::loadShifts()
{
    // Emptied before the lookup, so that a lookup that yields nothing cannot leave the previous
    // group in place for the write handlers to act on.
    m_group.reset();
    runReported(m_context.messages,
                [&] { m_group = planGroupByName(m_context.dmod, AnaGrupAdi->currentText()); });
    // Filling the box would otherwise trigger AltGrupAdiChange() and an extra load of the work
    // grid; AnaGrupAdiChange() loads it once afterwards.
    const QSignalBlocker block(AltGrupAdi);
    AltGrupAdi->clear();
    if (m_group) {
        // The items keep the order of m_group->shifts, one item per shift, because currentShift()
        // passes on the bare position: the third item is index 2.
        for (const GroupShift& shift : m_group->shifts)
            AltGrupAdi->addItem(shift.name);
    }
    AltGrupAdi->setCurrentIndex(AltGrupAdi->count() > 0 ? 0 : -1);
    // Only the fill buttons are switched here; the delete handlers test for a group themselves.
    for (QPushButton* fill : {dxButton3, dxButton4})
        fill->setEnabled(m_group.has_value());
}

// Without a group the empty list is still passed to the page, which takes the previous group's
// days off the screen.
void TPlanf::loadHolidayGrid()
{
    QList<PlanDay> days;
    if (m_group)
        runReported(m_context.messages, [&] { days = groupHolidayRows(m_context.dmod, m_group->code); });
    m_holidays->showDays(days, QDate::currentDate());
}

// Depends on both m_group and the selected shift, so it must run after loadShifts() when the group
// changes.
void TPlanf::loadWorkGrid()
{
    QList<PlanDay> days;
    if (m_group)
        runReported(m_context.messages,
                    [&] { days = groupWorkPlanRows(m_context.dmod, m_group->code, currentShift()); });
    m_work->showDays(days, QDate::currentDate());
}

// Returns true only if the user agrees; on false the callers leave before touching the plan.
bool TPlanf::confirmDelete(const QString& question)
{
    return m_context.messages.askYesNo(kCaption, question);
}

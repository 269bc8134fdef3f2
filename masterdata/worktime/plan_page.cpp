/*
 * Builds one plan tab and does the work that does not depend on the plan's table: listing the
 * days, reading the weekday choices and showing the progress of a fill. The user of the tab
 * connects the buttons, passes the days to showDays and hands runFill the function that does the
 * write. Labels, lookups and the names() result share one order, Monday first, so one index stands
 * for the same weekday in each of them.
 */
#include "masterdata/worktime/plan_page.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/platform/message_service.h"
#include "core/platform/turkish_format.h"
#include "core/text/period_day_count.h"
#include "core/ui/date_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/row_grid.h"
#include "core/ui/window_parts.h"

namespace {

const QString kWeekdays[] = {QStringLiteral("Pazartesi"), QStringLiteral("Salı"), QStringLiteral("Çarşamba"),
                             QStringLiteral("Perşembe"),  QStringLiteral("Cuma"), QStringLiteral("Cumartesi"),
                             QStringLiteral("Pazar")};

} // namespace

PlanPage::PlanPage(MessageService& messages, const QString& valueCaption, QWidget* parent)
    : QWidget(parent), m_messages(messages)
{
    grid = new RowGrid<PlanDay>(this);
    grid->setColumns(
        {{QStringLiteral("Tarih"), [](const PlanDay& d) { return TurkishFormat::longDate(d.date); }},
         {valueCaption, [](const PlanDay& d) { return d.name; }}});
    grid->setColumnWidth(0, 220);

    auto* weekdays = new QFormLayout;
    for (size_t i = 0; i < lookups.size(); ++i) {
        lookups[i] = new NameLookup(this);
        weekdays->addRow(kWeekdays[i], lookups[i]);
    }
    first = new DateField(messages, this);
    last = new DateField(messages, this);
    weekdays->addRow(QStringLiteral("Başlangıç Tarihi"), first);
    weekdays->addRow(QStringLiteral("Bitiş Tarihi"), last);

    fill = makeButton(QStringLiteral("Aktar"), this);
    remove = makeButton(QStringLiteral("Sil"), this);
    removeAll = makeButton(QStringLiteral("Tümünü Sil"), this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {fill, remove, removeAll})
        buttons->addWidget(b);
    gauge = new QProgressBar(this);
    gauge->hide();

    auto* right = new QVBoxLayout;
    right->addLayout(weekdays);
    right->addLayout(buttons);
    right->addWidget(gauge);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(right);
}

void PlanPage::reset(const QStringList& names, const QDate& today)
{
    for (NameLookup* lookup : lookups)
        lookup->setNames(names);
    // fillPlan counts both ends, so today to today + 7 covers eight days: from a Monday to the
    // next Monday, that weekday comes twice.
    first->setDate(today);
    last->setDate(today.addDays(7));
}

WeekdayNames PlanPage::names() const
{
    WeekdayNames names;
    for (size_t i = 0; i < lookups.size(); ++i)
        names[i] = lookups[i]->name();
    return names;
}

void PlanPage::showDays(const QList<PlanDay>& days, const QDate& today)
{
    grid->setRows(days);
    // The index counts in days, so the grid must already hold that same list. No days give -1, and
    // the selection is left alone.
    const int row = currentWeekRow(planDates(days), today);
    if (row >= 0) {
        grid->setCurrentSourceRow(row);
        grid->scrollTo(grid->currentIndex());
    }
    remove->setEnabled(!days.isEmpty());
    removeAll->setEnabled(!days.isEmpty());
}

const PlanDay* PlanPage::currentDay() const
{
    return grid->currentRow();
}

bool PlanPage::runFill(const QString& caption, const QString& question, const QDate& from, const QDate& to,
                       const std::function<void(const std::function<void(int)>&)>& write)
{
    if (!m_messages.askYesNo(caption, question))
        return false;
    // A range of 0 to 0 would turn the bar into a busy indicator, so the maximum is at least 1.
    gauge->setRange(0, qMax(1, PeriodDayCount(from, to)));
    gauge->setValue(0);
    gauge->show();
    const bool done = runReported(m_messages, [&] {
        write([this](int day) {
            gauge->setValue(day);
            // The write keeps the event loop waiting, so events are handled here to let the bar
            // repaint. User input stays queued: a click cannot start a second action in the middle
            // of the write.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    });
    gauge->hide();
    return done;
}

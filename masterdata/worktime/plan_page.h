#pragma once

#include <QWidget>

#include <array>
#include <functional>

#include "masterdata/worktime/plan_fill.h"

class QProgressBar;
class QPushButton;
class DateField;
class MessageService;
class NameLookup;
template <typename Row> class RowGrid;

// One tab of the plan windows (yearly and personal): the plan's days, the seven weekday
// lookups, the date range and the buttons "Aktar", "Sil", "Tümünü Sil", with the gauge of a
// fill. The window connects the buttons to its handlers.
class PlanPage : public QWidget {
    Q_OBJECT
public:
    // valueCaption: the grid's second column ("Tatil Tablosu", "Çalışma Tablosu").
    PlanPage(MessageService& messages, const QString& valueCaption, QWidget* parent);

    // The lookups' names (the choice emptied) and the range today to today + 7.
    void reset(const QStringList& names, const QDate& today);
    // The names chosen, Monday first.
    WeekdayNames names() const;
    // New days; the first day of the current week comes into view; "Sil" and "Tümünü Sil"
    // are enabled exactly when there is a day.
    void showDays(const QList<PlanDay>& days, const QDate& today);
    // The day of the grid's current row; null when there is none.
    const PlanDay* currentDay() const;
    // After the question (caption, question): the write with the gauge from 0 to the range's
    // day count shown while it runs; an engine error is shown. Answers whether it ran.
    bool runFill(const QString& caption, const QString& question, const QDate& first, const QDate& last,
                 const std::function<void(const std::function<void(int)>&)>& write);

    RowGrid<PlanDay>* grid;
    std::array<NameLookup*, 7> lookups; // Monday first
    DateField* first;                   // "Başlangıç Tarihi"
    DateField* last;                    // "Bitiş Tarihi"
    QPushButton* fill;                  // "Aktar"
    QPushButton* remove;                // "Sil"
    QPushButton* removeAll;             // "Tümünü Sil"
    QProgressBar* gauge;

private:
    MessageService& m_messages;
};

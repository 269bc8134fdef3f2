#pragma once

#include <QList>
#include <QString>

class TDmod;

// Holiday and leave kinds (TATIL): what a planned day off credits, to which payroll field,
// and how the timesheet combines it with the day's work (HTUR "1" to "4", "0" for none).
struct HolidayKind {
    qint64 code = 0;                           // KOD
    QString name;                              // AD, as typed
    int creditMinutes = 0;                     // HSURE
    QString payrollField;                      // the BORDRO name that gets HSBALAN
    int workDays = 0;                          // SSKSURE
    QString calculation = QStringLiteral("0"); // HTUR
};

enum class HolidayKindCheck { Ok, EmptyName, NameTaken, NoPayrollField };

// Every kind in the order the table gives them ("select * from tatil"), with the name of
// its payroll field (empty when the code names none).
QList<HolidayKind> holidayKinds(TDmod& dmod);

// One action each: the checks in order (name empty, name of another kind, no payroll
// field of that name), then the write when they pass.
HolidayKindCheck insertHolidayKind(TDmod& dmod, const HolidayKind& kind);
HolidayKindCheck updateHolidayKind(TDmod& dmod, qint64 code, const QString& currentName,
                                   const HolidayKind& kind);

// Deletes the kinds of that name (every kind). Plan days that named them keep their rows
// with code 0, a day without a holiday kind, so that a kind saved later under a reused
// code never takes them over.
void deleteHolidayKindsNamed(TDmod& dmod, const QString& name);
void deleteAllHolidayKinds(TDmod& dmod);

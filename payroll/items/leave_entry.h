#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

#include "attendance/records/person_choice.h"
#include "payroll/items/leave_times.h"

class TDmod;

// "Personel İzin Girişi": the persons to choose from and the leave rows written for the
// chosen persons and days.
namespace LeaveEntry {

// "Çalışma Bilgileri".
enum class Employment { All, Employed, Left };

// KIMLIK rows of the chosen organisation names (indexed by OrgUnit; an empty name is no
// choice, a name no row has matches nobody) and employment, by card number.
QList<PersonChoice::Person> persons(TDmod& dmod, const std::array<QString, 6>& names, Employment employment);

// The reasons of the list ("Mazaret"); the text typed is stored as it stands.
const QStringList& reasons();

struct Request {
    QStringList cards;
    LeaveTimes::Times times;
    QDate firstDay;
    QDate lastDay; // whole-day leave only
    bool paid = false;
    QString reason;
};

// The days of the leave: the first day alone for an hourly leave; for a whole-day leave
// every day from the first to the last, at least the first.
QList<QDate> days(const Request& request);

// One OZELIZIN row per chosen card and day, card by card, each under the largest SIRA plus
// one, all in one transaction; `step` after each card. Answers the rows written.
int InsertLeaveRows(TDmod& dmod, const Request& request, const std::function<void()>& step = {});

} // namespace LeaveEntry

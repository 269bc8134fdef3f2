#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "core/db/result_set.h"
#include "personnel/filters/sql_condition.h"

class TDmod;

// The leave records (OZELIZIN) of a date range with their person and the person's department,
// per person or per day, as the leave report prints them.
namespace LeaveReportQuery {

enum class Layout {
    PerPerson, // "Kişi Bazında": by card number, then day
    PerDay     // "Gün Bazında": by day, then card number
};

enum class Length {
    All,
    WholeDay, // "Tam Günlük İzinler": a whole-day duration text
    Hourly    // "Saatlik İzinler": none
};

enum class Pay {
    All,
    Paid,  // "Ücretli İzinler"
    Unpaid // "Ücretsiz İzinler"
};

struct Query {
    QDate from{}; // TARIH, both ends included
    QDate to{};
    SqlCondition persons{}; // the report filter's conditions on KIMLIK k
    Layout layout = Layout::PerPerson;
    Length length = Length::All;
    Pay pay = Pay::All;
    QString reason{}; // MAZERET; empty for every reason
};

// The reasons of the report's list after "Tümü".
const QStringList& reasons();

// The records the reason chooses: the leave entry stores "Raporu", the correction and the
// special cards "Raporlu", so either of the two finds both.
SqlCondition reasonCondition(const QString& reason, const QString& qualifier);

// AD, SOYAD, IGTARIH, AD1 (the department), TARIH, MAZERET, BASSAAT, BITSAAT, TIP, PKNO. A record
// whose person or department row is missing is not listed.
ResultSet rows(TDmod& dmod, const Query& query);

// "Kisisel_Izin" per person, "Izin_Genel" per day.
QString templateName(Layout layout);

} // namespace LeaveReportQuery

#pragma once

#include <QString>

#include "core/db/result_set.h"
#include "core/report/report_variables.h"
#include "personnel/register/person_periods.h"

class TDmod;

// The browser's six personal reports of the current person: their templates and the rows
// they print. The person's KIMLIK row and the units are joined so that rows without a
// match are kept with empty values.
namespace PersonalReports {

enum class Kind {
    Payroll,   // "Ayrıntılı Kişisel Bordro": the timesheet tab's range
    Card,      // "Personel Bilgi Formu"
    BlankCard, // "Personel Bilgi Formu (Boş)": no rows
    EntryExit, // "Giriş Çıkış Raporu": the entry/exit tab's range
    Leave,     // "İzin Bilgi Formu": the leave tab's range
    Extras     // "Kazanç ve Kesinti Raporu": the extra items tab's range
};

// Report/<name>.fr3
QString templateName(Kind kind);

// The person a report is for: the card number and its value (PS).
struct Person {
    QString cardNo;
    qint64 value = 0;
};

// frxDBDataset1 of the report; empty for the blank card.
ResultSet rows(TDmod& dmod, Kind kind, const Person& person, const PersonPeriods::DateRange& range);

// frxDBDataset2 of "Ayrıntılı Kişisel Bordro": for each day of the range and each payroll
// field with a time that day, TARIH, KAD (the field's short caption, its name when it has
// none) and SAAT (the time).
ResultSet payrollFieldRows(TDmod& dmod, const QString& cardNo, const PersonPeriods::DateRange& range);
// What a report of a tab's range prints above its rows: the days it covers, BASTAR and BITTAR,
// and the person's heading, read from his card so that it stands also over a range without
// rows: AD, SOYAD, BOLUMAD, GRUPAD, GOREVAD (the units' names), IGTARIH, ICTARIH, MAAS and
// NSUCRET. None for the cards, which print the card's row.
ReportVariables variables(TDmod& dmod, Kind kind, const Person& person,
                          const PersonPeriods::DateRange& range);

} // namespace PersonalReports

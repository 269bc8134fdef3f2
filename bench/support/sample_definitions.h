#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/transaction.h"
#include "masterdata/organisation/payroll_field.h"

// Definitions as an installation has them, for the benchmarks' databases.

// Eight payroll fields: normal work, overtime (kind "M", at the hourly wage plus 50 %), weekend
// and holiday work, two leaves, a night bonus (also "M") and a deduction ("B"); in their order.
inline QList<PayrollField> addPayrollFields(TDmod& dmod)
{
    const char* fields[][3] = {{"Normal Çalışma", "N.Ç.", "N"}, {"Fazla Mesai", "F.M.", "M"},
                               {"Hafta Tatili", "H.T.", "N"},   {"Genel Tatil", "G.T.", "N"},
                               {"Yıllık İzin", "Y.İzn", "N"},   {"Mazeretli İzin", "M.İzn", "N"},
                               {"Gece Zammı", "G.Z.", "M"},     {"Kesinti", "Kes.", "B"}};
    QList<PayrollField> out;
    for (const auto& [name, shortName, kind] : fields) {
        PayrollField f;
        f.name = QString::fromUtf8(name);
        f.shortName = QString::fromUtf8(shortName);
        f.kind = QString::fromLatin1(kind);
        f.area = f.kind == QLatin1String("M") ? 1 : 0;
        f.factor = f.kind == QLatin1String("M") ? 50 : 0;
        PayrollFields::insert(dmod, f);
        out.append(f);
    }
    return out;
}

// The working-hour tables 1 to 3. Day: 08:00-17:00 with tea and lunch, overtime after 17:00,
// the day from 06:00 to 06:00. Night: 22:00-06:00, the day from 12:00 to 12:00. Saturday:
// 08:00-13:00.
inline void addWorkingHourTables(Transaction& t)
{
    const QString table = QStringLiteral(
        "insert into PUANBILGI (KOD, AD, GDSAAT, GUNBIT, IGIRISS, GGTOL, EGTOL, DCIKISS, ECTOL, GCTOL, "
        "CSEBA1, BASLAMAS1, BITISS1, MINSURE1, MAKSURE1, CSEBA2, BASLAMAS2, BITISS2, MINSURE2, MAKSURE2, "
        "MAD1, MBAS1, MBIT1, MAD2, MBAS2, MBIT2, DEVAMSIZLIK, DEVCEZA, GECCEZA, EKSIKCEZA, ERCEZA, HESTUR, "
        "GUNKAY, SSKBA, SSKSURE) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QVariant none;
    Sql::execute(t, table, {1,    "Gündüz", 360, 1800, 480,  490,  450, 1020, 1010,  1050, 1,   480,
                            1020, 0,        600, 2,    1020, 1320, 30,  240,  "Çay", 600,  615, "Öğle",
                            720,  750,      510, 60,   50,   50,   50,  "0",  "0",   1,    450});
    Sql::execute(t, table, {2,    "Gece", 720, 2160, 1320, 1330, 1290, 1800, 1790,          1830, 1,    1320,
                            1800, 0,      600, 2,    1800, 2040, 30,   240,  "Gece Yemeği", 1560, 1590, none,
                            none, none,   450, 60,   50,   50,   50,   "0",  "0",           1,    420});
    Sql::execute(t, table, {3,    "Cumartesi", 360, 1800, 480, 490,  450, 780, 770,  800,  3,    480,
                            780,  0,           300, 2,    780, 1080, 30,  240, none, none, none, none,
                            none, none,        300, 30,   50,  50,   50,  "0", "0",  3,    240});
}

// The holiday kinds: 1 a public holiday, 2 the weekly rest day.
inline void addHolidayKinds(Transaction& t)
{
    Sql::execute(t, QStringLiteral("insert into TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) "
                                   "values (1, 'Genel Tatil', 510, 4, 0, '2')"));
    Sql::execute(t, QStringLiteral("insert into TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) "
                                   "values (2, 'Hafta Tatili', 510, 3, 0, '3')"));
}

#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "attendance/records/entry_exit_record.h"
#include "personnel/register/person_periods.h"

class TDmod;

// What the browser's tabs list for the current person over a tab's range, and the deletes
// of their buttons. Every delete removes exactly the rows it is given, in one action.
namespace PersonTabs {

using PersonPeriods::DateRange;

// "Giriş ve Çıkışlar": GIRCIK rows whose entry or exit date lies in the range.
using ::EntryExitRecord;
QList<EntryExitRecord> entryExitRecords(TDmod& dmod, const QString& cardNo, const DateRange& range);
// By the record's sequence and its entry date and minute (its exit's when it has no entry).
void deleteEntryExitRecord(TDmod& dmod, const EntryExitRecord& record);
void deleteEntryExitRecords(TDmod& dmod, const QList<EntryExitRecord>& records);

// "İzinler": OZELIZIN rows with their date in the range.
struct Leave {
    qint64 sequence = 0; // SIRA
    QDate date;          // TARIH
    QString start;       // BASSAAT
    QString end;         // BITSAAT
    QString duration;    // SURESAAT
    QString type;        // TIP
    QString reason;      // MAZERET
};
QList<Leave> leaves(TDmod& dmod, const QString& cardNo, const DateRange& range);
void deleteLeaves(TDmod& dmod, const QString& cardNo, const QList<qint64>& sequences);

// "Kazanç ve Kesintiler": EXUCRET rows of the card number's value with their ISTAR in the
// range, each with its kind's name (empty when the kind is gone).
struct ExtraItem {
    qint64 id = 0;     // EXUCRETID
    qint64 kindId = 0; // EXTURID
    QString kindName;  // EXTUR.AD
    QDate date;        // ISTAR
    QDate payDate;     // VERTAR
    double amount = 0; // MIKTAR
    QString note;      // ACIKLAMA
};
QList<ExtraItem> extraItems(TDmod& dmod, qint64 cardValue, const DateRange& range);
void deleteExtraItems(TDmod& dmod, const QList<qint64>& ids);

// "Puantaj Bilgileri": PUANTAJ rows with their date in the range; the times of each payroll
// field (BORDRO, by KOD) and of the eight absence and penalty columns.
struct TimesheetField {
    qint64 code = 0;   // KOD: the column SAAT<code>
    QString shortName; // KAD, the column's title
};
struct TimesheetDay {
    QDate date;               // TARIH
    QStringList fieldTimes;   // SAAT<k>, one per field
    QStringList absenceTimes; // DEVAMSIZLIKS, GECS, EKSIKS, ERKENS, DEVCEZAS, GECCEZAS, EKCEZAS, ERCEZAS
    QString sskDays;          // SSKD
};
struct Timesheet {
    QList<TimesheetField> fields;
    QList<TimesheetDay> days;
};
// The payroll fields alone: the columns of the tab.
QList<TimesheetField> timesheetFields(TDmod& dmod);
Timesheet timesheet(TDmod& dmod, const QString& cardNo, const DateRange& range);
// The titles of the eight absence and penalty columns: "Dvms.", "Geç K.", ...
const QStringList& absenceTitles();

// The audit texts and questions of the entry/exit deletes.
QString entryExitDeleteQuestion(const QString& name, const QString& surname);
QString entryExitDeleteAuditText(const EntryExitRecord& record);
QString entryExitsDeleteQuestion(const QString& name, const QString& surname, const DateRange& range);
QString entryExitsDeleteAuditText(const DateRange& range);

} // namespace PersonTabs

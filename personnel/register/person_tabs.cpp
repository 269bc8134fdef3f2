/*
 * Reads the rows behind a person's tabs (entries and exits, leaves, extra items, timesheet) for a
 * date range, deletes chosen rows, and words the questions and audit texts of the entry and exit
 * deletes. Each reader turns a result set into plain structs, which carry the keys that the
 * matching delete takes back. Each delete call runs its statements inside a single runAction.
 * Asking the question and writing the audit text are left to the caller, as the delete functions
 * do neither.
 */
#include "personnel/register/person_tabs.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"
#include "core/db/statement.h"
#include "core/platform/turkish_format.h"

namespace PersonTabs {

namespace {

// Keeps null apart from 0. The delete of an entry or exit compares the minute, and a null read as
// 0 would no longer find its row.
std::optional<int> optionalInt(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
}

QDate dateOf(const QVariant& v)
{
    return v.isNull() ? QDate() : v.toDate();
}

// Runs the statement once for every key, in one action.
void deleteEach(TDmod& dmod, const QString& sql, const QList<QVariantList>& keys)
{
    // With nothing to delete no action is started.
    if (keys.isEmpty())
        return;
    dmod.runAction([&](Transaction& t) {
        // One statement serves all keys and is bound anew for each, so the values of a key must
        // stand in the order of the placeholders in the SQL.
        Statement remove(t, sql);
        for (const QVariantList& key : keys) {
            remove.bindAll(key);
            remove.execute();
        }
    });
}

// The order must stay that of absenceTitles(), since times and titles are matched by position
// alone: index 1 is GECS here and "Geç K." there.
const QStringList kAbsenceColumns{QStringLiteral("DEVAMSIZLIKS"), QStringLiteral("GECS"),
                                  QStringLiteral("EKSIKS"),       QStringLiteral("ERKENS"),
                                  QStringLiteral("DEVCEZAS"),     QStringLiteral("GECCEZAS"),
                                  QStringLiteral("EKCEZAS"),      QStringLiteral("ERCEZAS")};

} // namespace

// A row counts when either of its dates is in the range. A shift entered on 31 March and left on 1
// April is therefore listed for March and for April, and a row with only an exit is found by that
// exit.
QList<EntryExitRecord> entryExitRecords(TDmod& dmod, const QString& cardNo, const DateRange& range)
{
    // The range is bound twice, once for each date column. The reads below go by position, so the
    // select list and the indexes must change together.
    const ResultSet rows = dmod.read(
        QStringLiteral(
            "select SIRA, PKNO, GTARIH, GSAAT, GDAKIKA, GTUR, TUS1, CTARIH, CSAAT, CDAKIKA, CTUR, TUS2 "
            "from GIRCIK where PKNO = ? and (GTARIH between ? and ? or CTARIH between ? and ?) "
            "order by GTARIH, GDAKIKA, CTARIH, CDAKIKA"),
        {cardNo, range.from, range.to, range.from, range.to});
    QList<EntryExitRecord> records;
    records.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        EntryExitRecord e;
        e.sequence = rows.value(r, 0).toLongLong();
        e.cardNo = rows.value(r, 1).toString();
        e.entryDate = dateOf(rows.value(r, 2));
        e.entryTime = rows.value(r, 3).toString();
        e.entryMinute = optionalInt(rows.value(r, 4));
        e.entryKind = rows.value(r, 5).toString();
        e.entryKey = rows.value(r, 6).toString();
        e.exitDate = dateOf(rows.value(r, 7));
        e.exitTime = rows.value(r, 8).toString();
        e.exitMinute = optionalInt(rows.value(r, 9));
        e.exitKind = rows.value(r, 10).toString();
        e.exitKey = rows.value(r, 11).toString();
        records.append(e);
    }
    return records;
}

namespace {

// The key of a record as its delete finds it.
QVariantList recordKey(const EntryExitRecord& e)
{
    // Chooses entry or exit by the same test as deleteRecords, which picks the statement the key
    // is bound to; the two tests must not drift apart. A missing minute is passed on as a null
    // value.
    if (e.entryDate.isValid())
        return {e.cardNo, e.sequence, e.entryDate, e.entryMinute ? QVariant(*e.entryMinute) : QVariant()};
    return {e.cardNo, e.sequence, e.exitDate, e.exitMinute ? QVariant(*e.exitMinute) : QVariant()};
}

void deleteRecords(TDmod& dmod, const QList<EntryExitRecord>& records)
{
    // A record without an entry is found by its exit; a missing minute matches a null one.
    QList<QVariantList> byEntry;
    QList<QVariantList> byExit;
    // The split is needed because "date = ?" is never true for a null date, so a record without an
    // entry could not be deleted through GTARIH.
    for (const EntryExitRecord& e : records)
        (e.entryDate.isValid() ? byEntry : byExit).append(recordKey(e));
    // Both groups are deleted within one action, so entry and exit records of the same call are
    // not handled separately.
    dmod.runAction([&](Transaction& t) {
        const auto run = [&t](const QString& date, const QString& minute, const QList<QVariantList>& keys) {
            if (keys.isEmpty())
                return;
            // Only the two column names, constants from the calls below, are put into the text;
            // all values are bound. "is not distinct from" treats null as equal to null, where "="
            // would skip a record without a minute.
            Statement remove(t,
                             QStringLiteral("delete from GIRCIK where PKNO = ? and SIRA = ? and %1 = ? and "
                                            "%2 is not distinct from ?")
                                 .arg(date, minute));
            for (const QVariantList& key : keys) {
                remove.bindAll(key);
                remove.execute();
            }
        };
        run(QStringLiteral("GTARIH"), QStringLiteral("GDAKIKA"), byEntry);
        run(QStringLiteral("CTARIH"), QStringLiteral("CDAKIKA"), byExit);
    });
}

} // namespace

void deleteEntryExitRecord(TDmod& dmod, const EntryExitRecord& record)
{
    deleteRecords(dmod, {record});
}

void deleteEntryExitRecords(TDmod& dmod, const QList<EntryExitRecord>& records)
{
    deleteRecords(dmod, records);
}

// Both ends of the range are included, and leaves of the same day follow each other by SIRA.
QList<Leave> leaves(TDmod& dmod, const QString& cardNo, const DateRange& range)
{
    const ResultSet rows =
        dmod.read(QStringLiteral("select SIRA, TARIH, BASSAAT, BITSAAT, SURESAAT, TIP, MAZERET "
                                 "from OZELIZIN where PKNO = ? and TARIH between ? and ? "
                                 "order by TARIH, SIRA"),
                  {cardNo, range.from, range.to});
    QList<Leave> out;
    out.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        out.append({rows.value(r, 0).toLongLong(), dateOf(rows.value(r, 1)), rows.value(r, 2).toString(),
                    rows.value(r, 3).toString(), rows.value(r, 4).toString(), rows.value(r, 5).toString(),
                    rows.value(r, 6).toString()});
    }
    return out;
}

// Each sequence is paired with the card number, so a row is deleted only if it belongs to this
// card. A sequence given twice simply finds nothing the second time.
void deleteLeaves(TDmod& dmod, const QString& cardNo, const QList<qint64>& sequences)
{
    QList<QVariantList> keys;
    for (qint64 sequence : sequences)
        keys.append({cardNo, sequence});
    deleteEach(dmod, QStringLiteral("delete from OZELIZIN where PKNO = ? and SIRA = ?"), keys);
}

// Takes the card number's value, not its text, because EXUCRET refers to the person by PERID. The
// range is tested on ISTAR, so an item with VERTAR outside it is still listed. The left join keeps
// items whose kind no longer exists, with an empty kind name.
QList<ExtraItem> extraItems(TDmod& dmod, qint64 cardValue, const DateRange& range)
{
    const ResultSet rows = dmod.read(
        QStringLiteral(
            "select x.EXUCRETID, x.EXTURID, t.AD, x.ISTAR, x.VERTAR, x.MIKTAR, x.ACIKLAMA "
            "from EXUCRET x left join EXTUR t on t.EXTURID = x.EXTURID "
            "where x.PERID = ? and x.ISTAR between ? and ? order by x.EXTURID, x.ISTAR, x.EXUCRETID"),
        {cardValue, range.from, range.to});
    QList<ExtraItem> items;
    items.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        items.append({rows.value(r, 0).toLongLong(), rows.value(r, 1).toLongLong(),
                      rows.value(r, 2).toString(), dateOf(rows.value(r, 3)), dateOf(rows.value(r, 4)),
                      rows.value(r, 5).toDouble(), rows.value(r, 6).toString()});
    }
    return items;
}

// The id alone is the key here, without a check on the person.
void deleteExtraItems(TDmod& dmod, const QList<qint64>& ids)
{
    QList<QVariantList> keys;
    for (qint64 id : ids)
        keys.append(QVariantList{id});
    deleteEach(dmod, QStringLiteral("delete from EXUCRET where EXUCRETID = ?"), keys);
}

// The order by KOD sets the order of the columns, and timesheet() builds its field times in the
// same order.
QList<TimesheetField> timesheetFields(TDmod& dmod)
{
    const ResultSet rows = dmod.read(QStringLiteral("select KOD, KAD from BORDRO order by KOD"));
    QList<TimesheetField> fields;
    fields.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        fields.append({rows.value(r, 0).toLongLong(), rows.value(r, 1).toString()});
    return fields;
}

Timesheet timesheet(TDmod& dmod, const QString& cardNo, const DateRange& range)
{
    Timesheet sheet;
    sheet.fields = timesheetFields(dmod);
    // All columns are read because the set of SAAT columns depends on the rows of BORDRO; the ones
    // needed are then looked up by name.
    const ResultSet rows = dmod.read(
        QStringLiteral("select * from PUANTAJ where PKNO = ? and TARIH between ? and ? order by TARIH"),
        {cardNo, range.from, range.to});
    // Column positions are found once, before the rows are walked. With codes 1 and 3 the list
    // holds the positions of SAAT1 and SAAT3, so fieldTimes[1] of a day belongs to fields[1], code
    // 3.
    QList<int> fieldColumns;
    for (const TimesheetField& f : sheet.fields)
        fieldColumns << rows.column(SqlName::withCode(QStringLiteral("SAAT"), f.code));
    QList<int> absenceColumns;
    for (const QString& column : kAbsenceColumns)
        absenceColumns << rows.column(column);
    const int date = rows.column(QStringLiteral("TARIH"));
    const int ssk = rows.column(QStringLiteral("SSKD"));
    // Only days with a PUANTAJ row appear; gaps in the range are not filled in.
    for (int r = 0; r < rows.rowCount(); ++r) {
        TimesheetDay day;
        day.date = dateOf(rows.value(r, date));
        for (int c : fieldColumns)
            day.fieldTimes << rows.value(r, c).toString();
        for (int c : absenceColumns)
            day.absenceTimes << rows.value(r, c).toString();
        day.sskDays = rows.value(r, ssk).toString();
        sheet.days.append(day);
    }
    return sheet;
}

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const QStringList& absenceTitles()
{
    static const QStringList titles{QStringLiteral("Dvms."),  QStringLiteral("Geç K."),
                                    QStringLiteral("Eksik"),  QStringLiteral("Erken"),
                                    QStringLiteral("D.Cez."), QStringLiteral("Gec. C."),
                                    QStringLiteral("Eks.C."), QStringLiteral("Er.Cez.")};
    return titles;
}

QString entryExitDeleteQuestion(const QString& name, const QString& surname)
{
    return name + u' ' + surname +
           QStringLiteral(
               " İsimli personelin seçili güne ait giriş-çıkışını silmek istediğinizden emin misiniz ?");
}

// Names the card and the date that the record itself reports through date(), so the text can still
// be built from the struct after the row is gone.
QString entryExitDeleteAuditText(const EntryExitRecord& record)
{
    return QStringLiteral("Giriş Çıkış Silme. Kart No : ") + record.cardNo + QStringLiteral(" Tarih : ") +
           TurkishFormat::shortDate(record.date());
}

// Pass the same range the list was read with, as the question names only these dates and not the
// number of records.
QString entryExitsDeleteQuestion(const QString& name, const QString& surname, const DateRange& range)
{
    return QStringLiteral("\" ") + name + u' ' + surname + QStringLiteral(" \" İsimli personelin \" ") +
           TurkishFormat::shortDate(range.from) + QStringLiteral(" - ") + TurkishFormat::shortDate(range.to) +
           QStringLiteral(
               " \"\n tarihleri arasındaki giriş-çıkışlarını silmek istediğinizden emin misiniz ?");
}

QString entryExitsDeleteAuditText(const DateRange& range)
{
    return QStringLiteral("Listedeki Giriş Çıkışlar Silindi. Başlangıç Tarihi : ") +
           TurkishFormat::shortDate(range.from) + QStringLiteral("Bitiş Tarihi : ") +
           TurkishFormat::shortDate(range.to);
}

} // namespace PersonTabs

/*
 * Reads working-hour tables and writes them as database rows, answering the caller with a check
 * result or a list of uses. A write runs its checks and its statements in one lambda under
 * runInTimesheetTransaction, so what was checked and what is written belong to the same
 * transaction. The lambda's return value becomes the function's result, and a refusal returns
 * before the row is touched.
 */
#include "masterdata/worktime/working_hour_store.h"

#include "core/data/data_module.h"
#include "core/data/timesheet_transaction.h"
#include "core/db/result_set.h"
#include "masterdata/organisation/payroll_field.h"

namespace {

// The name verdict outranks the times, so an entry that fails both is answered with the name's
// refusal.
WorkingHourCheck checkOf(NameCheck name, const WorkingHourEntry& entry)
{
    if (name == NameCheck::Empty)
        return WorkingHourCheck::EmptyName;
    if (name == NameCheck::Taken)
        return WorkingHourCheck::NameTaken;
    return checkEntryTimes(entry);
}

// KOD is added here because columnValues leaves it out: insert passes a new key, change the
// existing one.
ColumnValues rowOf(qint64 code, const WorkingHourTable& table)
{
    ColumnValues row{{QStringLiteral("KOD"), code}};
    row += table.columnValues();
    return row;
}

WorkingHourTable tableOf(Transaction& t, const WorkingHourEntry& entry)
{
    return workingHourTableOf(entry, [&](const QString& name) { return PayrollFieldCodeOfName(t, name); });
}

} // namespace

namespace WorkingHourTables {

// remove and removeAll look up uses through this list alone, so a further table that stores a
// working-hour code must be added here to block deletion.
const QList<DefinitionUse>& uses()
{
    static const QList<DefinitionUse> list{
        {"PLANA", "MTKOD", QStringLiteral("Yıllık çalışma planı")},
        {"PERPLANMES", "MESAIKOD", QStringLiteral("Kişisel çalışma planı")}};
    return list;
}

QList<WorkingHourTable> list(TDmod& dmod)
{
    const ResultSet rows = dmod.read(Definitions::listStatement(kTable, QStringLiteral("KOD")));
    QList<WorkingHourTable> tables;
    for (int r = 0; r < rows.rowCount(); ++r)
        tables.append(WorkingHourTable::fromRow(rows, r));
    return tables;
}

QStringList payrollFieldNames(TDmod& dmod)
{
    const ResultSet rows = dmod.read(QStringLiteral("select KOD, AD from BORDRO"));
    QStringList names;
    for (int r = 0; r < rows.rowCount(); ++r)
        names << rows.value(r, QStringLiteral("AD")).toString();
    return names;
}

WorkingHourCheck insert(TDmod& dmod, const WorkingHourEntry& entry)
{
    return runInTimesheetTransaction(dmod, [&](Transaction& t) {
        const WorkingHourCheck check = checkOf(Definitions::checkNewName(t, kTable, entry.name), entry);
        // The next key is drawn after the checks pass, so a refused entry does not ask for one.
        if (check == WorkingHourCheck::Ok)
            Definitions::insertRow(t, kTable.table,
                                   rowOf(NextKeyValue(t, kTable.table, kTable.key), tableOf(t, entry)));
        return check;
    });
}

WorkingHourCheck change(TDmod& dmod, qint64 code, const QString& currentName, const WorkingHourEntry& entry)
{
    return runInTimesheetTransaction(dmod, [&](Transaction& t) {
        const WorkingHourCheck check =
            checkOf(Definitions::checkChangedName(t, kTable, entry.name, currentName), entry);
        if (check == WorkingHourCheck::Ok) {
            // The old row goes first because the new one carries the same KOD; in the other order
            // the delete by code would hit the new row as well.
            Definitions::deleteRow(t, kTable, code);
            Definitions::insertRow(t, kTable.table, rowOf(code, tableOf(t, entry)));
        }
        return check;
    });
}

QStringList remove(TDmod& dmod, qint64 code)
{
    return runInTimesheetTransaction(dmod, [&](Transaction& t) {
        QStringList found = Definitions::usesOf(t, uses(), code);
        // An empty list tells the caller that the row was deleted.
        if (found.isEmpty())
            Definitions::deleteRow(t, kTable, code);
        return found;
    });
}

QStringList removeAll(TDmod& dmod)
{
    return runInTimesheetTransaction(dmod, [&](Transaction& t) {
        // One table in use is enough to keep the whole set; there is no partial delete.
        QStringList found = Definitions::usesOfAny(t, uses(), kTable);
        if (found.isEmpty())
            Definitions::deleteAllRows(t, kTable);
        return found;
    });
}

WorkingHourEntry entryOfTable(TDmod& dmod, const WorkingHourTable& table)
{
    return dmod.runAction(
        [&](Transaction& t) {
            return entryOf(table, [&](qint64 code) { return PayrollFieldNameOfCode(t, code); });
        },
        TransactionOptions::readOnly());
}

} // namespace WorkingHourTables

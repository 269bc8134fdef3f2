/*
 * Stores the kinds of extra earnings and deductions in EXTUR and keeps one run-time column in step
 * with each row. Reading turns a row into an ExtraKind; the insert has its own statement because
 * it needs the new id back to name the column. Insert and remove therefore touch both the row and
 * its column, while change leaves the column alone, since its name depends on the id only.
 */
#include "masterdata/organisation/extra_kind.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"
#include "masterdata/organisation/run_time_columns.h"

namespace {

QString sign(const ExtraKind& kind)
{
    return kind.deduction ? QStringLiteral("-") : QStringLiteral("+");
}

// ALAN means nothing; -1 as it always was.
ColumnValues valuesOf(const ExtraKind& kind)
{
    return {
        {QStringLiteral("AD"), kind.name}, {QStringLiteral("TUR"), sign(kind)}, {QStringLiteral("ALAN"), -1}};
}

} // namespace

ExtraKind ExtraKind::fromRow(const ResultSet& rows, int row)
{
    ExtraKind k;
    k.id = rows.value(row, QStringLiteral("EXTURID")).toLongLong();
    k.name = rows.value(row, QStringLiteral("AD")).toString();
    // Anything but "-" reads as an earning, an empty or null TUR included.
    k.deduction = rows.value(row, QStringLiteral("TUR")).toString() == QLatin1String("-");
    return k;
}

namespace ExtraKinds {

QString columnName(qint64 id)
{
    return SqlName::withCode(QStringLiteral("EX"), id);
}

QList<ExtraKind> list(TDmod& dmod)
{
    const ResultSet rows = dmod.read(Definitions::listStatement(kTable, QStringLiteral("EXTURID")));
    QList<ExtraKind> kinds;
    for (int r = 0; r < rows.rowCount(); ++r)
        kinds.append(ExtraKind::fromRow(rows, r));
    return kinds;
}

NameCheck insert(TDmod& dmod, ExtraKind& kind)
{
    qint64 id = 0;
    // Kept outside the action so that the catch below knows which columns to take back.
    QList<RunTimeColumn> added;
    try {
        const NameCheck check = dmod.runAction([&](Transaction& t) {
            const NameCheck c = Definitions::checkNewName(t, kTable, kind.name);
            if (c != NameCheck::Ok)
                return c;
            const QVariantList row = Sql::execute(
                t, QStringLiteral("insert into EXTUR (AD, TUR, ALAN) values (?, ?, -1) returning EXTURID"),
                {kind.name, sign(kind)});
            id = row.value(0).toLongLong();
            // The column is committed before the row, so the kind never exists without it.
            added = RunTimeColumns::add(dmod, RunTimeColumns::ofExtraKind(id));
            return c;
        });
        if (check == NameCheck::Ok)
            kind.id = id;
        return check;
    } catch (...) {
        // When the failure came before any column was added, the list is empty and there is
        // nothing to drop. An error of the drop itself is swallowed, so the caller gets the first
        // error.
        if (!added.isEmpty()) {
            try {
                RunTimeColumns::drop(dmod, added);
            } catch (...) {
            }
        }
        throw;
    }
}

NameCheck change(TDmod& dmod, qint64 id, const QString& currentName, const ExtraKind& kind)
{
    return Definitions::updateNamed(dmod, kTable, id, currentName, kind.name, valuesOf(kind));
}

void remove(TDmod& dmod, qint64 id)
{
    RunTimeColumns::deleteWithColumns(dmod, RunTimeColumns::ofExtraKind(id), [&](Transaction& t) {
        // The items that name the kind go first, in the same transaction as the kind itself.
        Sql::execute(t, QStringLiteral("delete from EXUCRET where EXTURID = ?"), {id});
        Definitions::deleteRow(t, kTable, id);
        return true;
    });
}

} // namespace ExtraKinds

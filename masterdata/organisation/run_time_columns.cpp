/*
 * Adds and drops, at run time, the table columns that belong to one payroll field or one extra
 * kind. ofPayrollField and ofExtraKind turn a code into a column list, which a caller hands to
 * add, drop or deleteWithColumns. add looks at the tables in a read-only action and then runs
 * statements for the missing columns, while drop and deleteWithColumns check and drop inside one
 * schema action through dropIn. Names go through SqlName::identifier before they enter the
 * statement text, as a name cannot be a statement parameter.
 */
#include "masterdata/organisation/run_time_columns.h"

#include <QStringList>

#include "core/data/data_module.h"
#include "core/db/database.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"

namespace {

// Which of the columns the tables have now, as committed.
QList<bool> present(TDmod& dmod, const QList<RunTimeColumn>& columns)
{
    return dmod.runAction(
        [&](Transaction& t) {
            // One flag per column, in the order of the list: add matches the flags to the columns
            // by index.
            QList<bool> out;
            for (const RunTimeColumn& c : columns)
                out << columnExists(t, c.table, c.column);
            return out;
        },
        TransactionOptions::readOnly());
}

// Drops those of the columns the tables have, inside the transaction.
void dropIn(Transaction& transaction, const QList<RunTimeColumn>& columns)
{
    // Testing each column lets a half-dropped list go through: with two of six columns left, two
    // statements run and the other four are skipped.
    for (const RunTimeColumn& c : columns)
        if (columnExists(transaction, c.table, c.column))
            Sql::execute(transaction, QStringLiteral("alter table %1 drop %2")
                                          .arg(SqlName::identifier(c.table), SqlName::identifier(c.column)));
}

} // namespace

namespace RunTimeColumns {

QList<RunTimeColumn> ofPayrollField(qint64 code)
{
    // The two widths are not interchangeable: PUANTAJ.SAAT takes five characters, UCRETLER.Saat
    // seven.
    const QString text5 = QStringLiteral("varchar(5) character set WIN1254");
    const QString text7 = QStringLiteral("varchar(7) character set WIN1254");
    const QString dbl = QStringLiteral("double precision");
    return {{QStringLiteral("PUANTAJ"), SqlName::withCode(QStringLiteral("SAAT"), code), text5},
            {QStringLiteral("PUANTAJ"), SqlName::withCode(QStringLiteral("DAKIKA"), code),
             QStringLiteral("integer")},
            {QStringLiteral("UCRETLER"), SqlName::withCode(QStringLiteral("Saat"), code), text7},
            {QStringLiteral("UCRETLER"), SqlName::withCode(QStringLiteral("Gun"), code), dbl},
            {QStringLiteral("UCRETLER"), SqlName::withCode(QStringLiteral("Ucret"), code), dbl},
            {QStringLiteral("PUANTAJ"), SqlName::withCode(QStringLiteral("GUN"), code),
             QStringLiteral("smallint")}};
}

QList<RunTimeColumn> ofExtraKind(qint64 id)
{
    return {{QStringLiteral("UCRETLER"), SqlName::withCode(QStringLiteral("EX"), id),
             QStringLiteral("double precision")}};
}

QList<RunTimeColumn> add(TDmod& dmod, const QList<RunTimeColumn>& columns)
{
    const QList<bool> there = present(dmod, columns);
    QList<RunTimeColumn> added;
    QStringList statements;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (there[i])
            continue;
        const RunTimeColumn& c = columns[i];
        statements << QStringLiteral("alter table %1 add %2 %3")
                          .arg(SqlName::identifier(c.table), SqlName::identifier(c.column), c.type);
        added << c;
    }
    // With nothing missing no schema action is started, and the answer is an empty list.
    if (!statements.isEmpty())
        dmod.runSchemaChanges(statements);
    return added;
}

void drop(TDmod& dmod, const QList<RunTimeColumn>& columns)
{
    dmod.runSchemaAction([&](Transaction& t) { dropIn(t, columns); });
}

void deleteWithColumns(TDmod& dmod, const QList<RunTimeColumn>& columns,
                       const std::function<bool(Transaction&)>& deleteOwner)
{
    // The drops go into the transaction of the row's delete: a refusal, of the commit too,
    // keeps the columns with every value stored in them.
    dmod.runSchemaAction([&](Transaction& t) {
        if (deleteOwner(t))
            dropIn(t, columns);
    });
}

} // namespace RunTimeColumns

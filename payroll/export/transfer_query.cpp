/*
 * Builds and runs the SQL that delivers the export's rows. joinedColumns() reads the tables'
 * columns from the database catalogue and gives each a unique name; open() resolves the chosen
 * fields against that list and selects just those. rowCount() shares the join, filter and
 * parameters with open(), so both cover the same rows.
 */
#include "payroll/export/transfer_query.h"

#include <QStringList>

#include "core/db/result_set.h"
#include "core/db/sql_name.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"

namespace TransferQuery {

namespace {

// The conditions on ucretler stand in the where clause, so a row whose left join found no wage
// record has nulls there and drops out. The four markers are, in order, the timesheet range and
// the wage period.
const QString kJoin = QStringLiteral(" from puantaj "
                                     "left join kimlik on kimlik.pkno = puantaj.pkno "
                                     "left join ucretler on ucretler.pkno = puantaj.pkno "
                                     "where puantaj.tarih >= ? and puantaj.tarih <= ? "
                                     "and ucretler.bastar = ? and ucretler.bittar = ?");

// The columns of a table in their order; the person's without binary data (blob type 261).
QStringList tableColumns(Transaction& transaction, const QString& table, bool withBlobs)
{
    // The catalogue pads names with blanks, hence the trim. Ordering by field position keeps the
    // numbering of repeated names in step with the table's own column order.
    const ResultSet names = Sql::query(
        transaction,
        QStringLiteral("select trim(rf.rdb$field_name), f.rdb$field_type from rdb$relation_fields rf "
                       "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                       "where rf.rdb$relation_name = ? order by rf.rdb$field_position"),
        {table});
    QStringList columns;
    for (int r = 0; r < names.rowCount(); ++r) {
        if (withBlobs || names.value(r, 1).toInt() != 261)
            columns << SqlName::identifier(names.value(r, 0).toString());
    }
    return columns;
}

// The values follow the markers in the SQL text: the range for puantaj, the same range for the
// wage row, then those of the person filter, whose clause is appended last. A filter with two
// values makes six parameters.
QVariantList parameters(const Query& query)
{
    return QVariantList{query.from, query.to, query.from, query.to} + query.persons.values;
}

} // namespace

// Each case puts its own sort key in front of the shared tail of card, date and entry time.
QString orderClause(Order order)
{
    // The card breaks ties, so two persons of the same name or hire day never interleave;
    // the entry time orders the rows of a day split between departments.
    const QString person = QStringLiteral("puantaj.pkno,puantaj.tarih,puantaj.giris");
    switch (order) {
    case Order::CardNo:
        return QStringLiteral(" order by kimlik.pkno,") + person;
    case Order::NameSurname:
        return QStringLiteral(" order by %1,%2,")
                   .arg(SqlName::nameOrder(QStringLiteral("kimlik.AD")),
                        SqlName::nameOrder(QStringLiteral("kimlik.SOYAD"))) +
               person;
    case Order::SurnameName:
        return QStringLiteral(" order by %1,%2,")
                   .arg(SqlName::nameOrder(QStringLiteral("kimlik.SOYAD")),
                        SqlName::nameOrder(QStringLiteral("kimlik.AD"))) +
               person;
    case Order::HireDate:
        return QStringLiteral(" order by kimlik.igtarih,") + person;
    }
    // Reached only by a value outside the enum; the query would then have no ordering.
    return {};
}

// Collects names and sources as two lists with equal positions, so that only the names are
// renumbered and each source still points to the real column.
QList<JoinedColumn> joinedColumns(Transaction& transaction)
{
    QStringList names;
    QStringList sources;
    for (const auto& [table, withBlobs] :
         {std::pair{QStringLiteral("PUANTAJ"), true}, std::pair{QStringLiteral("KIMLIK"), false},
          std::pair{QStringLiteral("UCRETLER"), true}}) {
        for (const QString& column : tableColumns(transaction, table, withBlobs)) {
            names << column;
            sources << table.toLower() + u'.' + column;
        }
    }
    // Has to see the names of all three tables at once. CALSURSAAT occurs in PUANTAJ and again in
    // UCRETLER, so the latter becomes CALSURSAAT1 while its source stays ucretler.CALSURSAAT.
    names = numberRepeatedNames(names);
    QList<JoinedColumn> joined;
    for (qsizetype i = 0; i < names.size(); ++i)
        joined.append({names[i], sources[i]});
    return joined;
}

// Resolves the fields, builds the select list and returns the executed statement. The transaction
// must stay open while the caller fetches.
Statement open(Transaction& transaction, const Query& query, const QStringList& fields)
{
    const QList<JoinedColumn> joined = joinedColumns(transaction);
    QStringList names;
    for (const JoinedColumn& column : joined)
        names << column.name;
    // The lookup of a result: a name the joined row does not have is an error.
    const ResultSet lookup(names, {});
    // PKNO and TARIH are put in first because the code that groups the rows needs them even if
    // nobody chose them. Repeats are skipped: PKNO, AD, AD gives PKNO, TARIH, AD.
    QStringList wanted{QStringLiteral("PKNO"), QStringLiteral("TARIH")};
    for (const QString& field : fields) {
        const QString name = joined[lookup.column(field)].name;
        if (!wanted.contains(name))
            wanted << name;
    }
    QStringList selected;
    for (const QString& name : wanted) {
        // The alias gives the result column its joined-row name; otherwise CALSURSAAT and
        // CALSURSAAT1 would both come back as CALSURSAAT.
        const JoinedColumn& column = joined[lookup.column(name)];
        selected << column.source + QStringLiteral(" as ") + column.name;
    }
    const QString sql = QStringLiteral("select ") + selected.join(QStringLiteral(", ")) + kJoin +
                        query.persons.andClause() + orderClause(query.order);
    Statement rows(transaction, sql);
    rows.bindAll(parameters(query));
    rows.execute();
    return rows;
}

// Leaves out the ordering, which does not affect a count.
int rowCount(Transaction& transaction, const Query& query)
{
    return int(Sql::scalar(transaction, QStringLiteral("select count(*)") + kJoin + query.persons.andClause(),
                           parameters(query))
                   .toLongLong());
}

} // namespace TransferQuery

/*
 * Keeps the choice of penalty payroll fields as a single GCEZA row of BORDRO codes. Loading turns
 * the codes into names for display, and saving turns names back into codes and replaces the row.
 */
#include "masterdata/payrules/penalty_fields.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "masterdata/kit/definition_table.h"

namespace {
const CodeTable kTable{QStringLiteral("GCEZA")};
const CodeTable kPayrollFields{QStringLiteral("BORDRO")};
} // namespace

PenaltyFields loadPenaltyFields(Transaction& t)
{
    // The values are read by position, so the select list must keep the member order of
    // PenaltyFields.
    const ResultSet rows =
        Sql::query(t, QStringLiteral("select first 1 KESAL1, KESAL2, KESAL3, DEVKESAL, EKAL from GCEZA"));
    if (rows.isEmpty())
        return {};
    return {rows.value(0, 0).toLongLong(), rows.value(0, 1).toLongLong(), rows.value(0, 2).toLongLong(),
            rows.value(0, 3).toLongLong(), rows.value(0, 4).toLongLong()};
}

PenaltyFieldNames loadPenaltyFieldNames(TDmod& dmod)
{
    return dmod.runAction(
        [&](Transaction& t) {
            // The codes and their names are read in the same read-only transaction.
            const PenaltyFields codes = loadPenaltyFields(t);
            auto name = [&](qint64 code) { return Definitions::nameOfCode(t, kPayrollFields, code); };
            return PenaltyFieldNames{name(codes.cut1), name(codes.cut2), name(codes.cut3),
                                     name(codes.absenceCut), name(codes.addTo)};
        },
        TransactionOptions::readOnly());
}

void savePenaltyFields(TDmod& dmod, const PenaltyFieldNames& names)
{
    dmod.runAction([&](Transaction& t) {
        // The delete must come first: after the insert it would remove the new row too. It also
        // keeps the table at one row, which the "first 1" read without an order relies on.
        Definitions::deleteAllRows(t, kTable);
        auto code = [&](const QString& name) { return Definitions::codeOfName(t, kPayrollFields, name); };
        Definitions::insertRow(t, kTable.table,
                               {{QStringLiteral("KESAL1"), code(names.cut1)},
                                {QStringLiteral("KESAL2"), code(names.cut2)},
                                {QStringLiteral("KESAL3"), code(names.cut3)},
                                {QStringLiteral("DEVKESAL"), code(names.absenceCut)},
                                {QStringLiteral("EKAL"), code(names.addTo)}});
    });
}

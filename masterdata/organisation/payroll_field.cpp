/*
 * Reads and writes payroll fields in BORDRO and keeps the run-time columns of each field in step
 * with its row. Inserting takes three steps: check the name and pick a code, add the columns, then
 * store the row, with a clean-up if the last step fails. Removing first looks for rows elsewhere
 * that name the field and stops if there are any. The two free functions at the end translate
 * between a field's code and its name inside a caller's transaction.
 */
#include "masterdata/organisation/payroll_field.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "masterdata/organisation/run_time_columns.h"

PayrollField PayrollField::fromRow(const ResultSet& rows, int row)
{
    PayrollField f;
    f.code = rows.value(row, QStringLiteral("KOD")).toLongLong();
    f.name = rows.value(row, QStringLiteral("AD")).toString();
    f.shortName = rows.value(row, QStringLiteral("KAD")).toString();
    f.kind = rows.value(row, QStringLiteral("BKOD")).toString();
    f.factor = rows.value(row, QStringLiteral("CARPAN")).toInt();
    // A null (a database another program wrote) reads as 0, the normal rate, as every null number does.
    f.area = rows.value(row, QStringLiteral("CALAN")).toInt();
    return f;
}

ColumnValues PayrollField::columnValues() const
{
    // KOD is left out, so a change can never move a field to another code and away from its
    // columns.
    return {{QStringLiteral("AD"), name},
            {QStringLiteral("BKOD"), kind},
            {QStringLiteral("KAD"), shortName},
            {QStringLiteral("CARPAN"), factor},
            {QStringLiteral("CALAN"), area}};
}

namespace PayrollFields {

int kindIndex(const QString& kind)
{
    // "M" gives 1, while an empty or unknown kind gives -1, which a combo box takes as no
    // selection.
    return int(kKinds.indexOf(kind));
}

QString kindAt(int index)
{
    // An index out of range gives an empty string, so -1 from a list without a selection is stored
    // as no kind.
    return kKinds.value(index);
}

const QList<DefinitionUse>& uses()
{
    // Built once, on the first call: five entries written out, five penalty columns, CSEBA1 to
    // CSEBA6 and SSKBA, 17 in all. A new column that stores a payroll field code has to be added
    // here, or remove will not see its rows.
    static const QList<DefinitionUse> list = [] {
        const QString periods = QStringLiteral("Dönem tanımları");
        const QString penalties = QStringLiteral("Ceza kesintileri");
        const QString tables = QStringLiteral("Çalışma tabloları");
        QList<DefinitionUse> out{{"DONEM", "EBALAN", periods},
                                 {"DONEM", "CBALAN", periods},
                                 {"TATIL", "HSBALAN", QStringLiteral("Tatil ve izin türleri")},
                                 {"OZELIZIN", "EBALAN", QStringLiteral("İzin kayıtları")},
                                 {"MKART",
                                  "ALAN",
                                  QStringLiteral("Özel kartlar (izin kartı)"),
                                  {{"KTUR", QStringLiteral("İzin Kartı")}}}};
        for (const char* column : {"KESAL1", "KESAL2", "KESAL3", "DEVKESAL", "EKAL"})
            out.append({QStringLiteral("GCEZA"), QString::fromLatin1(column), penalties});
        for (int n = 1; n <= 6; ++n)
            out.append({QStringLiteral("PUANBILGI"), QStringLiteral("CSEBA%1").arg(n), tables});
        out.append({QStringLiteral("PUANBILGI"), QStringLiteral("SSKBA"), tables});
        return out;
    }();
    return list;
}

QList<PayrollField> list(TDmod& dmod)
{
    const ResultSet rows = dmod.read(Definitions::listStatement(kTable, QStringLiteral("KOD")));
    QList<PayrollField> fields;
    for (int r = 0; r < rows.rowCount(); ++r)
        fields.append(PayrollField::fromRow(rows, r));
    return fields;
}

NameCheck insert(TDmod& dmod, PayrollField& field)
{
    qint64 code = 0;
    // This action only reads. It picks the next code but does not reserve it, which is why the
    // clean-up below asks whether a row of that code exists.
    const NameCheck check = dmod.runAction(
        [&](Transaction& t) {
            const NameCheck c = Definitions::checkNewName(t, kTable, field.name);
            if (c == NameCheck::Ok)
                code = NextKeyValue(t, kTable.table, kTable.key);
            return c;
        },
        TransactionOptions::readOnly());
    if (check != NameCheck::Ok)
        return check;

    // With code 12, the columns of field 12 are in place before the row with KOD 12 is written.
    const QList<RunTimeColumn> added = RunTimeColumns::add(dmod, RunTimeColumns::ofPayrollField(code));
    try {
        dmod.runAction([&](Transaction& t) {
            // The key is put in front because columnValues does not contain it.
            ColumnValues row{{kTable.key, code}};
            row += field.columnValues();
            Definitions::insertRow(t, kTable.table, row);
        });
    } catch (...) {
        // No field without its columns, and no columns without their field.
        try {
            // A row with this code can exist although this insert failed, for instance when
            // another user stored a field under the same code in the meantime. The columns then
            // belong to that row and must stay.
            const bool owned =
                dmod.runAction([&](Transaction& t) { return Definitions::rowExists(t, kTable, code); },
                               TransactionOptions::readOnly());
            if (!owned)
                RunTimeColumns::drop(dmod, added);
        } catch (...) {
        }
        // Rethrows the error of the insert; one raised during the clean-up was swallowed just
        // above.
        throw;
    }
    // Set only once the row is stored, so a failed insert leaves the caller's field as it was.
    field.code = code;
    return NameCheck::Ok;
}

NameCheck change(TDmod& dmod, qint64 code, const QString& currentName, const PayrollField& field)
{
    return Definitions::updateNamed(dmod, kTable, code, currentName, field.name, field.columnValues());
}

QStringList remove(TDmod& dmod, qint64 code)
{
    QStringList found;
    RunTimeColumns::deleteWithColumns(dmod, RunTimeColumns::ofPayrollField(code), [&](Transaction& t) {
        // Looked up in the transaction that deletes. Returning false calls the delete off, and the
        // uses found go back to the caller as the reason.
        found = Definitions::usesOf(t, uses(), code);
        if (!found.isEmpty())
            return false;
        Definitions::deleteRow(t, kTable, code);
        return true;
    });
    return found;
}

} // namespace PayrollFields

QString PayrollFieldNameOfCode(Transaction& transaction, const QVariant& code)
{
    return Definitions::nameOfCode(transaction, PayrollFields::kTable, code);
}

qint64 PayrollFieldCodeOfName(Transaction& transaction, const QString& name)
{
    return Definitions::codeOfName(transaction, PayrollFields::kTable, name);
}

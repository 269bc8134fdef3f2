/*
 * Maps a company to and from a FIRMA row and runs the reads and writes on that table. Each write
 * is one action of the data module: insert and change check the name first, then clear the active
 * mark if the company is to carry it, then write the row. The two deletes go through the shared
 * definition helpers with the list from uses, which keeps a company that personnel cards still
 * name.
 */
#include "masterdata/organisation/company.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"

namespace {

// The mark in AKTIF; reading, writing and the search for the active company share it, so they have
// to agree on this one value.
const QString kActive = QStringLiteral("*");

// Has no where clause, so it clears the whole table, including the row about to be written. It
// takes the caller's transaction so that clearing and writing belong to the same action.
void clearActive(Transaction& t)
{
    Sql::execute(t, QStringLiteral("update FIRMA set AKTIF = ''"));
}

} // namespace

Company Company::fromRow(const ResultSet& rows, int row)
{
    Company c;
    c.code = rows.value(row, QStringLiteral("KOD")).toLongLong();
    c.ownCode = rows.value(row, QStringLiteral("FIRMAKOD")).toString();
    c.name = rows.value(row, QStringLiteral("AD")).toString();
    c.address = rows.value(row, QStringLiteral("ADRES")).toString();
    c.phone1 = rows.value(row, QStringLiteral("TEL1")).toString();
    c.phone2 = rows.value(row, QStringLiteral("TEL2")).toString();
    c.fax = rows.value(row, QStringLiteral("FAX")).toString();
    c.province = rows.value(row, QStringLiteral("IL")).toString();
    c.district = rows.value(row, QStringLiteral("ILCE")).toString();
    c.registration = rows.value(row, QStringLiteral("SSK")).toString();
    // Any content other than the mark, a null column included, reads as inactive.
    c.active = rows.value(row, QStringLiteral("AKTIF")).toString() == kActive;
    return c;
}

// The key is left out because insertWithNextKey supplies it for a new row and updateRow receives
// it as an argument of its own.
ColumnValues Company::columnValues() const
{
    return {{QStringLiteral("AD"), name},
            {QStringLiteral("ADRES"), address},
            {QStringLiteral("TEL1"), phone1},
            {QStringLiteral("TEL2"), phone2},
            {QStringLiteral("FAX"), fax},
            {QStringLiteral("SSK"), registration},
            {QStringLiteral("AKTIF"), active ? kActive : QString()},
            {QStringLiteral("IL"), province},
            {QStringLiteral("ILCE"), district},
            {QStringLiteral("FIRMAKOD"), ownCode}};
}

namespace Companies {

// The entry has no "only" filter, so every card whose SIRKET holds the company's KOD counts as a
// use.
const QList<DefinitionUse>& uses()
{
    static const QList<DefinitionUse> list{{"KIMLIK", "SIRKET", QStringLiteral("Personel kartları")}};
    return list;
}

QList<Company> list(TDmod& dmod)
{
    const ResultSet rows = dmod.read(Definitions::listStatement(kTable, QStringLiteral("KOD")));
    QList<Company> companies;
    for (int r = 0; r < rows.rowCount(); ++r)
        companies.append(Company::fromRow(rows, r));
    return companies;
}

NameCheck insert(TDmod& dmod, const Company& company)
{
    return dmod.runAction([&](Transaction& t) {
        const NameCheck check = Definitions::checkNewName(t, kTable, company.name);
        if (check != NameCheck::Ok)
            return check;
        // Comes after the name check, so a refused company leaves the old mark alone, and before
        // the insert, which would otherwise lose its own mark. With A active, saving B as active
        // clears A and then writes B with "*"; saving B as inactive leaves A marked.
        if (company.active)
            clearActive(t);
        Definitions::insertWithNextKey(t, kTable, company.columnValues());
        return check;
    });
}

NameCheck change(TDmod& dmod, qint64 code, const QString& currentName, const Company& company)
{
    return dmod.runAction([&](Transaction& t) {
        const NameCheck check = Definitions::checkChangedName(t, kTable, company.name, currentName);
        if (check != NameCheck::Ok)
            return check;
        // This may wipe the mark of the changed row too; updateRow puts it back from columnValues.
        // Saving the sole active company as inactive skips this step and leaves no company marked.
        if (company.active)
            clearActive(t);
        Definitions::updateRow(t, kTable, code, company.columnValues());
        return check;
    });
}

QStringList remove(TDmod& dmod, qint64 code)
{
    return Definitions::deleteUnlessUsed(dmod, kTable, code, uses());
}

QStringList removeAll(TDmod& dmod)
{
    return Definitions::deleteAllUnlessUsed(dmod, kTable, uses());
}

// Ordering by KOD makes the answer definite when several rows carry the mark: with marks on 3 and
// 7, the name of 3 is returned.
QString activeName(TDmod& dmod)
{
    return dmod
        .readValue(QStringLiteral("select first 1 AD from FIRMA where AKTIF = ? order by KOD"), {kActive})
        .toString();
}

} // namespace Companies

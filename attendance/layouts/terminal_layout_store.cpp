/*
 * Reads and writes the terminal types as rows of SAAT, turning each row into a TerminalLayout and
 * back. Both directions walk the same column arrays, so a span or code added there is read as well
 * as written. Inserts and updates meet in one function that checks the name, clears the default
 * mark elsewhere and writes the row inside a single action. Exact names are compared in C++ after
 * the query, because the engine's own comparison ignores trailing blanks.
 */
#include "attendance/layouts/terminal_layout_store.h"

#include "core/data/data_module.h"
#include "core/db/db_error.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"

namespace {

const CodeTable kTable{QStringLiteral("SAAT"), QStringLiteral("TIP"), QStringLiteral("TIP")};
const QString kDefaultMark = QStringLiteral("*");

// Start and length columns of each field, in table order.
struct SpanColumns {
    const char* start;
    const char* length;
    FieldSpan TerminalLayout::*span;
};
// Ties each pair of columns to the member it fills through a pointer to member, so fromRow and
// columnValues use one list for both directions; columnValues appends the columns in this order.
const SpanColumns kSpans[] = {
    {"YILBAS", "YILBIT", &TerminalLayout::year},   {"AYBAS", "AYBIT", &TerminalLayout::month},
    {"GUNBAS", "GUNBIT", &TerminalLayout::day},    {"PKNOBAS", "PKNOBIT", &TerminalLayout::card},
    {"TUSBAS", "TUSBIT", &TerminalLayout::key},    {"SAATBAS", "SAATBIT", &TerminalLayout::hour},
    {"MKBAS", "MKBIT", &TerminalLayout::terminal}, {"DAKIKABAS", "DAKIKABIT", &TerminalLayout::minute},
};
// The index in these two arrays is also the index in entryCodes and exitCodes, and the loops below
// run to 4, so all of them must keep four elements.
const char* const kEntryColumns[] = {"GIRIS", "GIRIS1", "GIRIS2", "GIRIS3"};
const char* const kExitColumns[] = {"CIKIS", "CIKIS1", "CIKIS2", "CIKIS3"};

QString column(const char* name)
{
    return QString::fromLatin1(name);
}

// Another type holds exactly the name (the current one left out).
bool nameTaken(Transaction& t, const QString& name, const std::optional<QString>& current = std::nullopt)
{
    const ResultSet rows = Sql::query(t, QStringLiteral("select TIP from SAAT"));
    for (const QVariantList& row : rows.rows()) {
        const QString other = row.value(0).toString();
        // On an insert current is nullopt, which equals no string, so no row is left out; on an
        // update a type that keeps its name "A" meets its own row here and passes.
        if (other == name && other != current)
            return true;
    }
    return false;
}

// The check, the default mark and the write in one action; a name the engine holds equal
// to another (it ignores trailing blanks) is taken too.
NameCheck write(TDmod& dmod, const TerminalLayout& layout, const std::optional<QString>& current)
{
    if (layout.name.trimmed().isEmpty())
        return NameCheck::Empty;
    try {
        return dmod.runAction([&](Transaction& t) {
            if (nameTaken(t, layout.name, current))
                return NameCheck::Taken;
            // Must come before the row is written: it clears the mark from every marked row, the
            // updated one included, and columnValues then sets "*" again. A taken name returns
            // before this, so the old default stays.
            if (layout.isDefault)
                Sql::execute(t, QStringLiteral("update SAAT set AKTIF = '' where AKTIF = ?"), {kDefaultMark});
            if (current)
                Definitions::updateRow(t, kTable, *current, TerminalLayouts::columnValues(layout));
            else
                Definitions::insertRow(t, kTable.table, TerminalLayouts::columnValues(layout));
            return NameCheck::Ok;
        });
    } catch (const DbError& e) {
        // Reached, for example, when "A " is written beside "A": nameTaken sees two different
        // strings, but the unique key does not.
        if (e.isUniqueViolation())
            return NameCheck::Taken;
        throw;
    }
}

} // namespace

namespace TerminalLayouts {

TerminalLayout fromRow(const ResultSet& rows, int row)
{
    const auto value = [&](const char* name) { return rows.value(row, column(name)); };
    TerminalLayout l;
    l.name = value("TIP").toString();
    // A null or non-numeric value becomes 0 here, which checkLayout reports as a span problem.
    for (const SpanColumns& s : kSpans)
        l.*s.span = {value(s.start).toInt(), value(s.length).toInt()};
    for (int i = 0; i < 4; ++i) {
        l.entryCodes[i] = value(kEntryColumns[i]).toString();
        l.exitCodes[i] = value(kExitColumns[i]).toString();
    }
    l.isDefault = value("AKTIF").toString() == kDefaultMark;
    l.driverProgram = value("EXEPATH").toString();
    l.transferFile = value("TRANSFILE").toString();
    return l;
}

ColumnValues columnValues(const TerminalLayout& l)
{
    ColumnValues v{{QStringLiteral("TIP"), l.name}};
    for (const SpanColumns& s : kSpans) {
        v.append({column(s.start), (l.*s.span).start});
        v.append({column(s.length), (l.*s.span).length});
    }
    for (int i = 0; i < 4; ++i) {
        v.append({column(kEntryColumns[i]), l.entryCodes[i]});
        v.append({column(kExitColumns[i]), l.exitCodes[i]});
    }
    v.append({QStringLiteral("AKTIF"), l.isDefault ? kDefaultMark : QString()});
    v.append({QStringLiteral("EXEPATH"), l.driverProgram});
    v.append({QStringLiteral("TRANSFILE"), l.transferFile});
    return v;
}

QList<TerminalLayout> list(TDmod& dmod)
{
    const ResultSet rows = dmod.read(Definitions::listStatement(kTable, kTable.name));
    QList<TerminalLayout> layouts;
    for (int r = 0; r < rows.rowCount(); ++r)
        layouts.append(fromRow(rows, r));
    return layouts;
}

std::optional<TerminalLayout> find(Transaction& transaction, const QString& name)
{
    const ResultSet rows =
        Sql::query(transaction, QStringLiteral("select * from SAAT where TIP = ?"), {name});
    // The where clause may also bring a row that differs in trailing blanks, so only an exact
    // match is returned.
    for (int r = 0; r < rows.rowCount(); ++r) {
        TerminalLayout layout = fromRow(rows, r);
        if (layout.name == name)
            return layout;
    }
    return std::nullopt;
}

std::optional<TerminalLayout> find(TDmod& dmod, const QString& name)
{
    Transaction transaction(dmod.database(), TransactionOptions::readOnly());
    std::optional<TerminalLayout> layout = find(transaction, name);
    transaction.commit();
    return layout;
}

NameCheck insert(TDmod& dmod, const TerminalLayout& layout)
{
    return write(dmod, layout, std::nullopt);
}

NameCheck update(TDmod& dmod, const QString& currentName, const TerminalLayout& layout)
{
    return write(dmod, layout, currentName);
}

void remove(TDmod& dmod, const QString& name)
{
    dmod.runAction([&](Transaction& t) { Definitions::deleteRow(t, kTable, name); });
}

} // namespace TerminalLayouts

/*
 * Turns the SQL scripts embedded as byte arrays into lists of single statements. Each list is
 * split on its first request and kept for the life of the program, so later calls only hand out
 * the stored list.
 */
#include "core/schema/schema_script.h"

#include <cstddef>

#include <QString>

#include "core/schema/sql_script_splitter.h"

// Defined in the sources generated from the .sql files (embed_file.cmake).
extern const unsigned char tulvanexSchemaSql[];
// The arrays are declared without a bound, so their length has to come from here.
extern const std::size_t tulvanexSchemaSqlSize;
extern const unsigned char tulvanexSeedSql[];
extern const std::size_t tulvanexSeedSqlSize;
extern const unsigned char tulvanexIlIlceSql[];
extern const std::size_t tulvanexIlIlceSqlSize;

namespace {

QStringList statementsOf(const unsigned char* data, std::size_t size)
{
    return splitSqlScript(
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
}

} // namespace

QStringList schemaStatements()
{
    static const QStringList statements = statementsOf(tulvanexSchemaSql, tulvanexSchemaSqlSize);
    return statements;
}

QStringList seedStatements()
{
    // The order of the sum is the order in which the rows are inserted.
    static const QStringList statements = statementsOf(tulvanexSeedSql, tulvanexSeedSqlSize) +
                                          statementsOf(tulvanexIlIlceSql, tulvanexIlIlceSqlSize);
    return statements;
}

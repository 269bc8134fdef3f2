/*
 * Keeps the import's bookkeeping in the database through plain SQL. An import takes a number from
 * the generator, then writes its own row and the marks of its files in the transaction that the
 * caller passes in and ends. Later runs read the marks back by fileKey, and use importCommitted to
 * learn whether a numbered import went through.
 */
#include "attendance/import/import_marks.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSysInfo>

#include "core/data/data_module.h"
#include "core/data/schema_upgrade.h"
#include "core/db/db_error.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"

namespace ImportMarks {

void ensureTables(TDmod& dmod)
{
    const QVariant tables = dmod.readValue(QStringLiteral(
        "select count(*) from RDB$RELATIONS where RDB$RELATION_NAME in ('AKTARIM', 'AKTARIMDOSYA')"));
    const QVariant end = dmod.readValue(
        QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'AKTARIMDOSYA' "
                       "and RDB$FIELD_NAME = 'SONOZET'"));
    // Both tables and the SONOZET column must be there. A database with the two tables but without
    // the column counts 2 and 0, and so is upgraded too.
    if (tables.toInt() < 2 || end.toInt() < 1)
        addMissingSchemaObjects(dmod);
}

QString fileKey(const QString& path)
{
    // Without a machine id (some containers), the host name tells computers apart.
    QByteArray computer = QSysInfo::machineUniqueId();
    if (computer.isEmpty())
        computer = QSysInfo::machineHostName().toUtf8();
    // The line break keeps the computer's name and the path apart in the hashed text. A change in
    // either gives another key, and the file then has no mark.
    const QByteArray name = computer + '\n' + QFileInfo(path).absoluteFilePath().toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex());
}

std::optional<FileMark> fileMark(TDmod& dmod, const QString& key)
{
    const ResultSet rows =
        dmod.read(QStringLiteral("select DUGUM, OKUNAN, SONOZET from AKTARIMDOSYA where KIMLIK = ?"), {key});
    if (rows.isEmpty())
        return std::nullopt;
    // OKUNAN travels as a double in both directions; whole numbers are exact up to 2^53, far
    // beyond the size of a transfer file.
    return FileMark{rows.value(0, 0).toString(), qint64(rows.value(0, 1).toDouble()),
                    rows.value(0, 2).toString()};
}

qint64 newImportNumber(Transaction& transaction)
{
    // Firebird generators stand outside transactions: a rolled-back import does not give its
    // number back, so gaps in SIRA are normal and a number is not handed out twice.
    return Sql::scalar(transaction, QStringLiteral("select gen_id(GEN_AKTARIM, 1) from RDB$DATABASE"))
        .toLongLong();
}

void recordImport(Transaction& transaction, qint64 number, const QDateTime& when)
{
    Statement insert(transaction, QStringLiteral("insert into AKTARIM (SIRA, TARIH) values (?, ?)"));
    insert.setInt(0, number);
    insert.setValue(1, when);
    insert.execute();
}

void recordFile(Transaction& transaction, const QString& key, const FileMark& mark, const QDateTime& when)
{
    // One row per KIMLIK: the first import of a file inserts it, later ones overwrite it.
    Statement write(
        transaction,
        QStringLiteral("update or insert into AKTARIMDOSYA (KIMLIK, DUGUM, OKUNAN, SONOZET, TARIH) "
                       "values (?, ?, ?, ?, ?) matching (KIMLIK)"));
    write.setText(0, key);
    write.setText(1, mark.identity);
    write.setDouble(2, double(mark.stored));
    write.setText(3, mark.end);
    write.setValue(4, when);
    write.execute();
}

std::optional<bool> importCommitted(TDmod& dmod, qint64 number)
{
    if (!dmod.read(QStringLiteral("select SIRA from AKTARIM where SIRA = ?"), {number}).isEmpty())
        return true;
    // Not committed, or its transaction has not ended yet: an insert of the number waits for it
    // to end, and then clashes with its row or takes the number. Rolled back either way.
    try {
        Transaction probe(dmod.database(), TransactionOptions::write());
        Statement insert(probe, QStringLiteral("insert into AKTARIM (SIRA) values (?)"));
        insert.setInt(0, number);
        insert.execute();
        // The insert went through, so no other transaction holds the number; probe is left without
        // a commit and the row does not stay.
        return false;
    } catch (const DbError& e) {
        // The other transaction committed after the select above had found nothing.
        if (e.isUniqueViolation())
            return true;
        if (e.isLockConflict() || e.isDatabaseInUse())
            return std::nullopt;
        throw;
    }
}

} // namespace ImportMarks

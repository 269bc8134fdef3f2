#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

class TDmod;
class Transaction;

// What the database keeps of the imports of transfer files: the number of each committed import
// (AKTARIM) and how much of each file taken over from the drivers is stored, and what the stored
// bytes end with (AKTARIMDOSYA). Both
// are written in the import's own transaction, so they say exactly what its punches say, whenever
// the program dies.
namespace ImportMarks {

// Makes the import's tables, or their columns, when the database lacks them (one of an older
// version whose login could not add them). Throws DbError.
void ensureTables(TDmod& dmod);

// The key of a taken file's mark: this computer and the file's path, hashed. Give it the real
// path, so that every way to the file finds one mark.
QString fileKey(const QString& path);

struct FileMark {
    QString identity; // the file's identity when the mark was written (fileIdentity)
    qint64 stored = 0;
    QString end; // what the stored bytes end with (TransferHandOver::endMark); empty when unknown
};
// The mark of a taken file; none when the database has none. Throws DbError.
std::optional<FileMark> fileMark(TDmod& dmod, const QString& key);

// In the import's transaction: a new import number, the row that says the import committed,
// and what is stored of one taken file.
qint64 newImportNumber(Transaction& transaction);
void recordImport(Transaction& transaction, qint64 number, const QDateTime& when);
void recordFile(Transaction& transaction, const QString& key, const FileMark& mark, const QDateTime& when);

// Whether the import of that number committed: true or false, or none while the database cannot
// say yet (the transaction of a program that died still holds the number on a server that has
// not noticed). Throws DbError.
std::optional<bool> importCommitted(TDmod& dmod, qint64 number);

} // namespace ImportMarks

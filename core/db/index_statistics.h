#pragma once

#include <QStringList>

class Database;
class Transaction;

// The engine plans a statement by the selectivity it keeps for each index, computed when the
// index was made or its statistics last recomputed, never as rows come. The suite makes its
// indexes on empty tables, so until they are recomputed a statement about one person's rows
// may read a date range of every person along a list's date index.
//
//     recomputeIndexStatistics(*dmod.attachAgain()); // at the program's end, after the backup

// The active indexes of the database's own tables, never those of the engine's system tables,
// that the program can name in a statement (SqlName::identifier): the engine's names of
// unnamed constraints ("RDB$PRIMARY12") are left out; the suite names all of its own.
QStringList ownIndexNames(Transaction& transaction);

// Recomputes the statistics of those indexes in one transaction of its own, which fails at
// once rather than wait when another workstation is doing the same. The engine reads each
// index at the commit: half a second for the indexes of a million entry/exit records and 1.8
// million timesheet rows in the page cache. Throws DbError, and then nothing is changed.
void recomputeIndexStatistics(Database& database);

#pragma once

#include <QStringList>

class TDmod;

// The tables, generators, indexes and columns of the schema script that a database made before
// they were added lacks, made in one schema change: an older database then works, and answers the
// lists, as a new one does. Answers the names of what was made (a column as "<table>.<column>";
// none when all was there). Throws DbError.
QStringList addMissingSchemaObjects(TDmod& dmod);

#pragma once

#include <QStringList>

class TDmod;

// The indexes of the schema script that a database made before they were added lacks, made
// in one schema change: an older database then answers the lists as fast as a new one.
// Answers the names of the indexes made (none when all were there). Throws DbError.
QStringList addMissingIndexes(TDmod& dmod);

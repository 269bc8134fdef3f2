#pragma once

#include <QStringList>

// The database schema and its first rows, built into the program from
// schema.sql, seed.sql and ililce.sql of this folder.
//
// Run schemaStatements() on a new dialect-1 WIN1254 database and commit before
// seedStatements(): Firebird does not let a transaction insert into a table it
// has created itself.

// Tables, keys, indexes, generators and triggers, in script order.
QStringList schemaStatements();

// The one YUVARLA row, then the ILILCE provinces and districts.
QStringList seedStatements();

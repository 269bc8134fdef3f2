#pragma once

#include <QString>

#include "core/db/sql_condition.h"

// The filters' own conditions over SqlCondition.

// "<column> like '<prefix>%'" (a prefix search with case) compared in UTF-8 with a parameter
// as long as the pattern: against the column's own type a pattern longer than the column
// (its `columnLength` characters) would stop the statement with the engine's truncation
// error, and a letter Windows-1254 lacks with its transliteration error; so they find nobody.
SqlCondition prefixLike(const QString& column, int columnLength, const QString& prefix);

// "<qualifier>.<column>", or the column alone for no qualifier; both must be names the
// program makes (SqlName::identifier refuses anything else).
QString qualifiedColumn(const QString& qualifier, const QString& column);

#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

#include "core/audit/audit_record.h"

// Which records the viewer lists: a kind (0 or less: every kind), when on a date range, and
// when set only those of one login name (a file may hold another name's records, written when
// names such as "a.b" and "ab" still shared a file).
struct AuditFilter {
    int kind = -1;
    bool dateRange = false;
    QDate firstDay;
    QDate lastDay;
    std::optional<QString> user;

    bool shows(const TAuditRecord& record) const;
};

// Every whole record of a file in file order; a missing file gives none.
QList<TAuditRecord> readAuditFile(const QString& path);
// The records the filter shows, newest (last written) first.
QList<TAuditRecord> listAuditRecords(const QList<TAuditRecord>& records, const AuditFilter& filter);

#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "core/audit/audit_record.h"

// Which records the viewer lists: a kind (0 or less: every kind) and, when on, a date range.
struct AuditFilter {
    int kind = -1;
    bool dateRange = false;
    QDate firstDay;
    QDate lastDay;

    bool shows(const TAuditRecord& record) const;
};

// Every whole record of a file in file order; a missing file gives none.
QList<TAuditRecord> readAuditFile(const QString& path);
// The records the filter shows, newest (last written) first.
QList<TAuditRecord> listAuditRecords(const QList<TAuditRecord>& records, const AuditFilter& filter);

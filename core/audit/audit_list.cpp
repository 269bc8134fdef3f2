/*
 * Reads an audit file into records and picks those a viewer should show. The file is read in full
 * first; filtering then works on the list in memory.
 */
#include "core/audit/audit_list.h"

#include <QFile>

bool AuditFilter::shows(const TAuditRecord& record) const
{
    if (kind > 0 && record.LogKind != kind)
        return false;
    // Records hold the login name as cut and encoded for the file, so the wanted name goes through
    // the same steps before comparing.
    if (user && record.LogUser != auditLogUser(*user))
        return false;
    if (dateRange) {
        const QDate day = record.date();
        if (day < firstDay || day > lastDay)
            return false;
    }
    return true;
}

QList<TAuditRecord> readAuditFile(const QString& path)
{
    QList<TAuditRecord> records;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return records;
    const QByteArray bytes = file.readAll();
    // An incomplete record at the end fails this condition and is left out.
    for (qsizetype at = 0; at + TAuditRecord::Size <= bytes.size(); at += TAuditRecord::Size)
        records.append(decodeAuditRecord(QByteArrayView(bytes.constData() + at, TAuditRecord::Size)));
    return records;
}

QList<TAuditRecord> listAuditRecords(const QList<TAuditRecord>& records, const AuditFilter& filter)
{
    QList<TAuditRecord> shown;
    for (auto it = records.crbegin(); it != records.crend(); ++it) {
        if (filter.shows(*it))
            shown.append(*it);
    }
    return shown;
}

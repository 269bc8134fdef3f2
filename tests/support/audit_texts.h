#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

#include "core/audit/audit_list.h"
#include "core/audit/audit_log.h"
#include "core/audit/audit_record.h"

// The texts of a user's audit records below the program root, oldest first; with a kind,
// every record must be of that kind.
inline QStringList auditTexts(const QString& programRoot, const QString& userName,
                              std::optional<TAuditKind> kind = std::nullopt)
{
    QStringList texts;
    for (const TAuditRecord& record : readAuditFile(auditFileName(programRoot, userName))) {
        if (kind) {
            EXPECT_EQ(record.LogKind, *kind);
        }
        texts << record.LogText;
    }
    return texts;
}

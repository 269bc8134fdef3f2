#pragma once

#include <QDateTime>
#include <QString>

#include "core/audit/audit_record.h"

struct AppContext;
class MessageService;

// A user's audit file: <root>/Temp/<user>.Anf. Letters, digits, "_" and "-" of the login name
// go into the file name as they are; any other character as "+" and its four hex digits
// ("a.b" gives "a+002Eb.Anf"), so that no two names share a file and none reaches out of Temp.
QString auditFileName(const QString& programRoot, const QString& userName);

// Writes the record after the last whole record of the file (creating a missing file,
// never shortening one). False, with the file error in *error, when it cannot be written.
bool appendAuditRecord(const QString& path, const TAuditRecord& record, QString* error = nullptr);

// Appends one record for the user, stamped now; a file error is shown in a box.
void WriteAuditLog(MessageService& messages, const QString& programRoot, const QString& userName,
                   TAuditKind kind, const QString& text);
// The same for the session's user.
void WriteAuditLog(const AppContext& context, TAuditKind kind, const QString& text);

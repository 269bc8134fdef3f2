/*
 * Appends audit records to a file per user below the program root. The WriteAuditLog() overloads
 * build the path and a record stamped with the current time, and appendAuditRecord() does the
 * writing. A write failure ends in a message box and is not passed on to the caller.
 */
#include "core/audit/audit_log.h"

#include <QFile>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/platform/private_file.h"
#include "core/platform/program_paths.h"

QString auditFileName(const QString& programRoot, const QString& userName)
{
    QString name;
    // "+" is itself escaped, so a name containing it cannot collide with an escaped one: "a+b"
    // becomes "a+002Bb".
    for (const QChar c : userName) {
        if (c.isLetterOrNumber() || c == u'_' || c == u'-')
            name += c;
        else
            name += QStringLiteral("+%1").arg(c.unicode(), 4, 16, QChar(u'0')).toUpper();
    }
    return ProgramPaths::below(programRoot, QStringLiteral("Temp/") + name + QStringLiteral(".Anf"));
}

bool appendAuditRecord(const QString& path, const TAuditRecord& record, QString* error)
{
    QFile file(path);
    // ReadWrite creates a missing file and, unlike WriteOnly, never truncates.
    if (!file.open(QIODevice::ReadWrite)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    PrivateFile::narrow(file);
    // A torn last record (a write cut short) is overwritten, so records stay aligned.
    const qint64 end = file.size() - file.size() % TAuditRecord::Size;
    const QByteArray bytes = encodeAuditRecord(record);
    // With two whole records and ten stray bytes, end is twice the record size, and the new record
    // covers the stray bytes completely because they are fewer than one record.
    if (!file.seek(end) || file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

void WriteAuditLog(MessageService& messages, const QString& programRoot, const QString& userName,
                   TAuditKind kind, const QString& text)
{
    const QString path = auditFileName(programRoot, userName);
    QString error;
    if (!appendAuditRecord(path, TAuditRecord::make(userName, kind, text, QDateTime::currentDateTime()),
                           &error))
        messages.error(QStringLiteral("Dosya Hatası"),
                       path + QStringLiteral(" dosyasına yazılamadı: ") + error);
}

void WriteAuditLog(const AppContext& context, TAuditKind kind, const QString& text)
{
    WriteAuditLog(context.messages, context.programRoot, context.session.currentUserName(), kind, text);
}

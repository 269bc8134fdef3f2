#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// What a user did, one kind per area.
enum TAuditKind : qint32 {
    akSession = 1,       // entering and leaving the program
    akAttendance = 2,    // entry/exit records
    akPersonnelCard = 3, // personnel cards
    akTimesheet = 4,     // timesheet runs
};

// The caption of a kind as the viewer offers it ("Programa Giriş Çıkış", ...).
QString auditKindCaption(TAuditKind kind);

// One record of a user's audit file: 192 bytes, little-endian, texts in Windows-1254.
//   0  LogUser  length byte + 15 characters
//  16  LogDate  double, whole days since 30.12.1899
//  24  LogTime  double, time of day as a fraction of a day
//  32  LogKind  int32
//  36  LogText  length byte + 150 characters
// 187  5 bytes of padding
struct TAuditRecord {
    static constexpr int Size = 192;
    static constexpr int UserLength = 15;
    static constexpr int TextLength = 150;

    QString LogUser;
    double LogDate = 0;
    double LogTime = 0;
    qint32 LogKind = 0;
    QString LogText;

    static TAuditRecord make(const QString& user, qint32 kind, const QString& text, const QDateTime& at);

    QDate date() const;
    QTime time() const;
};

// The login name as LogUser holds it: cut to 15 characters of Windows-1254.
QString auditLogUser(const QString& user);

// The 192 bytes of a record; the user is cut to 15 and the text to 150 characters.
QByteArray encodeAuditRecord(const TAuditRecord& record);
// A record from its 192 bytes; length bytes past the field are taken as the field's size.
TAuditRecord decodeAuditRecord(QByteArrayView bytes);

double auditDateValue(const QDate& date);
double auditTimeValue(const QTime& time);

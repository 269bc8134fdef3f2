#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>

class Transaction;

// A prepared statement with positional parameters ("?"), in the database's dialect.
// Prepared once constructed; the Transaction (and its Database) must outlive it.
// Parameters bind by position from 0; an empty optional binds NULL. Values go straight
// into the statement's input message, which stays between executions: a loop that
// writes rows binds and executes one Statement, and each execute is one engine call.
// A parameter may take another type or a longer text than before; the message is then
// rebuilt once, at the next execute.
//
//     Statement insert(transaction, "insert into PLANG (TARIH, GKOD, TTKOD) values (?, ?, ?)");
//     for (const auto& [day, code] : days) {
//         insert.setDay(0, day).setInt(1, group).setInt(2, code);
//         insert.execute();
//     }
class Statement {
public:
    Statement(Transaction& transaction, const QString& sql);
    ~Statement();
    Statement(Statement&&) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int parameterCount() const;
    // The engine's plan of the statement ("PLAN (GIRCIK INDEX (...))"), to check which indexes
    // it reads.
    QString plan() const;
    Statement& setNull(int index);
    Statement& setInt(int index, std::optional<qint64> value);
    Statement& setDouble(int index, std::optional<double> value);
    Statement& setText(int index, const std::optional<QString>& value);
    // The one way a day reaches a DATE: a DATE of the dialect-1 database holds a date
    // and a time, and a day is always stored at midnight, so that it compares equal to
    // every other binding of the same day. A date-time gives its date; its time is dropped.
    Statement& setDay(int index, const std::optional<QDate>& day);
    Statement& setDay(int index, const QDateTime& moment);
    Statement& setBlob(int index, const std::optional<QByteArray>& value);
    // Bytes compared as they are (CHARACTER SET OCTETS), such as a row's RDB$DB_KEY.
    Statement& setOctets(int index, const std::optional<QByteArray>& value);
    // By the value's type: null, bool (-1/0 is not implied: true binds 1), integers, double,
    // text, QDate and QDateTime (a day, see setDay), QByteArray (a blob, or octets where the
    // statement compares bytes). Anything else is refused.
    Statement& setValue(int index, const QVariant& value);
    Statement& bindAll(const QVariantList& values);

    // Runs the statement. A statement that returns rows opens its cursor, and fetch()
    // then moves through them; one that returns a single row (RETURNING) makes that
    // row current at once.
    void execute();
    // Moves to the next row; false after the last.
    bool fetch();

    int columnCount() const;
    // Result column names, a repeated name numbered (AD, AD1, AD2, ...).
    QStringList columnNames() const;
    // Without regard to case; a name the result does not have is an error (DbError).
    int columnIndex(const QString& name) const;

    bool isNull(int column) const;
    std::optional<qint64> getInt(int column) const;
    std::optional<double> getDouble(int column) const;
    std::optional<QString> getText(int column) const;
    std::optional<QDate> getDate(int column) const;
    std::optional<QDateTime> getDateTime(int column) const;
    std::optional<QByteArray> getBlob(int column) const;
    // The current row's value in its natural Qt type: int/qlonglong, double, QString,
    // QDateTime (dialect-1 dates), QByteArray (blobs, and texts of bytes such as
    // RDB$DB_KEY); a null value is a null QVariant.
    QVariant value(int column) const;
    QVariantList row() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Numbers repeated names: each later repeat takes the next number that no column has.
QStringList numberRepeatedNames(const QStringList& names);

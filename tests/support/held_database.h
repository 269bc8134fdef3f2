#pragma once

#include <QProcess>
#include <QString>

// A database held open by another process that set the engine up for the given program
// root, as another program of the suite does. Let go when the object goes.
class HeldDatabase {
public:
    HeldDatabase(const QString& programRoot, const QString& database);
    ~HeldDatabase();
    HeldDatabase(const HeldDatabase&) = delete;
    HeldDatabase& operator=(const HeldDatabase&) = delete;

    // True once the other process has the database open.
    bool isHeld() const { return m_held; }
    qint64 processId() const { return m_process.processId(); }
    // What the other process wrote on failure.
    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QProcess m_process;
    bool m_held = false;
};

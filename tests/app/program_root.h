#pragma once

#include <QDir>
#include <QFile>

#include "tests/support/fixture_database.h"
#include "tests/support/temp_folder.h"

// A scratch program folder: Data/, Temp/, optionally the fixture database at
// Data/Tulvanex.gdb, settings files and stand-ins for the outside programs.
class ProgramRoot {
public:
    ProgramRoot()
    {
        QDir(m_folder.path()).mkpath("Data");
        QDir(m_folder.path()).mkpath("Temp");
    }
    QString path() const { return m_folder.path(); }
    QString file(const QString& relative) const { return m_folder.file(relative); }
    QByteArray read(const QString& relative) const { return m_folder.read(relative); }
    QString write(const QString& relative, const QByteArray& bytes) const
    {
        return m_folder.write(relative, bytes);
    }

    // The fixture database as the default database of this folder.
    QString addDatabase() const { return FixtureDatabase::copyInto(m_folder, "Data/Tulvanex.gdb"); }
    void settings(const QByteArray& text) const { write("Data/Settings.ini", text); }
    // An executable file standing in for another program.
    QString addProgram(const QString& relative) const
    {
        const QString p = write(relative, "#!/bin/sh\n");
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return p;
    }

private:
    TempFolder m_folder;
};

/*
 * Reads the import's settings from an ini file that is loaded once, at construction, and writes
 * single keys back to it. The getters answer from that copy in memory, so what another window
 * changes on disk is not seen until a successful write here replaces the copy. Both writers go
 * through write(), which loads the file afresh, sets one key and saves.
 */
#include "attendance/import/transfer_settings.h"

#include "core/platform/program_paths.h"
#include "core/platform/turkish_format.h"

namespace {
const QString kTransfer = QStringLiteral("Transfer");
const QString kOrder = QStringLiteral("Order");
const QString kFileCopy = QStringLiteral("FileCopy");
const QString kMSAccess = QStringLiteral("MSAccess");
} // namespace

TransferSettings::TransferSettings(const QString& programRoot)
    : m_path(ProgramPaths::below(programRoot, QStringLiteral("Data/Settings.ini"))), m_file(m_path)
{
    m_file.load();
}

QString TransferSettings::toleranceText() const
{
    return m_file.value(kTransfer, QStringLiteral("Tolerans"), QStringLiteral("05"));
}

bool TransferSettings::keyMode() const
{
    return m_file.boolValue(QStringLiteral("Options"), QStringLiteral("Key"), false);
}

TransferSettings::Order TransferSettings::order() const
{
    Order o;
    o.status = m_file.boolValue(kOrder, QStringLiteral("Status"), false);
    // The key is looked up exactly as spelled in the calls below, "Mounth" included: with another
    // spelling here, entries already in a file would no longer be found and would read as 1.
    const auto number = [&](const char* key) { return m_file.intValue(kOrder, QString::fromLatin1(key), 1); };
    o.monthStart = number("MounthStart");
    o.monthCount = number("MounthCount");
    o.dayStart = number("DayStart");
    o.dayCount = number("DayCount");
    o.hourStart = number("HourStart");
    o.hourCount = number("HourCount");
    o.minuteStart = number("MinuteStart");
    o.minuteCount = number("MinuteCount");
    o.secondStart = number("SecondStart");
    o.secondCount = number("SecondCount");
    o.yearCount = number("YearCount");
    o.yearStart = number("YearStart");
    return o;
}

QString TransferSettings::copyFileName() const
{
    return m_file.value(kFileCopy, QStringLiteral("CopyFileName"), QStringLiteral("CopyRecords.cpy"));
}

bool TransferSettings::copyStatus() const
{
    return m_file.boolValue(kFileCopy, QStringLiteral("CopyStatus"), false);
}

TransferSettings::MSAccess TransferSettings::msAccess() const
{
    MSAccess a;
    a.status = m_file.boolValue(kMSAccess, QStringLiteral("Status"), false);
    a.backupFolder = m_file.value(kMSAccess, QStringLiteral("BackupFolder"));
    a.transferFileName = m_file.value(kMSAccess, QStringLiteral("TransferFileName"));
    a.databaseName = m_file.value(kMSAccess, QStringLiteral("DatabaseName"));
    return a;
}

bool TransferSettings::writeToleranceText(const QString& text)
{
    return write(kTransfer, QStringLiteral("Tolerans"), text);
}

QString TransferSettings::loadedDateText(const QDateTime& when)
{
    // The hour runs from 00 to 23 and each part has two digits: seven minutes and three seconds
    // past nine in the morning ends the text with "09:07:03".
    return TurkishFormat::longDate(when.date()) + QStringLiteral("  ") +
           TurkishFormat::locale().toString(when.time(), QStringLiteral("HH:mm:ss"));
}

bool TransferSettings::writeLoadedDate(const QDateTime& when)
{
    return write(kTransfer, QStringLiteral("LoadedDate"), loadedDateText(when));
}

bool TransferSettings::write(const QString& section, const QString& key, const QString& value)
{
    // Read again first: another window may have changed the file meanwhile.
    IniFile file(m_path);
    if (!file.load())
        return false;
    file.setValue(section, key, value);
    if (!file.save())
        return false;
    // The copy in memory changes only once the save has succeeded. After a failed load or save the
    // getters go on giving what they gave before.
    m_file = file;
    return true;
}

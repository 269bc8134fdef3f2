#pragma once

#include <QString>
#include <QStringList>

// An INI file of the Windows kind: section and key names compared without
// regard to case, values taken as written, every other line kept as it was.
// Read as Windows-1254 (or UTF-8 when the bytes are valid UTF-8), written as
// Windows-1254 with CRLF line ends.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(QString path);

    // Reads the file; a missing file gives an empty one. Returns false only on a read error.
    bool load();
    // Writes the file, creating its folder when missing.
    bool save() const;

    const QString& path() const { return m_path; }

    bool hasSection(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    int intValue(const QString& section, const QString& key, int fallback) const;
    // "1", "true", "yes" (any case) are true, "0", "false", "no" false; anything else the fallback.
    bool boolValue(const QString& section, const QString& key, bool fallback) const;

    // Replaces the value of an existing key in place, or adds the key at the end of its
    // section (adding the section at the end of the file when missing).
    void setValue(const QString& section, const QString& key, const QString& value);
    void setInt(const QString& section, const QString& key, int value);
    void setBool(const QString& section, const QString& key, bool value);
    void removeKey(const QString& section, const QString& key);

    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // Text form, for tests and for files kept in memory.
    void setText(const QString& text);
    QString text() const;

private:
    int findSection(const QString& section) const;
    int sectionEnd(int sectionLine) const;
    int findKey(const QString& section, const QString& key) const;

    QString m_path;
    QStringList m_lines;
};

/*
 * Keeps an INI file as a list of raw lines and answers lookups by scanning that list again on each
 * call, so comments, blank lines and order survive a load and save. Loading decodes the bytes and
 * passes them through setText, while saving joins the lines through text and encodes them. Lookups
 * go from section line to section end to key line, and the setters build on the same search.
 * Changes stay in memory until save is called.
 */
#include "core/platform/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/platform/replaced_file.h"
#include "core/platform/text_encoding.h"

namespace {

QString sectionName(const QString& line)
{
    const QString t = line.trimmed();
    if (t.startsWith(u'[') && t.endsWith(u']'))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

// A separate test, because sectionName gives an empty text both for "[]" and for a line that is no
// section.
bool isSectionLine(const QString& line)
{
    const QString t = line.trimmed();
    return t.startsWith(u'[') && t.endsWith(u']');
}

// Splits "key=value"; comment lines and lines without "=" give no key.
bool splitKey(const QString& line, QString* key, QString* value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#'))
        return false;
    // The first "=" splits, so "a=b=c" gives the key "a" and the value "b=c".
    const int eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return !key->isEmpty();
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

bool IniFile::load()
{
    m_lines.clear();
    QFile f(m_path);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    setText(decodeWindows1254OrUtf8(f.readAll()));
    return true;
}

bool IniFile::save() const
{
    // Written aside and renamed, so a failure or a kill never leaves half a settings file.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return ReplacedFile::writeWhole(m_path, encodeWindows1254(text()));
}

void IniFile::setText(const QString& text)
{
    QString t = text;
    // trimmed() does not take a byte order mark away, so a section header behind it would go
    // unrecognised.
    if (t.startsWith(QChar(0xFEFF)))
        t.remove(0, 1);
    // Pairs first: the lone CR step would otherwise make two line ends of each CRLF.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(u'\r', u'\n');
    m_lines = t.split(u'\n');
    // A closing line end leaves an empty last piece; kept, it would add a blank line at each load
    // and save.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

QString IniFile::text() const
{
    QString out;
    for (const QString& line : m_lines) {
        out += line;
        out += QLatin1String("\r\n");
    }
    return out;
}

int IniFile::findSection(const QString& section) const
{
    // The first section of that name wins; keys under a later duplicate are not found.
    for (int i = 0; i < m_lines.size(); ++i) {
        if (isSectionLine(m_lines[i]) && sectionName(m_lines[i]).compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniFile::sectionEnd(int sectionLine) const
{
    int i = sectionLine + 1;
    while (i < m_lines.size() && !isSectionLine(m_lines[i]))
        ++i;
    return i;
}

int IniFile::findKey(const QString& section, const QString& key) const
{
    const int s = findSection(section);
    if (s < 0)
        return -1;
    const int end = sectionEnd(s);
    for (int i = s + 1; i < end; ++i) {
        QString k;
        if (splitKey(m_lines[i], &k, nullptr) && k.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool IniFile::hasSection(const QString& section) const
{
    return findSection(section) >= 0;
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    return findKey(section, key) >= 0;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    const int i = findKey(section, key);
    if (i < 0)
        return fallback;
    QString k, v;
    splitKey(m_lines[i], &k, &v);
    return v;
}

int IniFile::intValue(const QString& section, const QString& key, int fallback) const
{
    bool ok = false;
    // A missing key gives an empty text, which fails to convert just as "abc" does, so both end in
    // the fallback.
    const int v = value(section, key).toInt(&ok);
    return ok ? v : fallback;
}

bool IniFile::boolValue(const QString& section, const QString& key, bool fallback) const
{
    const QString v = value(section, key).toLower();
    if (v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("yes"))
        return true;
    if (v == QLatin1String("0") || v == QLatin1String("false") || v == QLatin1String("no"))
        return false;
    // Other whole numbers count too: "2" and "-1" are true, "00" is false.
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n != 0 : fallback;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    const int i = findKey(section, key);
    if (i >= 0) {
        // Keep the key's own spelling.
        QString k;
        splitKey(m_lines[i], &k, nullptr);
        m_lines[i] = k + u'=' + value;
        return;
    }
    int s = findSection(section);
    if (s < 0) {
        m_lines.append(u'[' + section + u']');
        m_lines.append(key + u'=' + value);
        return;
    }
    // After the section's last non-empty line.
    int at = sectionEnd(s);
    // With the header at 0, a key at 1, a blank at 2 and the next header at 3, the position goes
    // from 3 to 2, so the blank still parts the sections.
    while (at > s + 1 && m_lines[at - 1].trimmed().isEmpty())
        --at;
    m_lines.insert(at, key + u'=' + value);
}

void IniFile::setInt(const QString& section, const QString& key, int value)
{
    setValue(section, key, QString::number(value));
}

void IniFile::setBool(const QString& section, const QString& key, bool value)
{
    setValue(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::removeKey(const QString& section, const QString& key)
{
    // Only the first match goes; a duplicate further down the section would then answer lookups.
    const int i = findKey(section, key);
    if (i >= 0)
        m_lines.removeAt(i);
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const QString& line : m_lines) {
        if (isSectionLine(line))
            out << sectionName(line);
    }
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    const int s = findSection(section);
    if (s < 0)
        return out;
    const int end = sectionEnd(s);
    for (int i = s + 1; i < end; ++i) {
        QString k;
        if (splitKey(m_lines[i], &k, nullptr))
            out << k;
    }
    return out;
}

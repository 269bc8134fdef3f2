/*
 * Reads and writes the export's settings through IniFile. One ListKeys for each field list is
 * shared by readList, writeList and the count lines, so a load looks under the keys that a save
 * has used. Saving starts from the loaded file and sets the known keys in it before writing it
 * back.
 */
#include "payroll/export/transfer_settings.h"

#include <QDir>

#include <algorithm>

#include "core/platform/ini_file.h"

namespace {

const QString kXml = QStringLiteral("xml");
const QString kFieldName = QStringLiteral("FieldName");
const QString kFieldCaption = QStringLiteral("FieldDefination");

struct ListKeys {
    QString countKey;
    QString section;
};

// The count keys as they are written; keys are looked up without regard to case.
const ListKeys kKimlik{QStringLiteral("KimlikCount"), QStringLiteral("Kimlik")};
const ListKeys kPuantaj{QStringLiteral("PuantajCount"), QStringLiteral("Puantaj")};
const ListKeys kUcret{QStringLiteral("Ucretcount"), QStringLiteral("Ucret")};

QList<BordroField> readList(const IniFile& ini, const ListKeys& keys)
{
    // The stored count is the last index, not the number of fields: 2 reads entries 0, 1 and 2.
    // The clamp bounds the loop to kMaxChosenFields entries whatever number the file holds.
    const int count = std::clamp(ini.intValue(kXml, keys.countKey, 0), 0, kMaxChosenFields - 1);
    QList<BordroField> fields;
    for (int i = 0; i <= count; ++i)
        fields.append({ini.value(keys.section, kFieldName + QString::number(i)),
                       ini.value(keys.section, kFieldCaption + QString::number(i))});
    // Entry 0 is read even at count 0, so a list without fields arrives here as one empty entry.
    if (fields.size() == 1 && fields.first().isEmpty())
        fields.clear();
    return fields;
}

void writeList(IniFile& ini, const ListKeys& keys, const QList<BordroField>& fields)
{
    // Entry 0 is overwritten for an empty list too; otherwise its former field would be read back.
    // When a list shrinks from 5 to 3, entries 3 and 4 stay in the file, beyond the count that
    // readList follows.
    const QList<BordroField> entries = fields.isEmpty() ? QList<BordroField>{BordroField{}} : fields;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        ini.setValue(keys.section, kFieldName + QString::number(i), entries[i].name);
        ini.setValue(keys.section, kFieldCaption + QString::number(i), entries[i].caption);
    }
}

int countOf(const QList<BordroField>& fields)
{
    // Three fields give 2. No field and one field both give 0; the content of entry 0 tells them
    // apart.
    return std::max<int>(0, int(fields.size()) - 1);
}

} // namespace

QString xmlSettingsPath(const QString& programRoot)
{
    return QDir(programRoot).filePath(QStringLiteral("Transfer/xml.ini"));
}

bool loadXmlSettings(const QString& path, XmlTransferSettings& settings)
{
    IniFile ini(path);
    const bool read = ini.load();
    settings.fileName = ini.value(kXml, QStringLiteral("FileName"));
    settings.kimlik = readList(ini, kKimlik);
    settings.puantaj = readList(ini, kPuantaj);
    settings.ucret = readList(ini, kUcret);
    return read;
}

bool saveXmlSettings(const QString& path, const XmlTransferSettings& settings)
{
    IniFile ini(path);
    // Going on after a failed load would replace the file with one that holds only the keys set
    // below.
    if (!ini.load())
        return false;
    ini.setValue(kXml, QStringLiteral("FileName"), settings.fileName);
    ini.setInt(kXml, kKimlik.countKey, countOf(settings.kimlik));
    ini.setInt(kXml, kPuantaj.countKey, countOf(settings.puantaj));
    ini.setInt(kXml, kUcret.countKey, countOf(settings.ucret));
    writeList(ini, kKimlik, settings.kimlik);
    writeList(ini, kPuantaj, settings.puantaj);
    writeList(ini, kUcret, settings.ucret);
    return ini.save();
}

/*
 * Converts the leave settings between their text form and LeaveSettings, and loads and saves that
 * text through IniFile. text() and fromText() are counterparts and must change together. Values
 * stay strings throughout, so a band with an odd number survives loading and is left for the
 * calculation to refuse.
 */
#include "payroll/steps/leave_entitlement_settings.h"

#include <QFile>
#include <QStringList>

#include "core/platform/ini_file.h"

QString LeaveSettings::text() const
{
    QStringList lines{fieldName, lowerAge, upperAge, fixedDays};
    for (const LeaveBand& band : bands) {
        if (!band.isEmpty())
            lines << band.from + u'#' + band.to + u'#' + band.days + u'$';
    }
    return lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

// Cuts the first four lines off rest, then reads what remains character by character, so a band
// need not sit on one line.
LeaveSettings LeaveSettings::fromText(const QString& text)
{
    QString rest = text;
    auto nextLine = [&rest] {
        int end = rest.indexOf(u'\n');
        QString line = end < 0 ? rest : rest.left(end);
        rest = end < 0 ? QString() : rest.mid(end + 1);
        if (line.endsWith(u'\r'))
            line.chop(1);
        return line;
    };
    LeaveSettings settings;
    settings.fieldName = nextLine();
    settings.lowerAge = nextLine().trimmed();
    settings.upperAge = nextLine().trimmed();
    settings.fixedDays = nextLine().trimmed();

    QStringList fields{QString()};
    // value() yields an empty text for a missing field, so "1#5$" becomes a band with empty days;
    // fields after the third are ignored. Text after the last "$" closes no band and is dropped.
    auto closeBand = [&] {
        LeaveBand band{fields.value(0).trimmed(), fields.value(1).trimmed(), fields.value(2).trimmed()};
        if (!band.isEmpty())
            settings.bands << band;
        fields = {QString()};
    };
    for (const QChar c : rest) {
        if (c == u'\r' || c == u'\n')
            continue;
        if (c == u'#')
            fields << QString();
        else if (c == u'$')
            closeBand();
        else
            fields.last() += c;
    }
    return settings;
}

// On success *error is left untouched, so a caller that tests it must pass in an empty string.
LeaveSettings LeaveSettings::load(const QString& path, QString* error)
{
    IniFile file(path);
    if (!QFile::exists(path) || !file.load()) {
        if (error)
            *error = QStringLiteral("%1 dosyası okunamadı.").arg(path);
        return {};
    }
    return fromText(file.text());
}

bool LeaveSettings::save(const QString& path) const
{
    IniFile file(path);
    file.setText(text());
    return file.save();
}

namespace LeaveBands {

QList<LeaveBand> rowsOf(const QList<LeaveBand>& bands)
{
    return bands.isEmpty() ? QList<LeaveBand>{LeaveBand{}} : bands;
}

void remove(QList<LeaveBand>& bands, int row)
{
    if (row >= 0 && row < bands.size())
        bands.removeAt(row);
}

} // namespace LeaveBands

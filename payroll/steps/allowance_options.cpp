/*
 * Reads and writes the three allowance settings in the "AGI" section of an ini file. Loading
 * starts from the defaults and replaces what the file supplies, while saving first loads the file
 * and then changes just its own keys. The number helpers belong together: what numberText writes,
 * numberOf must read back unchanged.
 */
#include "payroll/steps/allowance_options.h"

#include <QLocale>

#include "core/platform/ini_file.h"
#include "core/platform/program_paths.h"
#include "core/platform/turkish_format.h"

namespace {

const QString kSection = QStringLiteral("AGI");
const QString kWage = QStringLiteral("Ucret");
const QString kStep = QStringLiteral("Yuvarla");
const QString kKind = QStringLiteral("Alan");

QString pathBelow(const QString& programRoot)
{
    return ProgramPaths::below(programRoot, QStringLiteral("Data/Options.ini"));
}

double numberOf(const IniFile& file, const QString& key, double fallback)
{
    const QString text = file.value(kSection, key).trimmed();
    if (text.isEmpty())
        return fallback;
    // A point or a comma as the decimal separator; no grouping.
    QLocale c = QLocale::c();
    // Otherwise the C locale could take a comma as grouping and read "1,234" as 1234. Rejected
    // here, the text goes on to the Turkish reading, which gives 1.234.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = c.toDouble(text, &ok);
    if (!ok)
        value = TurkishFormat::locale().toDouble(text, &ok);
    return ok ? value : fallback;
}

QString numberText(double value)
{
    QLocale locale = TurkishFormat::locale();
    // Grouping would break the way back: 1000 written as "1.000" would be read by numberOf as 1,
    // since it tries the decimal point first.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', QLocale::FloatingPointShortest);
}

} // namespace

AllowanceOptions AllowanceOptions::load(const QString& programRoot)
{
    IniFile file(pathBelow(programRoot));
    file.load();
    AllowanceOptions options;
    options.minimumWage = numberOf(file, kWage, kDefaultMinimumWage);
    options.step = numberOf(file, kStep, kDefaultStep);
    // A key that is present but empty is kept as an empty name, unlike the numbers, where a blank
    // text gives the default.
    if (file.hasKey(kSection, kKind))
        options.kind = file.value(kSection, kKind);
    return options;
}

bool AllowanceOptions::save(const QString& programRoot) const
{
    IniFile file(pathBelow(programRoot));
    // Without the file's present content, saving would lose the other sections, so a failed load
    // ends here with nothing written.
    if (!file.load())
        return false;
    file.setValue(kSection, kWage, numberText(minimumWage));
    file.setValue(kSection, kStep, numberText(step));
    file.setValue(kSection, kKind, kind);
    return file.save();
}

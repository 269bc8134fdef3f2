/*
 * Reads the program's options once, in the constructor, and keeps them trimmed; a later change of
 * the file needs a new object.
 */
#include "app/program_options.h"

#include <QRegularExpression>

#include "core/platform/ini_file.h"
#include "core/platform/program_paths.h"

namespace {
const QString kSection = QStringLiteral("Program");

bool isGuidForm(const QString& text)
{
    // Static, so the pattern is compiled once. The anchors make the whole text count: a GUID in
    // braces has 38 characters and does not match.
    static const QRegularExpression guid(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return guid.match(text).hasMatch();
}
} // namespace

QString ProgramOptions::defaultOstrivalArgument()
{
    return QStringLiteral("7D3A91C4-52E8-4B0F-A6D2-19C8E04F3B75");
}

ProgramOptions::ProgramOptions(const QString& programRoot)
{
    IniFile options(ProgramPaths::below(programRoot, QStringLiteral("Data/Options.ini")));
    options.load();
    m_startPage = options.value(kSection, QStringLiteral("StartPage")).trimmed();
    m_expectedPage = options.value(kSection, QStringLiteral("ExpectedPage")).trimmed();
    // Trimmed before the check, as a blank at either end would fail the pattern and bring in the
    // default.
    const QString argument = options.value(kSection, QStringLiteral("OstrivalArgument")).trimmed();
    m_ostrivalArgument = isGuidForm(argument) ? argument : defaultOstrivalArgument();
}

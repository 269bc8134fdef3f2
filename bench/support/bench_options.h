#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// Command-line options of the benchmark programs: "--name value".

inline QString textOption(const QStringList& args, const char* name)
{
    const qsizetype i = args.indexOf(QString::fromLatin1(name));
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
}

inline int intOption(const QStringList& args, const char* name, int fallback)
{
    const QString text = textOption(args, name);
    return text.isEmpty() ? fallback : text.toInt();
}

// "FIRST-LAST" (either end may be empty); none without the dash.
inline std::optional<std::pair<QString, QString>> cardRange(const QString& text)
{
    const qsizetype dash = text.indexOf(u'-');
    if (dash < 0)
        return std::nullopt;
    return std::pair{text.left(dash), text.mid(dash + 1)};
}

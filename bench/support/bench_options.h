#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <tuple>
#include <utility>

#include "core/platform/turkish_format.h"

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

// --repeat: how many times a timed run goes (3 unless told, at least once).
inline int repeatOption(const QStringList& args)
{
    return std::max(1, intOption(args, "--repeat", 3));
}

// The run request (a period and the persons of a card range) that --from, --to and --cards
// give to a run on --database; none, with the usage printed, when they are wrong.
template <typename Request> std::optional<Request> runRequestOf(const QStringList& args, const char* usage)
{
    Request request;
    request.startDate = TurkishFormat::parseShortDate(textOption(args, "--from"));
    request.endDate = TurkishFormat::parseShortDate(textOption(args, "--to"));
    if (const QString cards = textOption(args, "--cards"); !cards.isEmpty()) {
        const auto range = cardRange(cards);
        if (!range) {
            std::fprintf(stderr, "--cards FIRST-LAST\n");
            return std::nullopt;
        }
        std::tie(request.persons.firstCard, request.persons.lastCard) = *range;
    }
    if (textOption(args, "--database").isEmpty() || !request.startDate.isValid() ||
        !request.endDate.isValid()) {
        std::fprintf(stderr, "%s\n", usage);
        return std::nullopt;
    }
    return request;
}

/*
 * Cuts fields out of a terminal's line by position and checks that a layout of such positions is
 * usable. Positions count from 1 throughout. checkLayout stops at the first rule a layout breaks
 * and returns it as a code, which layoutProblemText turns into the sentence for the user.
 */
#include "attendance/layouts/terminal_layout.h"

#include <algorithm>

#include <QDir>

#include "core/platform/program_paths.h"

QString FieldSpan::of(const QString& line) const
{
    // Needed before mid(), which takes a length of -1 as "to the end of the line".
    if (length <= 0)
        return {};
    // mid() counts from 0, hence the 1 taken off: {5, 10} becomes mid(4, 10), the 5th to the 14th
    // character. A start below 1 is read as 1. A line that ends inside the span gives the shorter
    // rest, one that ends before it an empty text.
    return line.mid(std::max(start, 1) - 1, length);
}

bool TerminalLayout::isEntryKey(const QString& key) const
{
    return std::find(entryCodes.begin(), entryCodes.end(), key) != entryCodes.end();
}

TerminalLayout driverLineLayout()
{
    // One character between neighbouring fields belongs to no span, and the last field ends at
    // character 33. "001 0000012345 1 2024 03 05 08 30" gives terminal 001, card 0000012345, key
    // 1, then the date and the time.
    TerminalLayout layout;
    layout.terminal = {1, 3};
    layout.card = {5, 10};
    layout.key = {16, 1};
    layout.year = {18, 4};
    layout.month = {23, 2};
    layout.day = {26, 2};
    layout.hour = {29, 2};
    layout.minute = {32, 2};
    layout.entryCodes = {QStringLiteral("1"), {}, {}, {}};
    layout.exitCodes = {QStringLiteral("2"), {}, {}, {}};
    return layout;
}

QString pathBelowRoot(const QString& programRoot, const QString& path)
{
    return QDir::isAbsolutePath(path) ? path : ProgramPaths::below(programRoot, path);
}

namespace {

bool spanFits(const FieldSpan& span, int shortest, int longest)
{
    // The start has no upper limit, and spans are not compared with each other, so overlapping
    // ones pass.
    return span.start >= 1 && span.length >= shortest && span.length <= longest;
}

bool codesFit(const std::array<QString, 4>& codes)
{
    return std::all_of(codes.begin(), codes.end(),
                       [](const QString& code) { return code.size() <= kKeyCodeLength; });
}

} // namespace

LayoutProblem checkLayout(const TerminalLayout& l)
{
    // The order of the rows decides which problem is reported when there are several: a month of
    // length 3 and an hour of length 1 give MonthSpan. Equal limits, as for the year, allow just
    // that length.
    const struct {
        const FieldSpan& span;
        int shortest;
        int longest;
        LayoutProblem problem;
    } spans[] = {
        {l.card, 1, kCardLength, LayoutProblem::CardSpan},
        {l.year, 4, 4, LayoutProblem::YearSpan},
        {l.month, 1, 2, LayoutProblem::MonthSpan},
        {l.day, 1, 2, LayoutProblem::DaySpan},
        {l.key, 1, 1, LayoutProblem::KeySpan},
        {l.hour, 2, 2, LayoutProblem::HourSpan},
        {l.minute, 2, 2, LayoutProblem::MinuteSpan},
        {l.terminal, 1, kTerminalCodeLength, LayoutProblem::TerminalSpan},
    };
    for (const auto& s : spans) {
        if (!spanFits(s.span, s.shortest, s.longest))
            return s.problem;
    }
    if (!codesFit(l.entryCodes) || !codesFit(l.exitCodes))
        return LayoutProblem::KeyCode;
    if (l.driverProgram.size() > kLayoutPathLength || l.transferFile.size() > kLayoutPathLength)
        return LayoutProblem::Path;
    return LayoutProblem::None;
}

QString layoutProblemText(LayoutProblem problem)
{
    // The limits stand as digits in these sentences, while checkLayout takes some from constants:
    // change both together.
    const QString start = QStringLiteral("başlangıcı 1 veya daha büyük olmalı, ");
    switch (problem) {
    case LayoutProblem::None:
        break;
    case LayoutProblem::CardSpan:
        return QStringLiteral("Kart No: ") + start + QStringLiteral("adedi 1 ile 20 arasında olmalıdır.");
    case LayoutProblem::YearSpan:
        return QStringLiteral("Yıl: ") + start + QStringLiteral("adedi 4 olmalıdır.");
    case LayoutProblem::MonthSpan:
        return QStringLiteral("Ay: ") + start + QStringLiteral("adedi 1 veya 2 olmalıdır.");
    case LayoutProblem::DaySpan:
        return QStringLiteral("Gün: ") + start + QStringLiteral("adedi 1 veya 2 olmalıdır.");
    case LayoutProblem::KeySpan:
        return QStringLiteral("Tuş: ") + start + QStringLiteral("adedi 1 olmalıdır.");
    case LayoutProblem::HourSpan:
        return QStringLiteral("Saat: ") + start + QStringLiteral("adedi 2 olmalıdır.");
    case LayoutProblem::MinuteSpan:
        return QStringLiteral("Dakika: ") + start + QStringLiteral("adedi 2 olmalıdır.");
    case LayoutProblem::TerminalSpan:
        return QStringLiteral("Terminal Kodu: ") + start +
               QStringLiteral("adedi 1 ile 10 arasında olmalıdır.");
    case LayoutProblem::KeyCode:
        return QStringLiteral("Giriş ve çıkış kodları en fazla 1 karakter olabilir.");
    case LayoutProblem::Path:
        return QStringLiteral("Terminal programı ve aktarım dosyası en fazla 75 karakter olabilir.");
    }
    return {};
}

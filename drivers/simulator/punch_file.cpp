/*
 * Turns fixed-width text lines into punches, from a byte array or from a file that is first read
 * whole into one. A line must match the layout to the character before its numbers are taken.
 * Parsing is all or nothing: the first line that fails empties the list and sets the error, while
 * an empty error marks success.
 */
#include "drivers/simulator/punch_file.h"

#include <QFile>

namespace {

// The digits of a field of the line, as a number; -1 when it holds anything else.
int64_t field(const QByteArray& line, int start, int width)
{
    int64_t value = 0;
    for (int i = start; i < start + width; ++i) {
        const char c = line[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

bool separatorsStand(const QByteArray& line)
{
    static const struct {
        int at;
        char c;
    } separators[] = {{3, ','}, {14, ','}, {16, ','}, {21, '/'}, {24, '/'}, {27, ','}, {30, ':'}, {33, ':'}};
    for (const auto& s : separators)
        if (line[s.at] != s.c)
            return false;
    return true;
}

} // namespace

PunchFileContent parsePunchLines(const QByteArray& text)
{
    PunchFileContent content;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QByteArray line = lines[n];
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        TerminalSimulator::Punch p;
        // The length is tested first: separators and fields are looked up at fixed offsets up to
        // 35, which exist only in a line of 36 characters.
        const bool shaped = line.size() == 36 && separatorsStand(line);
        // The card may exceed what a driver converts: it is served as written.
        const int64_t card = shaped ? field(line, 4, 10) : -1;
        const int64_t key = shaped ? field(line, 15, 1) : -1;
        if (shaped) {
            p.terminal = int32_t(field(line, 0, 3));
            p.year = int32_t(field(line, 17, 4));
            p.month = int32_t(field(line, 22, 2));
            p.day = int32_t(field(line, 25, 2));
            p.hour = int32_t(field(line, 28, 2));
            p.minute = int32_t(field(line, 31, 2));
            p.second = int32_t(field(line, 34, 2));
        }
        // A field with a non-digit gives -1, and an unshaped line leaves card and key at -1, so
        // this one test catches both.
        if (card < 0 || key < 0 || p.terminal < 0 || p.year < 0 || p.month < 0 || p.day < 0 || p.hour < 0 ||
            p.minute < 0 || p.second < 0) {
            content.punches.clear();
            // n counts the blank lines too, so the number matches the line's place in the text.
            content.error = QStringLiteral("line %1 is not a line of the drivers (\"%2\")")
                                .arg(n + 1)
                                .arg(QString::fromLatin1(line.left(60)));
            return content;
        }
        // Going through a number drops the leading zeros: 0000001234 becomes "1234".
        p.enrolNumber = std::to_string(card);
        p.inOut = key == 1 ? 0 : 1;
        content.punches.push_back(p);
    }
    return content;
}

PunchFileContent readPunchFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        PunchFileContent content;
        content.error = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        return content;
    }
    return parsePunchLines(file.readAll());
}

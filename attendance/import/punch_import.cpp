/*
 * Turns each raw line of a transfer file into a stored punch, an applied special card or a
 * rejection. importLine decodes the line, handle cuts and checks its fields, and classify decides
 * which path the card takes. A stored punch leaves its data in m_last, which applyExcuseCard needs
 * for the special cards that follow, so lines must come in file order. Lines that are neither
 * blank nor passed over end in accept or reject, which keep the counters, the raw lists and the
 * observer in step. Cards, groups and terminal codes are cached for the object's life, so table
 * changes made during an import go unnoticed.
 */
#include "attendance/import/punch_import.h"

#include <algorithm>

#include "attendance/import/punch_text.h"
#include "core/db/result_set.h"
#include "core/platform/text_encoding.h"

namespace {

const QString kInvalidTime = QStringLiteral("Geçersiz Saat");
const QString kInvalidDate = QStringLiteral("Geçersiz Tarih");
const QString kUnknownCard = QStringLiteral("Tanımsız Kart");
const QString kInvalidTerminal = QStringLiteral("Geçersiz Terminal");
const QString kInvalidSpecialCard = QStringLiteral("Geçersiz M. Kartı");
const QString kRepeatedCard = QStringLiteral("Kart Tekrarı");
const QString kRepeatedSpecialCard = QStringLiteral("Kart Tekrarı (M)");
const QString kSpecialCardTimeOut = QStringLiteral("M. Kartı Süre Aşımı");

// A slice the column cannot hold (too long, or a byte Windows-1254 leaves undefined) is no
// card or terminal code of anybody, and never reaches the engine, which would refuse it. Nor is
// one with a control character (NUL, a tab, DEL), which no terminal sends in its code.
bool fitsColumn(const QString& text, int length)
{
    const auto isControl = [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; };
    return text.size() <= length && isWindows1254Text(text) &&
           std::none_of(text.begin(), text.end(), isControl);
}

std::optional<int> intOf(const std::optional<qint64>& value)
{
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

} // namespace

// The rounding rules are read right here, so the transaction must already be usable. The decoder
// is stateless so that the bytes of one line cannot affect the next.
PunchImport::PunchImport(Transaction& transaction, TerminalLayout layout, ImportOptions options,
                         ImportObserver& observer)
    : m_transaction(transaction), m_layout(std::move(layout)), m_options(options), m_observer(observer),
      m_rules(loadPunchRoundingRules(transaction)), m_stays(transaction),
      m_person(transaction, QStringLiteral("select PKNO, GRUP from KIMLIK where PKNO = ?")),
      m_specialCard(transaction,
                    QStringLiteral("select KART, TOLERANS, KTUR, MAK, ALAN, ITUR, MAZERET, ISURE, "
                                   "ITIP, CIKIS from MKART where KART = ?")),
      m_group(transaction, QStringLiteral("select * from GRUP where KOD = ?")),
      m_decoder("windows-1254", QStringConverter::Flag::Stateless)
{
}

void PunchImport::importLine(const QByteArray& raw, bool mayBeStored)
{
    Line line;
    line.raw = raw;
    line.mayBeStored = mayBeStored;
    // One decoder for every line (decodeWindows1254 makes one a call).
    line.text = m_decoder.decode(raw);
    if (!line.text.trimmed().isEmpty())
        handle(line);
    // Reached whichever way handle returned, so the observer hears of the line once, after its
    // accept or reject.
    m_observer.lineRead();
}

void PunchImport::handle(Line& line)
{
    const QString& text = line.text;
    line.card = m_layout.card.of(text);
    line.timeText = m_layout.hour.of(text) + u':' + m_layout.minute.of(text);
    line.key = m_layout.key.of(text);
    line.terminal = m_layout.terminal.of(text);
    const QString dateText =
        m_layout.day.of(text) + u'.' + m_layout.month.of(text) + u'.' + m_layout.year.of(text);

    // Time is checked before date, so a line with both wrong is reported for its time. Either
    // rejection returns before m_last is looked at, and the last person stays in place.
    const std::optional<int> minute = ParsePunchTime(line.timeText);
    if (!minute)
        return reject(line, kInvalidTime, line.timeText, &ImportCounters::invalidDateTime);
    const std::optional<QDate> day = ParsePunchDate(dateText);
    if (!day)
        return reject(line, kInvalidDate, dateText, &ImportCounters::invalidDateTime);
    line.minute = *minute;
    line.day = *day;

    // A special card belongs to the person just before it on the same day and terminal:
    // a new day or a new terminal's block leaves no last person.
    if (m_last && (m_last->day != line.day || m_last->terminal != line.terminal))
        m_last.reset();

    const CardEntry& card = classify(line.card);
    switch (card.kind) {
    case CardKind::Unknown:
        return reject(line, kUnknownCard, line.card, &ImportCounters::unknownCard);
    case CardKind::Person: {
        // The group's address is kept in m_last beyond this call, so it has to be a lasting
        // object: groupOf returns an entry of m_groups or m_noGroup, never a temporary.
        const WorkGroup& group = groupOf(card.group);
        if (!terminalAllowed(group, line.terminal))
            return reject(line, kInvalidTerminal, line.terminal, &ImportCounters::invalidTerminal);
        LastPunch stored;
        if (!storePersonnelPunch(line, group, stored)) {
            // After a repeat no person is left, so the special cards behind it are rejected as
            // well. In a file read again the repeat is expected: passedOver then marks the person,
            // and those cards are dropped without being counted.
            m_last.reset();
            if (line.mayBeStored) {
                m_last = LastPunch{line.card, line.minute, line.day, line.terminal, &group, -1, true};
                return;
            }
            return reject(line, kRepeatedCard, line.timeText, &ImportCounters::repeatedCard);
        }
        m_last = stored;
        return accept(line);
    }
    case CardKind::Special:
        // Applied, or refused, when its punch was stored.
        if (m_last && m_last->passedOver)
            return;
        // Judged against the person it would be applied to, never a rejected line's.
        if (m_last && !terminalAllowed(*m_last->group, line.terminal))
            return reject(line, kInvalidTerminal, line.terminal, &ImportCounters::invalidTerminal);
        // There is no person at the start of the file, after a change of day or terminal, or after
        // a repeated punch.
        if (!m_last)
            return reject(line, kInvalidSpecialCard, line.card, &ImportCounters::invalidSpecialCard);
        // A refusal has already been reported inside applyExcuseCard; rejecting here too would
        // count the line twice.
        if (applyExcuseCard(line, card.special))
            accept(line);
        return;
    }
}

const PunchImport::CardEntry& PunchImport::classify(const QString& card)
{
    // Unknown cards are cached like the others, so a number that recurs through the file is looked
    // up once.
    const auto cached = m_cards.find(card);
    if (cached != m_cards.end())
        return cached->second;

    // The engine ignores trailing blanks when it compares; the card must match exactly.
    CardEntry entry;
    if (!card.trimmed().isEmpty() && fitsColumn(card, kCardLength)) {
        m_person.setText(0, card);
        m_person.execute();
        while (m_person.fetch()) {
            if (m_person.getText(0) == card) {
                entry.kind = CardKind::Person;
                entry.group = m_person.getInt(1);
            }
        }
        // KIMLIK takes precedence: MKART is asked only about a number that no person holds.
        if (entry.kind == CardKind::Unknown) {
            m_specialCard.setText(0, card);
            m_specialCard.execute();
            while (m_specialCard.fetch()) {
                if (m_specialCard.getText(0) != card)
                    continue;
                entry.kind = CardKind::Special;
                ExcuseCard& c = entry.special;
                c.number = card;
                // A null TOLERANS becomes 0, which applyExcuseCard takes as no time limit. A null
                // MAK likewise becomes 0 and gives an hourly leave no computed start or end.
                c.timeOut = int(m_specialCard.getInt(1).value_or(0));
                c.kind = m_specialCard.getText(2).value_or(QString());
                c.leaveLength = int(m_specialCard.getInt(3).value_or(0));
                c.field = m_specialCard.getInt(4);
                c.leaveKind = m_specialCard.getText(5).value_or(QString());
                c.reason = m_specialCard.getText(6).value_or(QString());
                c.wholeDayMinutes = intOf(m_specialCard.getInt(7));
                c.durationKind = m_specialCard.getText(8).value_or(QString());
                c.autoExit = m_specialCard.getText(9).value_or(QString());
            }
        }
    }
    return m_cards.emplace(card, std::move(entry)).first->second;
}

const WorkGroup& PunchImport::groupOf(std::optional<qint64> code)
{
    if (!code)
        return m_noGroup;
    auto cached = m_groups.find(*code);
    if (cached == m_groups.end()) {
        m_group.setInt(0, *code);
        m_group.execute();
        QStringList columns;
        QList<QVariantList> rows;
        if (m_group.fetch()) {
            columns = m_group.columnNames();
            rows.append(m_group.row());
        }
        // Only the first row is used; the rest are read to the end of the result and dropped.
        while (m_group.fetch()) {
        }
        // A person whose group is gone has no shift windows and no terminal restriction.
        cached = m_groups
                     .emplace(*code,
                              rows.isEmpty() ? WorkGroup{} : WorkGroup::fromRow(ResultSet(columns, rows), 0))
                     .first;
    }
    return cached->second;
}

bool PunchImport::terminalAllowed(const WorkGroup& group, const QString& terminal)
{
    auto fits = m_terminalFits.find(terminal);
    if (fits == m_terminalFits.end())
        fits = m_terminalFits.emplace(terminal, fitsColumn(terminal, kTerminalCodeLength)).first;
    // This comes before the group's own rule because a group without a code admits any terminal,
    // and the punch would then carry the code into GIRCIK.
    if (!fits->second)
        return false;
    return group.terminalCode.trimmed().isEmpty() || terminal == group.terminalCode;
}

// The order of steps matters. The side is found from the minute as punched, rounding depends on
// the side, and the repeat test uses the rounded minute because that is what the table holds. If a
// rule rounds an entry at 483 to 480, then 480 is tested and stored. Nothing is written before the
// test has passed.
bool PunchImport::storePersonnelPunch(const Line& line, const WorkGroup& group, LastPunch& stored)
{
    const QList<StayRow> rows = m_stays.around(line.card, line.day);
    PairChoice pair;
    if (m_options.keyMode) {
        // Any key that the layout does not list as an entry key counts as an exit.
        pair.side = m_layout.isEntryKey(line.key) ? PunchSide::Entry : PunchSide::Exit;
        pair.sira = FindPairByKey(rows, pair.side, line.day, line.minute);
    } else {
        pair = FindPairAutomatic(rows, group, line.day, line.minute);
    }
    const int minute = RoundPunchMinutes(
        m_rules, line.minute, pair.side == PunchSide::Entry ? QStringLiteral("G") : QStringLiteral("C"));
    if (!IsNewPunch(rows, line.day, minute, m_options.tolerance))
        return false;

    qint64 inserted = -1;
    if (pair.sira >= 0)
        m_stays.complete(pair.sira, pair.side, line.day, minute);
    else
        inserted = m_stays.insert(line.card, pair.side, line.day, minute, line.terminal);
    // The rounded minute is kept, and a special card's time limit counts from it: for a punch at
    // 483 stored as 480, a card at 486 is 6 minutes later, not 3.
    stored = {line.card, minute, line.day, line.terminal, &group, inserted};
    return true;
}

LeaveStore& PunchImport::leaves()
{
    if (!m_leaves)
        m_leaves.emplace(m_transaction);
    return *m_leaves;
}

// Needs m_last to be set, which handle has checked. Each return of false comes after a call to
// reject, so the caller must only report success.
bool PunchImport::applyExcuseCard(const Line& line, const ExcuseCard& card)
{
    LastPunch& last = *m_last;
    const int m = line.minute;
    // Clock minutes alone: a card after midnight never times out.
    if (card.timeOut > 0 && m - last.minute > card.timeOut) {
        // A time-out shares its counter with the repeats; only the reason text tells them apart.
        reject(line, kSpecialCardTimeOut, line.timeText, &ImportCounters::repeatedCard);
        return false;
    }

    if (!card.isLeaveCard()) {
        // A department card marks the row the punch created, once.
        if (last.insertedSira > 0 && m_stays.setDepartment(last.insertedSira, last.card, card.field)) {
            // Clearing the key sends a second department card after the same punch to the
            // rejection below. A punch that completed an existing stay has -1 from the start, so
            // its department card is refused too.
            last.insertedSira = -1;
            return true;
        }
        reject(line, kInvalidSpecialCard, line.card, &ImportCounters::invalidSpecialCard);
        return false;
    }

    // The values fill CardLeave by position, and the last three are all texts, so a swapped pair
    // would still compile.
    const CardLeave leave{card.field, card.leaveKind, card.reason, card.autoExit};
    // A whole-day card skips the repeat test: replaceDay clears the day first, so the same card
    // read twice still leaves one row.
    if (card.isWholeDay()) {
        leaves().replaceDay(last.card, line.day, leave, card.creditedMinutes());
        return true;
    }

    const QList<LeaveRow> rows = leaves().around(last.card, line.day);
    // The minute is tested and stored as punched; only personnel punches are rounded.
    if (IsDuplicateLeavePunch(rows, line.day, m, m_options.tolerance)) {
        reject(line, kRepeatedSpecialCard, line.timeText, &ImportCounters::repeatedCard);
        return false;
    }
    // A card at 600 with a length of 60 gives an end of 660. Without a length the new leave stays
    // open until a later card closes it through setEnd.
    const std::optional<int> end =
        card.leaveLength > 0 ? std::optional<int>(m + card.leaveLength) : std::nullopt;
    if (m_options.keyMode && m_layout.isEntryKey(line.key)) {
        const qint64 n = FindLeaveByKey(rows, true, line.day, m);
        // When a leave is completed, only its missing side is written; the computed end and this
        // card's reason are used for new rows alone.
        if (n > 0)
            leaves().setStart(n, last.card, m);
        else
            leaves().insertHourly(last.card, line.day, leave, m, end);
    } else if (m_options.keyMode) {
        const qint64 n = FindLeaveByKey(rows, false, line.day, m);
        if (n > 0) {
            leaves().setEnd(n, last.card, m);
        } else {
            // A leave that ended here lasted its length before, never starting after its end
            // nor before the day.
            const std::optional<int> start =
                card.leaveLength > 0 ? std::optional<int>(std::max(0, m - card.leaveLength)) : std::nullopt;
            // With a length of 60, a card at 600 stores 540 to 600, while one at 30 stores 0 to 30
            // because the start is held at 0 instead of -30.
            leaves().insertHourly(last.card, line.day, leave, start, m);
        }
    } else {
        // Without keys, the stored rows decide what the card means. With no length set, a card at
        // 600 opens a leave, and one at 660 closes it if 660 is past the day turn; otherwise the
        // second card opens another.
        const qint64 n = FindLeaveAutomatic(rows, *last.group, line.day, m);
        if (n > 0)
            leaves().setEnd(n, last.card, m);
        else
            leaves().insertHourly(last.card, line.day, leave, m, end);
    }
    return true;
}

void PunchImport::accept(const Line& line)
{
    // Counted before the observer is told, so the totals it receives include this line. The list
    // keeps the raw bytes, while the observer gets the decoded text.
    ++m_counters.accepted;
    m_accepted.append(line.raw);
    m_observer.lineAccepted(line.text, m_counters);
}

void PunchImport::reject(const Line& line, const QString& reason, const QString& value,
                         int ImportCounters::*counter)
{
    // The caller picks the counter through a pointer to member. The parentheses are required,
    // since ++ binds tighter than .* and would otherwise apply to m_counters itself.
    ++(m_counters.*counter);
    m_rejected.append(line.raw);
    m_observer.lineRejected({line.text, reason, value}, m_counters);
}

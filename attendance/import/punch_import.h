#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringDecoder>

#include <optional>
#include <unordered_map>

#include "attendance/import/excuse_card.h"
#include "attendance/import/import_progress.h"
#include "attendance/import/leave_store.h"
#include "attendance/import/stay_store.h"
#include "attendance/layouts/terminal_layout.h"
#include "core/db/statement.h"
#include "masterdata/payrules/punch_rounding.h"
#include "masterdata/worktime/work_group.h"

class Transaction;

struct ImportOptions {
    bool keyMode = false; // Key of section Options: entry and exit by the line's key
    int tolerance = 5;    // minutes of the duplicate tests
};

// The lines of one transfer file read into GIRCIK and OZELIZIN within the caller's
// transaction: each line is cut by the layout, checked (time, date, card, terminal, special
// card), and stored as a personnel punch (paired and rounded) or applied as a special card to
// the person of the last accepted punch; every other line is rejected with its reason.
//
//     PunchImport import(transaction, layout, options, observer);
//     for (const QByteArray& line : lines)
//         import.importLine(line);
//     // import.counters(), acceptedLines() and rejectedLines() for the logs
//
// Statements are prepared once; persons, special cards and work groups are read once per card
// or group. The transaction must outlive the object.
class PunchImport {
public:
    PunchImport(Transaction& transaction, TerminalLayout layout, ImportOptions options,
                ImportObserver& observer);

    // One line as read from the file, without its line end. A blank line is only counted as read.
    // A line that may be stored already (its file is read again from its start) is passed over
    // when it repeats a stored punch, and so are the special cards after it: neither counted nor
    // listed as the clerk's repeats.
    void importLine(const QByteArray& line, bool mayBeStored = false);

    const ImportCounters& counters() const { return m_counters; }
    // The lines as read, in the order met.
    const QList<QByteArray>& acceptedLines() const { return m_accepted; }
    const QList<QByteArray>& rejectedLines() const { return m_rejected; }

private:
    enum class CardKind { Unknown, Person, Special };
    struct CardEntry {
        CardKind kind = CardKind::Unknown;
        std::optional<qint64> group; // a person's KIMLIK.GRUP
        ExcuseCard special;
    };
    // The person of the last accepted personnel punch ("LastCard"), what his special cards
    // are measured against, and the row his punch inserted (-1: it completed one). A punch
    // passed over as stored already passes its special cards over too.
    struct LastPunch {
        QString card;
        int minute = 0;
        QDate day;
        QString terminal;
        const WorkGroup* group = nullptr;
        qint64 insertedSira = -1;
        bool passedOver = false;
    };
    struct Line {
        QByteArray raw;
        QString text;
        QString card;
        QString timeText;
        QString key;
        QString terminal;
        QDate day;
        int minute = 0;
        bool mayBeStored = false;
    };

    void handle(Line& line);
    const CardEntry& classify(const QString& card);
    const WorkGroup& groupOf(std::optional<qint64> code);
    // The group's MKOD exactly, or any code GIRCIK.MKOD can hold when the group has none.
    bool terminalAllowed(const WorkGroup& group, const QString& terminal);
    // Stores the punch; false when it is a duplicate.
    bool storePersonnelPunch(const Line& line, const WorkGroup& group, LastPunch& stored);
    // Applies the card to the last person; false when refused (already recorded).
    bool applyExcuseCard(const Line& line, const ExcuseCard& card);
    LeaveStore& leaves();

    void accept(const Line& line);
    void reject(const Line& line, const QString& reason, const QString& value, int ImportCounters::*counter);

    Transaction& m_transaction;
    const TerminalLayout m_layout;
    const ImportOptions m_options;
    ImportObserver& m_observer;
    const QList<PunchRoundingRule> m_rules;
    StayStore m_stays;
    std::optional<LeaveStore> m_leaves;
    Statement m_person;
    Statement m_specialCard;
    Statement m_group;
    // Node maps: the entries stay where they are while others are added.
    std::unordered_map<QString, CardEntry> m_cards;
    std::unordered_map<qint64, WorkGroup> m_groups;
    // Whether GIRCIK.MKOD can hold a terminal code, by code: a file has a few.
    std::unordered_map<QString, bool> m_terminalFits;
    QStringDecoder m_decoder;
    const WorkGroup m_noGroup;
    std::optional<LastPunch> m_last;
    ImportCounters m_counters;
    QList<QByteArray> m_accepted;
    QList<QByteArray> m_rejected;
};

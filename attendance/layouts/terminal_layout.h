#pragma once

#include <QString>

#include <array>

// A terminal type (SAAT): where each field stands in a line of its transfer file, which
// key codes mean entry, the driver program that fills the file and where the file lies.

// One field of a line: its 1-based start column and its number of characters.
struct FieldSpan {
    int start = 0;
    int length = 0;

    // The characters from the start column for the length; shorter or empty past the line's
    // end, never trimmed. A start before the first column counts from the first.
    QString of(const QString& line) const;
    bool operator==(const FieldSpan&) const = default;
};

struct TerminalLayout {
    QString name;                      // TIP, as typed (trailing blanks kept)
    FieldSpan card;                    // PKNOBAS, PKNOBIT
    FieldSpan year;                    // YILBAS, YILBIT
    FieldSpan month;                   // AYBAS, AYBIT
    FieldSpan day;                     // GUNBAS, GUNBIT
    FieldSpan key;                     // TUSBAS, TUSBIT
    FieldSpan hour;                    // SAATBAS, SAATBIT
    FieldSpan minute;                  // DAKIKABAS, DAKIKABIT
    FieldSpan terminal;                // MKBAS, MKBIT
    std::array<QString, 4> entryCodes; // GIRIS, GIRIS1, GIRIS2, GIRIS3 (empty when not set)
    std::array<QString, 4> exitCodes;  // CIKIS, CIKIS1, CIKIS2, CIKIS3: stored and shown only
    bool isDefault = false;            // AKTIF "*"
    QString driverProgram;             // EXEPATH
    QString transferFile;              // TRANSFILE

    // Every key that equals none of the entry codes (exactly) is an exit, an empty key too
    // unless an entry code is empty.
    bool isEntryKey(const QString& key) const;

    bool operator==(const TerminalLayout&) const = default;
};

// The layout that reads the drivers' lines "ttt,cccccccccc,k,yyyy/mm/dd,hh:mm:ss": card 5/10,
// key 16/1, year 18/4, month 23/2, day 26/2, hour 29/2, minute 32/2, terminal 1/3, entry
// key "1", exit key "2". Names, program and file are left to the caller.
TerminalLayout driverLineLayout();

// A path of a layout or a setting: an absolute one as it is, any other below the program root
// ("Pendrake\\AccessFile.txt" is <root>/Pendrake/AccessFile.txt).
QString pathBelowRoot(const QString& programRoot, const QString& path);

// The column sizes a layout must fit: the card goes to PKNO, the terminal code to MKOD, a
// time "hh:mm" to GSAAT/CSAAT; the codes and the paths are columns of SAAT.
inline constexpr int kTerminalNameLength = 10;
inline constexpr int kCardLength = 20;
inline constexpr int kTerminalCodeLength = 10;
inline constexpr int kKeyCodeLength = 1;
inline constexpr int kLayoutPathLength = 75;

// What keeps a layout from reading transfer lines into the tables, the first in the order of
// the window's rows.
enum class LayoutProblem {
    None,
    CardSpan,     // start below 1, length 1 to 20
    YearSpan,     // length 4: a date has a four-digit year
    MonthSpan,    // length 1 or 2
    DaySpan,      // length 1 or 2
    KeySpan,      // length 1: the key is compared with one-character codes
    HourSpan,     // length 2: a time has two hour digits
    MinuteSpan,   // length 2: and two minute digits
    TerminalSpan, // length 1 to 10
    KeyCode,      // an entry or exit code longer than one character
    Path,         // a path longer than 75 characters
};
LayoutProblem checkLayout(const TerminalLayout& layout);
// The message for a problem (caption "Geçersiz Bilgi"); empty for None.
QString layoutProblemText(LayoutProblem problem);

#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TDmod;

// Entry/exit times typed by hand: the adding of "Giriş Çıkış Ekleme" for several persons
// and the correction of one record in "Giriş Çıkış Düzeltme". Every side written here
// carries the manual mark (readManualMark), so typed records stay apart from terminal ones.
namespace ManualEntry {

// A refused check: the box and where the focus goes.
enum class Focus { None, EntryDate, EntryTime, EntryTolerance, ExitTolerance };
struct Refusal {
    QString caption;
    QString text;
    Focus focus = Focus::None;
};

// "Ekle" of the adding window.
struct AddRequest {
    QDate entryDate;
    QString entryTime; // clock text; empty or "__:__" is no entry
    QString entryTolerance;
    QDate exitDate;
    QString exitTime;
    QString exitTolerance;
    QStringList cards; // the chosen persons' cards, in grid order, blanks left out
};

// The checks of "Ekle" in their order; none when it may go on. A tolerance beside a given
// time must be a whole number (checked last, before anything is written).
std::optional<Refusal> checkAdd(const AddRequest& request);

// A whole number from 0 to bound - 1.
using RandomDraw = std::function<int(int bound)>;

// The minutes of a typed time spread by ± tolerance: minutes - tolerance + a draw from 0 to
// 2 * tolerance - 1, none drawn for a tolerance of 0. The result stays on its date: it is
// clamped to 00:00 .. 23:59.
int spreadMinutes(int minutes, int tolerance, const RandomDraw& draw);

// AddEntryExitRecords, in one action: per card an incomplete record of the person (by SIRA) is
// completed, else a record inserted (MKOD "Bilinmiyor"). `step` runs after each person.
// The request must have passed checkAdd. Answers the number of persons handled.
int AddEntryExitRecords(TDmod& dmod, const AddRequest& request, const QString& mark, const RandomDraw& draw,
                        const std::function<void()>& step = {});
QString addAuditText(int persons);

// The record a correction changes, as the opener found it.
struct EditedPair {
    QString entryKind; // GTUR
    QString exitKind;  // CTUR
    QString cardNo;    // PKNO
    std::optional<int> entryMinute;
    std::optional<int> exitMinute;
    qint64 sequence = 0; // SIRA
    QDate entryDate;     // invalid when the record has no entry
    QDate exitDate;      // invalid when it has no exit
};

// What the correcting window shows at first.
struct CorrectionStart {
    EditedPair original;
    QString firstName;
    QString surname;
    QString entryTime;
    QString exitTime;
    QDate entryDate; // the entry date, or the exit date of a record without entry
    QDate exitDate;  // the exit date, or the entry date of an open record
};
CorrectionStart correctionStart(const EditedPair& original, const QString& firstName, const QString& surname,
                                const QString& entryTime, const QString& exitTime);

// "Kaydet" of the correcting window.
struct Correction {
    QDate entryDate;
    QString entryTime;
    QDate exitDate;
    QString exitTime;
};
std::optional<Refusal> checkCorrection(const Correction& correction);

// SaveEditedPair in one action. A side whose minutes changed (or that was typed where there
// was none) takes the mark; a cleared side loses date, time, minutes and mark. False when the
// record is no longer there: nothing was changed.
bool SaveEditedPair(TDmod& dmod, const EditedPair& original, const Correction& correction,
                    const QString& mark);
QString correctionAuditText(const EditedPair& original);
// The box of a correction whose record was deleted meanwhile.
Refusal lostRecordMessage();

} // namespace ManualEntry

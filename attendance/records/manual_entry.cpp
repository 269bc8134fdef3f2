/*
 * Decides whether typed entry and exit times may be stored, and writes them to GIRCIK. Adding and
 * correcting take the same path: a check answers a refusal or nothing, the typed texts become one
 * Side for the entry and one for the exit, and a single action binds those sides to SQL parameters
 * by position. A side without a time stays empty in all its fields. The writers don't repeat the
 * checks, so checkAdd has to run before AddEntryExitRecords and checkCorrection before
 * SaveEditedPair.
 */
#include "attendance/records/manual_entry.h"

#include <algorithm>

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "core/platform/turkish_format.h"
#include "core/text/time_text.h"

namespace ManualEntry {

namespace {

const QString kDateCaption = QStringLiteral("Tarih Giriş Hatası");
const QString kTimeCaption = QStringLiteral("Saat Hatası");
const QString kExitTooLate =
    QStringLiteral("Giriş tarihi çıkış tarihinden en fazla 1 (bir) gün fazla olabilir. "
                   "Lütfen giriş ve çıkış tarihlerini kontrol ediniz..!");
const QString kExitBeforeEntry = QStringLiteral("Giriş tarihi çıkış tarihinden küçük olamaz. Lütfen giriş ve "
                                                "çıkış tarihlerini kontrol ediniz..!");
const QString kNoTimeStart =
    QStringLiteral("Giriş çıkış saatleri alanlarının her ikisini birden boş bırakamazsınız.");
const QString kNoTimeEnd = QStringLiteral(" Lütfen giriş veya çıkış saati alanlarından birisini giriniz..!");

bool given(const QString& clockText)
{
    // A negative result means that no time was typed. Minute 0 passes the test, so midnight counts
    // as a real time.
    return ClockTextToMinutes(clockText) >= 0;
}

std::optional<QString> textOrNull(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// One side of a record as it is written; all empty for a time not given.
struct Side {
    std::optional<QDate> date;
    std::optional<int> minutes;
    std::optional<QString> clock;
    std::optional<QString> mark;
    std::optional<QString> key;
    bool isGiven() const { return date.has_value(); }
};

// Turns one typed side into its column values. The clock text is made from the spread minutes and
// not from the typed text, so that both columns agree: 08:00 with a tolerance of 5 and a draw of 7
// gives 480 - 5 + 7 = 482 for both.
Side typedSide(const QDate& date, const QString& time, const QString& tolerance, const QString& mark,
               const RandomDraw& draw)
{
    if (!given(time))
        return {};
    const int minutes = spreadMinutes(ClockTextToMinutes(time), tolerance.trimmed().toInt(), draw);
    return {date, minutes, MinutesToClockText(minutes), textOrNull(mark), QStringLiteral("0")};
}

// Fills five consecutive parameters in the order date, minutes, clock text, mark, key. The column
// lists in AddEntryExitRecords follow this order, so a change here has to be made there too.
void bindSide(Statement& s, int first, const Side& side)
{
    s.setDay(first, side.date);
    s.setInt(first + 1, side.minutes);
    s.setText(first + 2, side.clock);
    s.setText(first + 3, side.mark);
    s.setText(first + 4, side.key);
}

// A tolerance matters only beside a given time; without one, even unreadable text passes. With
// one, an empty tolerance is refused, because toInt reports failure on an empty text.
bool toleranceReadable(const QString& time, const QString& tolerance)
{
    bool ok = true;
    if (given(time))
        tolerance.trimmed().toInt(&ok);
    return ok;
}

Refusal toleranceRefusal(const QString& tolerance, Focus focus)
{
    return {QStringLiteral("Hata"),
            QStringLiteral("'") + tolerance + QStringLiteral("' geçerli bir tam sayı değil."), focus};
}

} // namespace

std::optional<Refusal> checkAdd(const AddRequest& request)
{
    // The exit may fall on the entry date or the day after. With an entry on 10 March, an exit on
    // 11 March passes and one on 12 March is refused.
    if (request.exitDate > request.entryDate.addDays(1))
        return Refusal{kDateCaption, kExitTooLate, Focus::EntryDate};
    if (request.exitDate < request.entryDate)
        return Refusal{kDateCaption, kExitBeforeEntry, Focus::EntryDate};
    if (!given(request.entryTime) && !given(request.exitTime))
        return Refusal{kTimeCaption, kNoTimeStart + u'\n' + kNoTimeEnd, Focus::EntryTime};
    if (request.cards.isEmpty())
        return Refusal{
            QStringLiteral("Eksik Bilgi"),
            QStringLiteral("Ekleme işleminin başlatılabilmesi için en az bir tane personel seçilmelidir. "
                           "Seçili personel bulunamadığı için ekleme yapılamıyor."),
            Focus::None};
    if (!toleranceReadable(request.entryTime, request.entryTolerance))
        return toleranceRefusal(request.entryTolerance, Focus::EntryTolerance);
    if (!toleranceReadable(request.exitTime, request.exitTolerance))
        return toleranceRefusal(request.exitTolerance, Focus::ExitTolerance);
    return std::nullopt;
}

int spreadMinutes(int minutes, int tolerance, const RandomDraw& draw)
{
    // A negative tolerance passes checkAdd, being a whole number, and counts as 0 here so that it
    // can't become a negative bound for the draw.
    if (tolerance <= 0)
        return minutes;
    // For 480 and a tolerance of 10 the draw gives 0 to 19, so the result lies between 470 and
    // 489. At 00:05 the same draw could reach -5, which the clamp lifts to 0.
    return std::clamp(minutes - tolerance + draw(2 * tolerance), 0, 1439);
}

int AddEntryExitRecords(TDmod& dmod, const AddRequest& request, const QString& mark, const RandomDraw& draw,
                        const std::function<void()>& step)
{
    return dmod.runAction([&](Transaction& t) {
        const bool entryGiven = given(request.entryTime);
        const bool exitGiven = given(request.exitTime);
        // An incomplete record of the person that the typed sides complete, the oldest first.
        QString search;
        QVariantList dates;
        // With both times typed, either open side will do if the recorded side lies on its typed
        // date. A comparison with a null date is not true in SQL, so a match has exactly one side
        // missing.
        if (entryGiven && exitGiven) {
            search = QStringLiteral("(GTARIH is null or CTARIH is null) and (GTARIH = ? or CTARIH = ?)");
            dates = {request.entryDate, request.exitDate};
        } else if (entryGiven) {
            search = QStringLiteral("GTARIH is null and CTARIH = ?");
            dates = {request.entryDate};
        } else {
            search = QStringLiteral("CTARIH is null and GTARIH = ?");
            dates = {request.exitDate};
        }
        Statement find(t, QStringLiteral("select first 1 SIRA, GTARIH from GIRCIK where PKNO = ? and ") +
                              search + QStringLiteral(" order by SIRA"));
        Statement writeEntry(t,
                             QStringLiteral("update GIRCIK set GTARIH = ?, GDAKIKA = ?, GSAAT = ?, GTUR = ?, "
                                            "TUS1 = ? where SIRA = ? and PKNO = ?"));
        Statement writeExit(t,
                            QStringLiteral("update GIRCIK set CTARIH = ?, CDAKIKA = ?, CSAAT = ?, CTUR = ?, "
                                           "TUS2 = ? where SIRA = ? and PKNO = ?"));
        Statement insert(
            t, QStringLiteral("insert into GIRCIK (GTARIH, GDAKIKA, GSAAT, GTUR, TUS1, CTARIH, CDAKIKA, "
                              "CSAAT, CTUR, TUS2, SIRA, PKNO, MKOD) "
                              "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Bilinmiyor')"));
        int handled = 0;
        for (const QString& card : request.cards) {
            // Both sides are built anew for each card, so with a tolerance every person gets
            // separate draws.
            const Side entry =
                typedSide(request.entryDate, request.entryTime, request.entryTolerance, mark, draw);
            const Side exit =
                typedSide(request.exitDate, request.exitTime, request.exitTolerance, mark, draw);
            find.setText(0, card);
            for (int i = 0; i < dates.size(); ++i)
                find.setValue(i + 1, dates[i]);
            find.execute();
            if (find.fetch()) {
                const qint64 sequence = *find.getInt(0);
                // The recorded side stays as it is and only the missing one is written. The search
                // above makes sure that the side chosen here was typed: a lone entry finds only
                // records without entry, a lone exit only records without exit.
                const bool hasEntry = !find.isNull(1);
                Statement& write = hasEntry ? writeExit : writeEntry;
                const Side& side = hasEntry ? exit : entry;
                bindSide(write, 0, side);
                write.setInt(5, sequence);
                write.setText(6, card);
                write.execute();
            } else {
                bindSide(insert, 0, entry);
                bindSide(insert, 5, exit);
                insert.setInt(10, NextKeyValue(t, QStringLiteral("GIRCIK"), QStringLiteral("SIRA")));
                insert.setText(11, card);
                insert.execute();
            }
            ++handled;
            // Runs while the transaction is still open. Calling an empty std::function would
            // throw, hence the test.
            if (step)
                step();
        }
        return handled;
    });
}

QString addAuditText(int persons)
{
    return QStringLiteral("Giriş Çıkış Ekleme. Toplam Kayit : ") + QString::number(persons);
}

CorrectionStart correctionStart(const EditedPair& original, const QString& firstName, const QString& surname,
                                const QString& entryTime, const QString& exitTime)
{
    // The values follow the member order of CorrectionStart. A missing date borrows the other one:
    // a record with only an exit on 5 March gives 5 March twice.
    return {original,
            firstName,
            surname,
            entryTime,
            exitTime,
            original.entryDate.isValid() ? original.entryDate : original.exitDate,
            original.exitDate.isValid() ? original.exitDate : original.entryDate};
}

std::optional<Refusal> checkCorrection(const Correction& correction)
{
    if (correction.exitDate < correction.entryDate)
        return Refusal{kDateCaption, kExitBeforeEntry, Focus::EntryDate};
    if (!given(correction.entryTime) && !given(correction.exitTime))
        return Refusal{kTimeCaption, kNoTimeStart + kNoTimeEnd, Focus::EntryTime};
    return std::nullopt;
}

namespace {

Side correctedSide(const QDate& date, const QString& time, const QString& formerMark,
                   const std::optional<int>& formerMinutes, const QString& mark)
{
    if (!given(time))
        return {};
    const int minutes = ClockTextToMinutes(time);
    // A side keeps its former mark while its minutes are unchanged, even if its date was
    // corrected. With 480 before, typing 08:00 keeps the mark, while 08:05 gives 485 and takes the
    // new one.
    const QString kind = formerMinutes == minutes ? formerMark : mark;
    return {date, minutes, MinutesToClockText(minutes), textOrNull(kind), std::nullopt};
}

} // namespace

bool SaveEditedPair(TDmod& dmod, const EditedPair& original, const Correction& correction,
                    const QString& mark)
{
    const Side entry = correctedSide(correction.entryDate, correction.entryTime, original.entryKind,
                                     original.entryMinute, mark);
    const Side exit =
        correctedSide(correction.exitDate, correction.exitTime, original.exitKind, original.exitMinute, mark);
    // The key uses the original date, which the row still carries, and not the corrected one. The
    // exit date steps in for a record without entry, because an equality test against a null date
    // finds nothing.
    const bool byEntry = original.entryDate.isValid();
    const QString key = QStringLiteral(" where PKNO = ? and SIRA = ? and ") +
                        (byEntry ? QStringLiteral("GTARIH = ?") : QStringLiteral("CTARIH = ?"));
    const QVariantList keyValues{original.cardNo, original.sequence,
                                 byEntry ? original.entryDate : original.exitDate};
    return dmod.runAction([&](Transaction& t) {
        if (Sql::query(t, QStringLiteral("select SIRA from GIRCIK") + key, keyValues).isEmpty())
            return false;
        Statement update(t, QStringLiteral("update GIRCIK set GTARIH = ?, GDAKIKA = ?, GSAAT = ?, GTUR = ?, "
                                           "CTARIH = ?, CDAKIKA = ?, CSAAT = ?, CTUR = ?") +
                                key);
        const auto bind = [&](int first, const Side& side) {
            update.setDay(first, side.date);
            update.setInt(first + 1, side.minutes);
            update.setText(first + 2, side.clock);
            update.setText(first + 3, side.mark);
        };
        bind(0, entry);
        bind(4, exit);
        // The where clause follows the eight set values, four a side, so its card, SIRA and date
        // are parameters 8 to 10.
        for (int i = 0; i < keyValues.size(); ++i)
            update.setValue(8 + i, keyValues[i]);
        update.execute();
        return true;
    });
}

QString correctionAuditText(const EditedPair& original)
{
    // An empty date is written as the day of date value 0.
    const auto day = [](const QDate& date) {
        return TurkishFormat::shortDate(date.isValid() ? date : QDate(1899, 12, 30));
    };
    return QStringLiteral("Giriş Çıkış Değiştirme. Kart No : ") + original.cardNo +
           QStringLiteral(" Giriş Tarihi : ") + day(original.entryDate) + QStringLiteral(" Çıkış Tarihi : ") +
           day(original.exitDate);
}

Refusal lostRecordMessage()
{
    return {QStringLiteral("Uyarı"),
            QStringLiteral(
                "Düzeltilmek istenen kayıt bulunamadı; başka bir kullanıcı tarafından silinmiş olabilir. "
                "Hiçbir değişiklik yapılmadı."),
            Focus::None};
}

} // namespace ManualEntry

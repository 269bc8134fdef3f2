/*
 * Checks what happens to hand-typed entry and exit times, first in the functions that need no
 * database (refusals, minute spread, audit texts) and then in GIRCIK itself. The database tests
 * fill the table with addRecord, run the add or the correction, and compare the whole table as
 * text through records(), so an unwanted change to a neighbouring record shows too. Randomness
 * comes in as a function argument, which lets CountingDraw or a lambda fix each drawn minute.
 * Corrections start from pairOf, which reads a stored row into the EditedPair handed to
 * SaveEditedPair.
 */
#include "attendance/records/manual_entry.h"

#include <QDir>
#include <QFile>

#include "attendance/records/manual_mark.h"
#include "tests/attendance/records/records_fixture.h"

using namespace ManualEntry;

namespace {

// Draws 0, 1, 2, ... in turn, each below its bound.
struct CountingDraw {
    // Runs on over all calls and is not reset, so three draws below 10 give 0, 1 and 2.
    int next = 0;
    // Kept in call order, so a test can check how often a draw was made as well as its range.
    QList<int> bounds;
    // The returned function holds a pointer to this object: the object must outlive it and must
    // not be moved. Functions taken from the same object share one counter. The bound must not be
    // 0, because the modulo divides by it.
    RandomDraw draw()
    {
        return [this](int bound) {
            bounds << bound;
            return next++ % bound;
        };
    }
};

// Both tolerances are "0", so a test that wants a spread sets its own. The exit date is counted
// from the entry date: exitDays 1 is a night shift, -1 an exit before the entry. A side is left
// out with an empty time or with the blank mask "__:__".
AddRequest request(const QString& entryTime, const QString& exitTime, const QStringList& cards,
                   const QDate& entryDate = QDate(2026, 3, 2), int exitDays = 0)
{
    AddRequest r;
    r.entryDate = entryDate;
    r.entryTime = entryTime;
    r.entryTolerance = QStringLiteral("0");
    r.exitDate = entryDate.addDays(exitDays);
    r.exitTime = exitTime;
    r.exitTolerance = QStringLiteral("0");
    r.cards = cards;
    return r;
}

struct AddCheckCase {
    const char* name;
    AddRequest request;
    // No caption means that the request must be accepted; text and focus are then not looked at.
    std::optional<QString> caption;
    QString text;
    Focus focus;
};

// The case "dates checked without times" breaks three rules at once, with dates two days apart, no
// time and no card, and expects the date refusal, so the dates have to be checked first. The other
// refused cases break one rule each.
TEST(ManualEntryChecks, AddChecksInTheirOrder)
{
    const QString late =
        "Giriş tarihi çıkış tarihinden en fazla 1 (bir) gün fazla olabilir. Lütfen giriş ve çıkış "
        "tarihlerini kontrol ediniz..!";
    const QString before =
        "Giriş tarihi çıkış tarihinden küçük olamaz. Lütfen giriş ve çıkış tarihlerini kontrol ediniz..!";
    const QString noTime =
        "Giriş çıkış saatleri alanlarının her ikisini birden boş bırakamazsınız.\n Lütfen giriş "
        "veya çıkış saati alanlarından birisini giriniz..!";
    const QString noPerson =
        "Ekleme işleminin başlatılabilmesi için en az bir tane personel seçilmelidir. Seçili "
        "personel bulunamadığı için ekleme yapılamıyor.";
    // A tolerance matters just where its side has a time. Here the entry has 08:00, so its empty
    // tolerance is refused as not a number.
    AddRequest emptyTolerance = request("08:00", "__:__", {"10"});
    emptyTolerance.entryTolerance.clear();
    // The same empty tolerance, but the entry has no time: this request must pass.
    AddRequest emptyUnusedTolerance = request("__:__", "17:00", {"10"});
    emptyUnusedTolerance.entryTolerance.clear();
    AddRequest badExitTolerance = request("08:00", "17:00", {"10"});
    badExitTolerance.exitTolerance = "x";
    const QList<AddCheckCase> cases{
        {"exit two days later", request("22:00", "06:00", {"10"}, QDate(2026, 3, 2), 2), "Tarih Giriş Hatası",
         late, Focus::EntryDate},
        {"dates checked without times", request("", "", {}, QDate(2026, 3, 2), 2), "Tarih Giriş Hatası", late,
         Focus::EntryDate},
        {"exit before entry", request("08:00", "", {"10"}, QDate(2026, 3, 2), -1), "Tarih Giriş Hatası",
         before, Focus::EntryDate},
        {"no time", request("__:__", "", {"10"}), "Saat Hatası", noTime, Focus::EntryTime},
        {"no person", request("08:00", "", {}), "Eksik Bilgi", noPerson, Focus::None},
        {"empty tolerance beside a time", emptyTolerance, "Hata", "'' geçerli bir tam sayı değil.",
         Focus::EntryTolerance},
        {"exit tolerance not a number", badExitTolerance, "Hata", "'x' geçerli bir tam sayı değil.",
         Focus::ExitTolerance},
        {"empty tolerance beside no time", emptyUnusedTolerance, std::nullopt, {}, Focus::None},
        {"next day's exit",
         request("22:00", "06:00", {"10"}, QDate(2026, 3, 2), 1),
         std::nullopt,
         {},
         Focus::None},
    };
    for (const AddCheckCase& c : cases) {
        const std::optional<Refusal> refusal = checkAdd(c.request);
        // Stops at the first wrong outcome, because the lines below would otherwise read an empty
        // optional.
        ASSERT_EQ(refusal.has_value(), c.caption.has_value()) << c.name;
        if (!refusal)
            continue;
        EXPECT_EQ(refusal->caption, *c.caption) << c.name;
        EXPECT_EQ(refusal->text, c.text) << c.name;
        EXPECT_EQ(refusal->focus, c.focus) << c.name;
    }
}

TEST(ManualEntryChecks, CorrectionChecks)
{
    const QDate d(2026, 3, 2);
    // The exit lies on 1 March, one day before the entry.
    const auto check = checkCorrection({d, "08:00", d.addDays(-1), "17:00"});
    ASSERT_TRUE(check);
    EXPECT_EQ(check->caption, "Tarih Giriş Hatası");
    EXPECT_EQ(check->focus, Focus::EntryDate);
    // The blank mask and the empty string both count as no time.
    const auto noTime = checkCorrection({d, "__:__", d, ""});
    ASSERT_TRUE(noTime);
    EXPECT_EQ(noTime->caption, "Saat Hatası");
    // Unlike the text for adding, this one has no line break after its first sentence.
    EXPECT_EQ(noTime->text,
              "Giriş çıkış saatleri alanlarının her ikisini birden boş bırakamazsınız. Lütfen giriş "
              "veya çıkış saati alanlarından birisini giriniz..!");
    EXPECT_EQ(noTime->focus, Focus::EntryTime);
    // No limit on the distance of the dates here.
    EXPECT_FALSE(checkCorrection({d, "08:00", d.addDays(3), ""}));
}

// The result is minutes minus tolerance plus a draw below twice the tolerance. For 480 and 5 the
// draw is 0 to 9, which gives 475 to 484; 485 cannot come up. Results outside the day are clamped:
// 10 - 30 + 0 = -20 becomes 0, and 1430 - 30 + 59 = 1459 becomes 1439.
TEST(ManualEntryChecks, SpreadStaysOnItsDate)
{
    struct Case {
        int minutes;
        int tolerance;
        int draw;
        int expected;
    };
    for (const Case& c : QList<Case>{{480, 5, 0, 475},
                                     {480, 5, 9, 484},
                                     {10, 30, 0, 0},       // 23:40 of the day before: clamped to 00:00
                                     {1430, 30, 59, 1439}, // 00:19 of the next day: clamped to 23:59
                                     {0, 1, 0, 0},
                                     {1439, 1, 1, 1439}}) {
        QList<int> bounds;
        const int spread = spreadMinutes(c.minutes, c.tolerance, [&](int bound) {
            bounds << bound;
            return c.draw;
        });
        EXPECT_EQ(spread, c.expected) << c.minutes << " ± " << c.tolerance;
        // Comparing the whole list also proves that there was exactly one draw.
        EXPECT_EQ(bounds, QList<int>{2 * c.tolerance});
    }
    bool drawn = false;
    // Without a tolerance the bound would be 0, which leaves no number to draw from, so the draw
    // must not be called at all.
    EXPECT_EQ(spreadMinutes(480, 0,
                            [&](int) {
                                drawn = true;
                                return 0;
                            }),
              480);
    EXPECT_FALSE(drawn);
}

TEST(ManualEntryChecks, AuditTextsAndStart)
{
    EXPECT_EQ(addAuditText(3), "Giriş Çıkış Ekleme. Toplam Kayit : 3");
    // The entry date stays unset. The audit text then prints 30.12.1899, day zero of the day count
    // that the audit records use.
    EditedPair exitOnly;
    exitOnly.cardNo = "20";
    exitOnly.exitDate = QDate(2026, 3, 2);
    EXPECT_EQ(correctionAuditText(exitOnly),
              "Giriş Çıkış Değiştirme. Kart No : 20 Giriş Tarihi : 30.12.1899 Çıkış Tarihi : 02.03.2026");
    // A side without a date starts with the date of the other side, here the exit's for the entry.
    const CorrectionStart start = correctionStart(exitOnly, "Ayşe", "Demir", "", "18:00");
    EXPECT_EQ(start.entryDate, exitOnly.exitDate);
    EXPECT_EQ(start.exitDate, exitOnly.exitDate);
    // The mirrored case: an open record lends its entry date to the exit.
    EditedPair open;
    open.entryDate = QDate(2026, 3, 5);
    EXPECT_EQ(correctionStart(open, "", "", "08:00", "").exitDate, open.entryDate);
}

// The three persons have the card numbers "10", "20" and "30", which the requests below name.
class ManualEntryTest : public RecordsTest {
protected:
    ManualEntryTest()
    {
        for (int ps : {10, 20, 30})
            addPerson(ps, "Ad", "Soyad");
    }
    // Uses the fixture's draws, so several adds in one test go on with the same count.
    int add(const AddRequest& r, const QString& mark = QStringLiteral("E"))
    {
        return AddEntryExitRecords(dmod(), r, mark, draws.draw());
    }
    CountingDraw draws;
};

// The spread starts at 480 - 5 = 475, and the draws 0, 1 and 2 give the three persons 475, 476 and
// 477. Each person thus gets a minute of his own instead of one shared by all.
TEST_F(ManualEntryTest, EntriesWithToleranceForSeveralPersons)
{
    AddRequest r = request("08:00", "__:__", {"10", "20", "30"});
    r.entryTolerance = "5";
    int steps = 0;
    // The last argument is called once for each person, as a progress step.
    EXPECT_EQ(AddEntryExitRecords(dmod(), r, "E", draws.draw(), [&] { ++steps; }), 3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(records(),
              (QStringList{"10 02.03 07:55/475 E 0 > - Bilinmiyor", "20 02.03 07:56/476 E 0 > - Bilinmiyor",
                           "30 02.03 07:57/477 E 0 > - Bilinmiyor"}));
    // One draw for each person, with bound 2 * 5; the missing exit draws nothing.
    EXPECT_EQ(draws.bounds, (QList<int>{10, 10, 10}));
}

TEST_F(ManualEntryTest, CompletesIncompleteRecords)
{
    const QDate d = kDay;
    addRecord("10", d, 480);                    // 1 open terminal record
    addRecord("20", std::nullopt, -1, d, 1020); // 2 exit-only terminal record
    addRecord("30", d, 470);                    // 3 open
    addRecord("30", d, 475);                    // 4 open, later key
    add(request("__:__", "17:00", {"10"}));     // exit completes the open record
    add(request("08:05", "", {"20"}));          // entry completes the exit-only record
    // The typed 08:00 is dropped: record 3 keeps its 07:50, and no fifth record appears.
    add(request("08:00", "17:30", {"30"}));     // both: only the exit into the first open one
    // A completed side carries the mark E and key 0, while the side that was there keeps its null
    // mark, its key and the record's MKOD 001.
    EXPECT_EQ(records(), (QStringList{"10 02.03 08:00/480 null 1 > 02.03 17:00/1020 E 0 001",
                                      "20 02.03 08:05/485 E 0 > 02.03 17:00/1020 null 2 001",
                                      "30 02.03 07:50/470 null 1 > 02.03 17:30/1050 E 0 001",
                                      "30 02.03 07:55/475 null 1 > - 001"}));
}

TEST_F(ManualEntryTest, NightShiftWithoutIncompleteRecordInsertsOneRecord)
{
    // Complete on both sides, so there is nothing to fill in and it must come out unchanged.
    addRecord("10", kDay.addDays(-3), 480, kDay.addDays(-3), 1000);
    // The null mark has to reach the table as NULL on both sides, not as empty text.
    add(request("22:00", "06:00", {"10"}, kDay, 1), QString());
    EXPECT_EQ(records(), (QStringList{"10 27.02 08:00/480 null 1 > 27.02 16:40/1000 null 2 001",
                                      "10 02.03 22:00/1320 null 0 > 03.03 06:00/360 null 0 Bilinmiyor"}));
}

TEST_F(ManualEntryTest, AFailureWritesNothing)
{
    // The second card is longer than PKNO: the first person's record goes too.
    EXPECT_ANY_THROW(add(request("08:00", "", {"10", QString(30, u'9')})));
    EXPECT_EQ(count("select count(*) from GIRCIK"), 0);
}

// Adds no persons: the rows carry a card number, and that is enough for the corrections here.
class CorrectionTest : public RecordsTest {
protected:
    // The braces fill EditedPair by position, so the order of the columns in the query must follow
    // its fields. The record must exist, since the values come from row 0.
    EditedPair pairOf(qint64 sira)
    {
        const ResultSet r = dmod().read(
            "select GTUR, CTUR, PKNO, GDAKIKA, CDAKIKA, SIRA, GTARIH, CTARIH from GIRCIK where SIRA = ?",
            {sira});
        // Keeps a missing side apart from midnight, which is minute 0.
        const auto minute = [](const QVariant& v) {
            return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
        };
        return {r.value(0, 0).toString(),
                r.value(0, 1).toString(),
                r.value(0, 2).toString(),
                minute(r.value(0, 3)),
                minute(r.value(0, 4)),
                r.value(0, 5).toLongLong(),
                r.value(0, 6).isNull() ? QDate() : r.value(0, 6).toDate(),
                r.value(0, 7).isNull() ? QDate() : r.value(0, 7).toDate()};
    }
    // Reads the pair right before saving, so it matches the stored row. A test of a row that
    // changes in between has to call pairOf itself.
    bool save(qint64 sira, const Correction& c) { return SaveEditedPair(dmod(), pairOf(sira), c, "E"); }
};

TEST_F(CorrectionTest, MarksFollowChangedMinutes)
{
    const QDate d = kDay;
    addRecord("10", d, 480, d, 1020);                                     // 1 terminal record
    addRecord("20", d, 480, d, 1020, "X", "Y");                           // 2 marked sides
    addRecord("30", std::nullopt, -1, d, 1020);                           // 3 exit only
    addRecord("40", d, 480, d, 1020);                                     // 4
    // 08:00 is still minute 480, so the entry keeps its null mark; 17:10 is 1030 instead of 1020,
    // so the exit gets E.
    EXPECT_TRUE(save(1, {d, "08:00", d, "17:10"}));                       // only the exit changed
    EXPECT_TRUE(save(2, {d.addDays(1), "08:00", d.addDays(1), "17:00"})); // dates only: marks kept
    EXPECT_TRUE(save(3, {d, "07:30", d, "17:00"})); // an entry typed where there was none
    // Clearing the time removes the entry's day with it, although a date is still given.
    EXPECT_TRUE(save(4, {d, "__:__", d, "17:00"})); // entry cleared: exit-only record
    // A null mark prints as "null" but a null key as nothing, which explains the two spaces after
    // E in the third record.
    EXPECT_EQ(records(), (QStringList{"10 02.03 08:00/480 null 1 > 02.03 17:10/1030 E 2 001",
                                      "20 03.03 08:00/480 X 1 > 03.03 17:00/1020 Y 2 001",
                                      "30 02.03 07:30/450 E  > 02.03 17:00/1020 null 2 001",
                                      "40 - > 02.03 17:00/1020 null 2 001"}));
}

TEST_F(CorrectionTest, ARecordDeletedMeanwhileChangesNothing)
{
    addRecord("10", kDay, 480, kDay, 1020);
    // Same card, next day: a save that searched by card alone could hit this record.
    addRecord("10", kDay.addDays(1), 480);
    // Read before the deletion, as by someone who still has the record open.
    const EditedPair pair = pairOf(1);
    run("delete from GIRCIK where SIRA = 1");
    EXPECT_FALSE(SaveEditedPair(dmod(), pair, {kDay, "09:00", kDay, "18:00"}, "E"));
    EXPECT_EQ(records(), QStringList{"10 03.03 08:00/480 null 1 > - 001"});
    // An exit-only record is found by its exit date.
    addRecord("10", std::nullopt, -1, kDay, 1000);
    // This record has SIRA 3, as the fixture's counter does not go back after a deletion. Its exit
    // moves from minute 1000 to 1020 and so gets the mark.
    EXPECT_TRUE(SaveEditedPair(dmod(), pairOf(3), {kDay, "", kDay, "17:00"}, "E"));
    EXPECT_EQ(records().last(), "10 - > 02.03 17:00/1020 E 2 001");
}

TEST_F(CorrectionTest, ManualMarkSetting)
{
    // The mark is E as long as no settings have been written.
    EXPECT_EQ(readManualMark(root()), "E");
    QDir().mkpath(root() + "/Data");
    // Truncates the file, so each call replaces the earlier value.
    const auto write = [&](const QByteArray& value) {
        QFile file(root() + "/Data/Settings.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[manuelio]\r\nmenulcharecter=" + value + "\r\n");
    };
    // Only the first character of the setting counts.
    write("MX");
    EXPECT_EQ(readManualMark(root()), "M");
    // Blanks alone give a null mark, not a space, and so does an empty value.
    write("  ");
    EXPECT_TRUE(readManualMark(root()).isNull());
    write("");
    EXPECT_TRUE(readManualMark(root()).isNull());
}

} // namespace

// The export against a database: who is exported, in which order, and what a failure leaves.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>

#include <sys/stat.h>

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "payroll/export/xml_transfer.h"
#include "personnel/filters/card_range.h"
#include "personnel/filters/org_filter.h"
#include "tests/payroll/export/sheet_cells.h"
#include "tests/payroll/export/transfer_fixture.h"

namespace {

// Exports from the fixture's database to a file in its folder and reads that file back. A test
// changes persons or the request, exported() writes and parses the workbook, and cards() reduces
// it to who is in it and in which order. Other tests call XmlTransfer::write directly to see what
// remains on disk, which exception comes out or what progress is told. The last two need no
// database and check the refusal of empty field lists and the resolving of a typed file name.
class XmlTransferTest : public TransferTest {
protected:
    // Without arguments it takes all persons in card order. The path is the same on each call, so
    // a later request().path names the file just written.
    XmlTransfer::Request request(const SqlCondition& persons = {},
                                 TransferQuery::Order order = TransferQuery::Order::CardNo)
    {
        XmlTransfer::Request r;
        r.path = db.folder().file("aktarim.xml");
        r.query = {from, to, persons, order};
        r.sheet.personnel = {{"PKNO", "Kart No"}, {"AD", "Adi"}, {"SOYAD", "Soyadi"}};
        // The hours column carries the code that the fixture's payroll field got, so its name is
        // built here and not written out.
        r.sheet.timesheet = {{"GIRIS", "Gir St"}, {QString("SAAT%1").arg(fieldCode), "NÇ"}};
        r.sheet.wage = {{"NCUCRET", "NÇ Ucr"}, {"CALSURSAAT1", "Cal Sur"}};
        r.created = QDateTime(QDate(2026, 2, 1), QTime(9, 0));
        return r;
    }

    SheetCells exported(XmlTransfer::Request r)
    {
        XmlTransfer::write(dmod().database(), r);
        QFile file(r.path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return readSheetCells(file.readAll());
    }

    // The card of each person row.
    static QStringList cards(const SheetCells& cells)
    {
        QStringList out;
        // Rows 0 and 1 hold dates and captions. Column 1 is the card because PKNO leads the
        // personnel list.
        for (int r = 2; r < cells.rows.size(); ++r)
            out << cells.at(r, 1);
        return out;
    }

    // Taken before and after a failed export, to show that the folder lists no additional file.
    QStringList folderFiles() const { return QDir(db.folder().path()).entryList(QDir::Files); }
};

TEST_F(XmlTransferTest, PersonsWithAWageRowOfExactlyThePeriodAreExported)
{
    // 4713 has timesheet rows on all five days but a wage row for the month only, so it is left
    // out.
    const SheetCells cells = exported(request());
    EXPECT_EQ(cards(cells), QStringList({"4711", "4712", "4714"}));
    EXPECT_EQ(cells.columnCount, "15"); // 3 + 5 days of 2 + 2
    EXPECT_EQ(cells.row(2), (QMap<int, QString>{{1, "4711"},
                                                {2, "Sukru"},
                                                {3, "Ozturk"},
                                                {4, "08:00"},
                                                {5, "08:00"},
                                                {6, "08:00"},
                                                {7, "08:00"},
                                                {8, "08:00"},
                                                {9, "08:00"},
                                                {10, "08:00"},
                                                {11, "08:00"},
                                                {12, "08:00"},
                                                {13, "08:00"},
                                                {14, "1250,75"},
                                                {15, "45:00"}}));
    EXPECT_EQ(cells.at(3, 3), "Celik & Ogl.");
    // The wage row of the period, not the other one; CALSURSAAT1 is the wage row's column, not
    // the timesheet row's of the same name.
    EXPECT_EQ(cells.at(3, 14), "900");
    EXPECT_EQ(cells.at(3, 15), "45:00");
    // The group of day d starts at 4 + 2d. 4712 worked on 5 and 6 January, which fills columns 4
    // to 7; 8 to 13 have no text, and the wage stays at 14 and 15.
    EXPECT_EQ(cells.row(3).keys(), QList<int>({1, 2, 3, 4, 5, 6, 7, 14, 15}));
}

TEST_F(XmlTransferTest, APersonHiredOnTheThirdDayStartsInThatDaysColumns)
{
    const SheetCells cells = exported(request());
    // Secures the row used below: two caption rows and two persons come before 4714, which puts it
    // in row 4. Its first day, 7 January, is day 2 and starts at column 4 + 2 * 2 = 8.
    ASSERT_EQ(cards(cells).value(2), "4714");
    EXPECT_EQ(cells.row(4).keys(), QList<int>({1, 2, 3, 8, 9, 10, 11, 14, 15}));
    EXPECT_EQ(cells.at(4, 8), "09:00");
    EXPECT_EQ(cells.at(1, 8), "Gir St");
    EXPECT_EQ(cells.at(0, 8), "07.01.2026");
}

TEST_F(XmlTransferTest, EveryOrderKeepsAPersonsRowsTogether)
{
    // 4712 gets the name of 4711, so a name order alone would mix their days.
    run("update KIMLIK set AD = 'Şükrü', SOYAD = 'Öztürk', IGTARIH = ? where PS = 4712", {QDate(2020, 1, 6)});
    // Can Ak leads both name orders; the two persons named Şükrü Öztürk then follow by card, which
    // breaks the tie.
    const struct {
        TransferQuery::Order order;
        QStringList cards;
    } cases[] = {
        {TransferQuery::Order::CardNo, {"4711", "4712", "4714"}},
        {TransferQuery::Order::NameSurname, {"4714", "4711", "4712"}},
        {TransferQuery::Order::SurnameName, {"4714", "4711", "4712"}},
        {TransferQuery::Order::HireDate, {"4711", "4712", "4714"}},
    };
    // All four exports go to one path, so each later one also replaces the file of the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.order));
        const SheetCells cells = exported(request({}, c.order));
        EXPECT_EQ(cards(cells), c.cards);
        EXPECT_EQ(cells.rows.size(), 5);
    }
}

TEST_F(XmlTransferTest, NamesRunInTurkishAlphabeticalOrder)
{
    // Çelik before Demir, as the alphabet has it (by code, Ç would follow every plain letter).
    run("update KIMLIK set AD = 'Ömer', SOYAD = 'Demir' where PS = 4714");
    run("update KIMLIK set AD = 'Ayşe' where PS = 4711");
    // By surname Çelik, Demir, Öztürk. By name there are two called Ayşe, and 4712 precedes 4711
    // although its card is higher: the surname decides before the card does.
    const struct {
        TransferQuery::Order order;
        QStringList cards;
    } cases[] = {
        {TransferQuery::Order::SurnameName, {"4712", "4714", "4711"}},
        {TransferQuery::Order::NameSurname, {"4712", "4711", "4714"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.order));
        EXPECT_EQ(cards(exported(request({}, c.order))), c.cards);
    }
}

TEST_F(XmlTransferTest, TheJoinedRowNamesTheFieldsAndOnlyTheChosenAreRead)
{
    // Read again with every day of the person, a photo would fill the memory.
    run("update KIMLIK set RESIM = ? where PS = 4711", {QByteArray(300000, 'x')});
    // Looking up the columns and reading the rows share this one transaction, which needs no right
    // to write.
    Transaction t(dmod().database(), TransactionOptions::readOnly());
    QStringList joined;
    for (const TransferQuery::JoinedColumn& column : TransferQuery::joinedColumns(t))
        joined << column.name;
    EXPECT_FALSE(joined.contains("RESIM"));
    EXPECT_EQ(joined.mid(0, 2), QStringList({"PKNO", "TARIH"}));
    // A name that several of the joined tables have gets a number from its second appearance on:
    // PKNO, PKNO1, PKNO2. CALSURSAAT1 is the second CALSURSAAT, that of the wage row.
    EXPECT_TRUE(joined.contains("PKNO1"));
    EXPECT_TRUE(joined.contains("SICILNO"));
    EXPECT_TRUE(joined.contains("CALSURSAAT1"));
    EXPECT_TRUE(joined.contains("PKNO2"));

    const TransferQuery::Query query{from, to, {}, TransferQuery::Order::CardNo};
    // Asked for in mixed case, with one field twice and TARIH not at all. The result has each
    // column once, in the order of the joined row, and adds the date that places a row in its day.
    Statement rows = TransferQuery::open(t, query, {"sicilno", "CALSURSAAT1", "PKNO", "SICILNO"});
    EXPECT_EQ(rows.columnNames(), QStringList({"PKNO", "TARIH", "SICILNO", "CALSURSAAT1"}));
    int count = 0;
    while (rows.fetch())
        ++count;
    // 5 rows of 4711, 2 of 4712 and 2 of 4714; the five of 4713 fall away with its wage row.
    // rowCount has to agree with what is fetched.
    EXPECT_EQ(count, 9);
    EXPECT_EQ(TransferQuery::rowCount(t, query), 9);
    // The photo column is not among the joined columns, so asking for it is an error like any
    // unknown field.
    EXPECT_THROW(TransferQuery::open(t, query, {"RESIM"}), DbError);
}

TEST_F(XmlTransferTest, TheCardRangeAndTheOrganisationFilterChooseThePersons)
{
    OrgFilter departmentTwo;
    departmentTwo.of(OrgUnit::Department) << 2;
    OrgFilter groupOne;
    groupOne.of(OrgUnit::Group) << 1;
    // An empty bound leaves its side of the range open. 4713 lies between 4712 and 4714 but has no
    // wage row of the period. In the last case the range leaves 4712 and 4714, and group 1 then
    // leaves 4714 alone.
    const struct {
        SqlCondition persons;
        QStringList cards;
    } cases[] = {
        {cardRangeCondition("4712", "4714", CardColumn::Value, "kimlik"), {"4712", "4714"}},
        {cardRangeCondition("", "4711", CardColumn::Value, "kimlik"), {"4711"}},
        {orgFilterCondition(departmentTwo, "kimlik"), {"4712"}},
        {allOf({cardRangeCondition("4712", "", CardColumn::Value, "kimlik"),
                orgFilterCondition(groupOne, "kimlik")}),
         {"4714"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.persons.text.toStdString());
        EXPECT_EQ(cards(exported(request(c.persons))), c.cards);
    }
}

TEST_F(XmlTransferTest, AFailureLeavesTheFileUnderTheChosenNameAsItWas)
{
    const QString old = db.folder().write("aktarim.xml", "eski aktarim");
    // Listed after the old file is written, so that file belongs to the expected state.
    const QStringList before = folderFiles();
    XmlTransfer::Request r = request();
    // No payroll field gives a column of this name, so the request fails on its field list.
    r.sheet.timesheet << BordroField{"SAAT99", "Silinmis"};
    EXPECT_THROW(XmlTransfer::write(dmod().database(), r), DbError);
    EXPECT_EQ(db.folder().read("aktarim.xml"), "eski aktarim");
    EXPECT_EQ(folderFiles(), before);

    // A failing query: the same.
    r = request({"kimlik.YOKSUTUN = ?", {1}});
    // The request was built anew, without SAAT99, so the unknown column in the condition is the
    // only cause left.
    EXPECT_THROW(XmlTransfer::write(dmod().database(), r), DbError);
    EXPECT_EQ(db.folder().read("aktarim.xml"), "eski aktarim");
    EXPECT_EQ(folderFiles(), before);

    // Stopped after the first person's rows began: the same.
    std::atomic<bool> stop = false;
    // The flag is set from the progress callback at row 6 of 9. In card order that is past the
    // five rows of 4711, so the export is stopped midway and not before it starts. Stopping has
    // its own exception type, apart from DbError.
    EXPECT_THROW(XmlTransfer::write(
                     dmod().database(), request(), [&](int done, int) { stop = done >= 6; }, &stop),
                 XmlTransfer::Stopped);
    EXPECT_EQ(db.folder().read("aktarim.xml"), "eski aktarim");
    EXPECT_EQ(folderFiles(), before);
}

TEST_F(XmlTransferTest, AFileThatCannotBeMadeStopsTheExportWithItsName)
{
    // An empty name, a file in a folder that does not exist, and a path that is itself a folder.
    for (const QString& path : {QString(), db.folder().file("yok/klasor/aktarim.xml"), db.folder().path()}) {
        SCOPED_TRACE(path.toStdString());
        XmlTransfer::Request r = request();
        r.path = path;
        // Caught by hand because the message is checked too; EXPECT_THROW would only look at the
        // type. Reaching ADD_FAILURE means that nothing was thrown.
        try {
            XmlTransfer::write(dmod().database(), r);
            ADD_FAILURE() << "written";
        } catch (const XmlTransfer::FileError& e) {
            // Only the beginning is compared, so whatever reason may follow the path is left open.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Dosya yazılamadı: " + path)) << e.what();
        }
    }
}

// The workbook holds names and wages: it is for the owner and group, never every account.
TEST_F(XmlTransferTest, TheWorkbookIsForTheOwnerAndGroupOnly)
{
    // With no mask, the permissions found are those the export itself asks for. A strict mask of
    // the machine could otherwise hide bits open to everyone, and a common one such as 022 would
    // take away the group's write bit. The mask belongs to the whole process, so it is put back.
    const mode_t umaskBefore = ::umask(0);
    XmlTransfer::write(dmod().database(), request());
    ::umask(umaskBefore);
    // Mode 0660. Qt reports the rights of the current user beside those of the owner, and here
    // they are the same person, so both pairs appear.
    EXPECT_EQ(QFileInfo(request().path).permissions(), QFile::ReadOwner | QFile::WriteOwner |
                                                           QFile::ReadUser | QFile::WriteUser |
                                                           QFile::ReadGroup | QFile::WriteGroup);
}

TEST_F(XmlTransferTest, ProgressRunsOverTheRows)
{
    QList<std::pair<int, int>> told;
    XmlTransfer::write(dmod().database(), request(), [&](int done, int total) {
        told.append({done, total});
    });
    // 5 + 2 + 2 rows, each told.
    QList<std::pair<int, int>> each;
    // Ten reports for nine rows: the first, 0 of 9, comes before any row is done, and the total is
    // already known by then.
    for (int done = 0; done <= 9; ++done)
        each.append({done, 9});
    EXPECT_EQ(told, each);
}

TEST(XmlTransfer, AnEmptyFieldChoiceIsRefusedNamingItsPage)
{
    const QList<BordroField> some{{"AD", "Adi"}};
    // An empty refusal means that the export may go on. With all three lists empty, the first page
    // alone is named, in the order personnel, timesheet, wage.
    const struct {
        QList<BordroField> personnel, timesheet, wage;
        const char* refusal;
    } cases[] = {
        {some, some, some, ""},
        {{}, some, some, "\"Personel Kimlik Bilgileri\" için aktarılacak alan seçilmedi."},
        {some, {}, some, "\"Puantaj Bilgileri\" için aktarılacak alan seçilmedi."},
        {some, some, {}, "\"Ücret Bilgileri\" için aktarılacak alan seçilmedi."},
        {{}, {}, {}, "\"Personel Kimlik Bilgileri\" için aktarılacak alan seçilmedi."},
    };
    for (const auto& c : cases) {
        TransferSheet sheet;
        sheet.personnel = c.personnel;
        sheet.timesheet = c.timesheet;
        sheet.wage = c.wage;
        EXPECT_EQ(XmlTransfer::emptyChoice(sheet), QString::fromUtf8(c.refusal));
    }
}

TEST(XmlTransfer, ARelativeFileNameIsTakenBelowTheProgramRoot)
{
    // Absolute names stay as typed and backslashes become slashes. An empty name stays empty;
    // joined to the root it would point to the program folder itself.
    const struct {
        const char* typed;
        const char* path;
    } cases[] = {
        {"/home/ik/ocak.xml", "/home/ik/ocak.xml"},
        {"ocak.xml", "/opt/tulvanex/ocak.xml"},
        {"Transfer\\ocak.xml", "/opt/tulvanex/Transfer/ocak.xml"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlTransfer::filePath("/opt/tulvanex", c.typed), c.path) << c.typed;
}

} // namespace

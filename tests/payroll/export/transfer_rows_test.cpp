// The persons of the export from its rows: grouping, day placement and merged days.
#include <QDateTime>

#include <gtest/gtest.h>

#include "core/db/db_error.h"
#include "core/db/result_set.h"
#include "payroll/export/transfer_rows.h"

namespace {

QVariant day(int d)
{
    return QDateTime(QDate(2026, 1, d), QTime(0, 0));
}

// The joined row's columns that the cases choose, in a small result.
ResultSet rowsOf(const QList<QVariantList>& rows)
{
    return ResultSet({"PKNO", "TARIH", "GIRIS", "CIKIS", "AD", "IGTARIH", "PKNO1", "NCUCRET", "CALSURSAAT1"},
                     rows);
}

QVariantList row(const char* card, int date, const QVariant& entry, const QVariant& exit, const char* name,
                 double wage = 100)
{
    return {card, day(date), entry, exit, name, day(1), card, wage, QVariant()};
}

// The persons as the export takes them from the rows, one row after the other.
QList<TransferPerson> personsOf(const TransferSheet& sheet, const ResultSet& rows)
{
    TransferPersonRows persons(sheet, rows.columns());
    QList<TransferPerson> out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (std::optional<TransferPerson> done =
                persons.add([&](int column) { return rows.value(r, column); }))
            out << *done;
    }
    if (std::optional<TransferPerson> last = persons.finish())
        out << *last;
    return out;
}

TransferSheet january5to9()
{
    TransferSheet sheet;
    sheet.from = QDate(2026, 1, 5);
    sheet.to = QDate(2026, 1, 9);
    sheet.personnel = {{"PKNO1", "Kart No"}, {"AD", "Adi"}};
    sheet.timesheet = {{"GIRIS", "Gir St"}, {"CIKIS", "Cik St"}};
    sheet.wage = {{"NCUCRET", "NC Ucr"}, {"CALSURSAAT1", "Cal Sur"}};
    return sheet;
}

TEST(TransferRows, EachRowGoesToTheGroupOfItsOwnDate)
{
    // Hired on the third day, no row on the fourth, left after the fifth... of nine.
    const QList<TransferPerson> persons = personsOf(
        january5to9(), rowsOf({row("7", 7, "08:00", "17:00", "Ali"), row("7", 9, "08:30", "16:00", "Ali")}));
    ASSERT_EQ(persons.size(), 1);
    const TransferPerson& p = persons[0];
    EXPECT_EQ(p.card, "7");
    EXPECT_EQ(p.personnel, QStringList({"7", "Ali"}));
    EXPECT_EQ(p.days, (QMap<int, QStringList>{{2, {"08:00", "17:00"}}, {4, {"08:30", "16:00"}}}));
    EXPECT_EQ(p.wage, QStringList({"100", ""}));
}

TEST(TransferRows, TheRowsOfOneDayShareOneGroup)
{
    // A day split between two departments, and a day whose second row has no exit.
    const QList<TransferPerson> persons =
        personsOf(january5to9(),
                  rowsOf({row("7", 5, "08:00", "12:00", "Ali"), row("7", 5, "13:00", "17:30", "Ali"),
                          row("7", 6, QVariant(), "12:00", "Ali"), row("7", 6, "13:00", QVariant(), "Ali")}));
    ASSERT_EQ(persons.size(), 1);
    EXPECT_EQ(persons[0].days,
              (QMap<int, QStringList>{{0, {"08:00 / 13:00", "12:00 / 17:30"}}, {1, {"13:00", "12:00"}}}));
}

TEST(TransferRows, EachCardMakesOneRowAndACardThatComesBackIsRefused)
{
    // Two persons of the same name, as a name order gives them: each person's rows together.
    const QList<TransferPerson> persons = personsOf(
        january5to9(),
        rowsOf({row("8", 5, "07:00", "15:00", "Ali", 200), row("8", 6, "07:10", "15:00", "Ali", 200),
                row("7", 5, "08:00", "16:00", "Ali"), row("7", 7, "08:05", "16:00", "Ali")}));
    ASSERT_EQ(persons.size(), 2);
    EXPECT_EQ(persons[0].card, "8");
    EXPECT_EQ(persons[0].days.keys(), QList<int>({0, 1}));
    EXPECT_EQ(persons[0].wage.value(0), "200");
    EXPECT_EQ(persons[1].card, "7");
    EXPECT_EQ(persons[1].days.keys(), QList<int>({0, 2}));
    EXPECT_EQ(persons[1].wage.value(0), "100");

    // Rows mixed, as an order without the card to break ties would give them: never a second
    // row for one person.
    EXPECT_THROW(personsOf(january5to9(), rowsOf({row("8", 5, "07:00", "15:00", "Ali", 200),
                                                  row("7", 5, "08:00", "16:00", "Ali"),
                                                  row("8", 6, "07:10", "15:00", "Ali", 200)})),
                 DbError);
}

TEST(TransferRows, AFieldTheRowsDoNotHaveIsAnError)
{
    const struct {
        QList<BordroField> TransferSheet::*list;
        BordroField field;
    } cases[] = {
        {&TransferSheet::personnel, {"", ""}},              // the empty entry of an empty list
        {&TransferSheet::timesheet, {"SAAT9", "Silinmis"}}, // a payroll field deleted since
        {&TransferSheet::wage, {"NCSAATX", "?"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field.name.toStdString());
        TransferSheet sheet = january5to9();
        (sheet.*c.list).append(c.field);
        EXPECT_THROW(personsOf(sheet, rowsOf({row("7", 5, "08:00", "17:00", "Ali")})), DbError);
    }
}

} // namespace

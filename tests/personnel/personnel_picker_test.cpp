#include "personnel/picker/personnel_picker.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

#include "tests/support/fixture_database.h"

namespace {

using Order = PersonnelPickerList::Order;

class PersonnelPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const struct {
            int ps;
            const char* pkno;
            const char* ad;
            const char* soyad;
            QDate hired;
        } people[] = {
            {10, "10", "Ali", "Yılmaz", QDate(2020, 5, 1)},
            {9, "9", "ayşe", "Kaya", QDate(2019, 1, 2)},
            {7, "0007", "Ahmet", "Demir", QDate(2021, 3, 4)},
            {100, "100", "Zeynep", "Çelik", QDate(2018, 7, 8)},
        };
        for (const auto& p : people)
            db.dmod().RunStatement("insert into KIMLIK (PS, PKNO, AD, SOYAD, IGTARIH, ICTARIH, ESDRM) "
                                   "values (?, ?, ?, ?, ?, ?, 0)",
                                   {p.ps, p.pkno, QString::fromUtf8(p.ad), QString::fromUtf8(p.soyad),
                                    p.hired, p.ps == 100 ? QVariant(QDate(2022, 1, 1)) : QVariant()});
    }

    QStringList cards(const TPerSecF& picker)
    {
        QStringList out;
        for (int r = 0; r < picker.list().rowCount(); ++r)
            out << picker.list().fieldValue(r, "PKNO").toString();
        return out;
    }

    FixtureTest db;
};

TEST_F(PersonnelPickerTest, OrdersAndNamePrefixWithCase)
{
    TPerSecF picker(db.dmod());
    // Card order by value: 0007 (7), 9, 10, 100; persons who left are listed too.
    EXPECT_EQ(cards(picker), (QStringList{"0007", "9", "10", "100"}));
    picker.orderButton(Order::Surname)->click();
    // The database's order of the Windows-1254 bytes: Demir, Kaya, Yılmaz, Çelik.
    EXPECT_EQ(cards(picker), (QStringList{"0007", "9", "10", "100"}));
    picker.orderButton(Order::Name)->click();
    EXPECT_EQ(cards(picker), (QStringList{"0007", "10", "100", "9"}));
    picker.orderButton(Order::HireDate)->click();
    EXPECT_EQ(cards(picker), (QStringList{"100", "9", "10", "0007"}));

    picker.orderButton(Order::CardNo)->click();
    picker.nameField()->setText("A");
    EXPECT_EQ(cards(picker), (QStringList{"0007", "10"})); // "ayşe" begins with a small letter
    picker.nameField()->setText("a");
    EXPECT_EQ(cards(picker), (QStringList{"9"}));
    picker.nameField()->setText("  ");
    EXPECT_EQ(cards(picker).size(), 4);
}

TEST_F(PersonnelPickerTest, ChooseCancelAndEmptyList)
{
    QLineEdit field;
    field.setText("1234");
    {
        TPerSecF picker(db.dmod());
        picker.bsSkinSpeedButton2Click(); // last row
        picker.DBGrid1DblClick();
        EXPECT_EQ(picker.SelectedCardNo(), "100");
        applyPickedCard(&field, picker.SelectedCardNo());
        EXPECT_EQ(field.text(), "100");
    }
    {
        TPerSecF picker(db.dmod());
        EXPECT_TRUE(picker.SelectedCardNo().isEmpty()); // a new use starts empty
        picker.bsSkinSpeedButton1Click();
        picker.bsSkinButton2Click();
        EXPECT_TRUE(picker.SelectedCardNo().isEmpty());
        applyPickedCard(&field, picker.SelectedCardNo());
        EXPECT_EQ(field.text(), "100");
    }
    {
        TPerSecF picker(db.dmod());
        picker.nameField()->setText("Q");
        EXPECT_EQ(picker.list().rowCount(), 0);
        picker.DBGrid1DblClick();
        EXPECT_TRUE(picker.SelectedCardNo().isEmpty());
        applyPickedCard(&field, picker.SelectedCardNo());
        EXPECT_EQ(field.text(), "100");
    }
}

} // namespace

// Detail rows made from master rows as they are read: in master order, and read no further than asked.
#include <gtest/gtest.h>

#include "core/report/master_detail_rows.h"

namespace {

// Master rows (card, number of items); each item a detail row (card, item number).
struct Sample {
    QList<QVariantList> rows;
    int read = 0;

    MasterAndDetail datasets()
    {
        return masterWithDetail(
            {"PKNO", "N"},
            [this](QVariantList& row) {
                if (read == rows.size())
                    return false;
                row = rows.at(read++);
                return true;
            },
            {"PKNO", "ITEM"},
            [](const QVariantList& master, QList<QVariantList>& detail) {
                for (int i = 1; i <= master.at(1).toInt(); ++i)
                    detail.append({master.at(0), i});
            });
    }
};

QStringList cells(const ReportDataset& rows)
{
    QStringList out;
    for (int r = 0; rows.hasRow(r); ++r)
        out << rows.value(r, 0).toString() + "/" + rows.value(r, 1).toString();
    return out;
}

TEST(MasterDetailRows, DetailRowsFollowTheirMasterRowsInOrder)
{
    Sample sample{{{"1", 2}, {"2", 0}, {"3", 1}, {"4", 0}}};
    const MasterAndDetail rows = sample.datasets();
    EXPECT_EQ(cells(rows.detail), QStringList({"1/1", "1/2", "3/1"}));
    EXPECT_EQ(cells(rows.master), QStringList({"1/2", "2/0", "3/1", "4/0"}));
}

TEST(MasterDetailRows, TheDetailReadsTheMasterNoFurtherThanItsRowsNeed)
{
    Sample sample{{{"1", 0}, {"2", 0}, {"3", 1}, {"4", 5}, {"5", 1}}};
    const MasterAndDetail rows = sample.datasets();
    ASSERT_TRUE(rows.master.hasRow(0));
    EXPECT_EQ(sample.read, 1);
    ASSERT_TRUE(rows.detail.hasRow(0));
    EXPECT_EQ(rows.detail.value(0, "PKNO").toString(), "3");
    EXPECT_EQ(sample.read, 3);
    // The master read on by the report: the detail rows wait for the detail.
    ASSERT_TRUE(rows.master.hasRow(4));
    EXPECT_EQ(cells(rows.detail), QStringList({"3/1", "4/1", "4/2", "4/3", "4/4", "4/5", "5/1"}));
    EXPECT_FALSE(rows.master.hasRow(5));
}

TEST(MasterDetailRows, NoMasterRowNoDetailRow)
{
    Sample sample;
    const MasterAndDetail rows = sample.datasets();
    EXPECT_FALSE(rows.detail.hasRow(0));
    EXPECT_FALSE(rows.master.hasRow(0));
}

} // namespace

/*
 * Checks a model that makes each cell's text with its column's function, gives back the row itself
 * by number, and can colour a row by a function of that row.
 */
#include "core/ui/row_list_model.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

struct Card {
    QString number;
    // Below zero means no duration: the column function gives empty text for it, while 0 would
    // show as "0".
    int minutes = -1;
};

TEST(RowListModel, ShowsEachRowThroughItsColumnsAndGivesTheRowItself)
{
    RowListModel<Card> model(
        {{"Kart No", [](const Card& c) { return c.number; }},
         {"Süre", [](const Card& c) { return c.minutes < 0 ? QString() : QString::number(c.minutes); }}});
    // Attached before the rows are set, so it also checks the signals of each setRows; Fatal ends
    // the run at the first inconsistency.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Süre");
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.rowAt(0), nullptr);

    model.setRows({{"0042", 90}, {"7", -1}});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 0).data().toString(), "0042");
    EXPECT_EQ(model.index(0, 1).data().toString(), "90");
    EXPECT_EQ(model.index(1, 1).data().toString(), "");
    EXPECT_FALSE(model.index(0, 0).data(Qt::EditRole).isValid());
    ASSERT_NE(model.rowAt(1), nullptr);
    EXPECT_EQ(model.rowAt(1)->number, "7");
    // With two rows only 0 and 1 are valid; a number on either side gives null.
    EXPECT_EQ(model.rowAt(-1), nullptr);
    EXPECT_EQ(model.rowAt(2), nullptr);

    model.setRows({});
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(RowListModel, ARowMayHaveAColourOfItsOwn)
{
    RowListModel<Card> model({{"Kart No", [](const Card& c) { return c.number; }}});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows({{"1", 0}, {"2", -1}});
    EXPECT_FALSE(model.index(0, 0).data(Qt::ForegroundRole).isValid());
    model.setRowColour([](const Card& c) { return c.minutes < 0 ? QColor(Qt::red) : QColor(); });
    // A default QColor is invalid, and the model then gives no foreground: row 0, with 0 minutes,
    // stays uncoloured while row 1, with -1, turns red.
    EXPECT_FALSE(model.index(0, 0).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(model.index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
}

} // namespace

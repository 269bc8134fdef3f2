/*
 * Checks a table model that shows chosen fields of a result set, each under its own heading and
 * format. Columns find their values by field name, so the rows may hold the fields in another
 * order or have more of them than are shown.
 */
#include "core/db/row_table_model.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include "core/db/db_error.h"

TEST(RowTableModel, ShowsChosenColumnsWithFormats)
{
    RowTableModel model;
    // Attached before the model is filled, so that it watches each change; an inconsistency aborts
    // the test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setColumns({{"AD", "Adı"},
                      {"UCRET", "Ücret", RowTableModel::Column::Format::Money},
                      {"TARIH", "Tarih", RowTableModel::Column::Format::Date},
                      {"GSAAT", "Giriş", RowTableModel::Column::Format::ClockMinutes}});
    model.setRows(ResultSet(
        {"TARIH", "AD", "UCRET", "GSAAT"},
        {{QDateTime(QDate(2026, 3, 1), QTime(0, 0)), "Ali", 1234.5, 1470}, {QVariant(), "Veli", 0.0, -1}}));
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Ücret"));
    EXPECT_EQ(model.index(0, 1).data().toString(), "1.234,50");
    // A zero amount shows as one no-break space, not as "0,00" or an empty text.
    EXPECT_EQ(model.index(1, 1).data().toString(), QString(QChar(0xA0)));
    EXPECT_EQ(model.index(0, 2).data().toString(), "01.03.2026");
    EXPECT_EQ(model.index(1, 2).data().toString(), "");
    // Minutes past midnight wrap round: 1470 - 1440 = 30, shown as 00:30. The -1 in the second row
    // shows as empty.
    EXPECT_EQ(model.index(0, 3).data().toString(), "00:30");
    EXPECT_EQ(model.index(1, 3).data().toString(), "");
    EXPECT_EQ(model.fieldValue(1, "ad").toString(), "Veli");
}

// A field the rows do not have is an error, whether read or shown; before the first
// rows the columns cannot be checked yet.
TEST(RowTableModel, FieldsTheRowsDoNotHaveAreErrors)
{
    RowTableModel model;
    model.setColumns({{"AD", "Adı"}, {"SOYAD", "Soyadı"}});
    EXPECT_THROW(model.setRows(ResultSet({"AD"}, {{"Ali"}})), DbError);
    EXPECT_EQ(model.rowCount(), 0);
    model.setColumns({{"AD", "Adı"}});
    model.setRows(ResultSet({"AD", "KOD"}, {{"Ali", 1}}));
    // KOD is not a column of the model, yet its value can be read by name.
    EXPECT_EQ(model.fieldValue(0, "KOD").toInt(), 1);
    EXPECT_THROW(model.fieldValue(0, "SOYAD"), DbError);
    EXPECT_THROW(model.setColumns({{"SOYAD", "Soyadı"}}), DbError);
    EXPECT_EQ(model.columnCount(), 1);
}

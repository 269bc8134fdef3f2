// Rows kept compactly come back as they went in.
#include "core/report/compact_rows.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/core/report/qt_test_printers.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_path_watch.h"

TEST(CompactRows, ValuesComeBackOfTheirTypeAndTheCellsAfterThemToo)
{
    const QList<QVariant> values = {
        QVariant(),
        QVariant(QString()),
        QString(""),
        QString("Çiğdem Öztürk"),
        0,
        -42,
        qlonglong(1) << 40,
        -2.675,
        QDate(2026, 3, 2),
        QDate(),
        QDateTime(QDate(2026, 3, 2), QTime(8, 30, 15, 250)),
        QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC),
        true,
        false,
        QByteArray("\x00\xff", 2),
        QTime(7, 45),
        QVariant(1.5f),
    };
    CompactRows rows(3);
    for (const QVariant& v : values)
        rows.append({v, v, "sonra"});
    ASSERT_EQ(rows.size(), values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(values[i].metaType().name() ? values[i].metaType().name() : "invalid");
        for (int column : {0, 1}) {
            const QVariant back = rows.value(i, column);
            EXPECT_EQ(back.metaType(), values[i].metaType());
            EXPECT_EQ(back, values[i]);
            if (values[i].typeId() == QMetaType::QString) {
                EXPECT_EQ(back.toString().isNull(), values[i].toString().isNull());
            }
        }
        EXPECT_EQ(rows.value(i, 2), QVariant("sonra"));
        EXPECT_EQ(rows.row(i), QVariantList({values[i], values[i], "sonra"}));
    }
}

TEST(CompactRows, RepeatingAndNeverRepeatingValuesAlike)
{
    // Texts and dates that come once each, beyond what a column keeps apart, beside some
    // that repeat.
    CompactRows rows(4);
    const auto row = [](int n) {
        return QVariantList{QString("Satır %1").arg(n), QString("Bölüm %1").arg(n % 3),
                            QDateTime(QDate(2020, 1, 1).addDays(n), QTime(0, 0)),
                            QDateTime(QDate(2026, 1, 1), QTime(0, 0))};
    };
    for (int n = 0; n < 5000; ++n)
        rows.append(row(n));
    for (int n : {0, 1023, 1024, 2500, 4999})
        EXPECT_EQ(rows.row(n), row(n)) << n;
}

// A moment keeps its milliseconds whether its column keeps its values apart or writes them out:
// two moments a millisecond apart never come back as one.
TEST(CompactRows, MomentsKeepTheirMilliseconds)
{
    const QDateTime start(QDate(2026, 3, 2), QTime(8, 30, 15, 250));
    const struct {
        const char* what;
        int rows;
    } cases[] = {
        {"a column that keeps its few moments apart", 4},
        {"a column of moments that never repeat, written out", 5000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CompactRows rows(1);
        for (int n = 0; n < c.rows; ++n)
            rows.append({start.addMSecs(n)});
        for (int n : {0, 1, 2, 3, c.rows - 1})
            EXPECT_EQ(rows.value(n, 0), QVariant(start.addMSecs(n))) << n;
    }
}

TEST(CompactRows, MissingCellsReadNullAndExtraOnesAreDropped)
{
    CompactRows rows(2);
    rows.append({"a"});
    rows.append({"b", 2, "fazla"});
    EXPECT_EQ(rows.row(0), QVariantList({"a", QVariant()}));
    EXPECT_EQ(rows.row(1), QVariantList({"b", 2}));
    EXPECT_FALSE(rows.value(2, 0).isValid());
    EXPECT_FALSE(rows.value(0, 2).isValid());
}

namespace {

// Rows of a long list: a text and a moment that come once each, a text that repeats, a number.
QVariantList listRow(qsizetype n)
{
    return {QString("Satır %1 Çağrı").arg(n),
            QDateTime(QDate(2020, 1, 1).addDays(n % 3000), QTime(8, int(n % 60))),
            QString("Bölüm %1").arg(n % 7), n % 3 ? QVariant(qlonglong(n) * 1000) : QVariant()};
}

} // namespace

// Full chunks go to a file without a name and come back exactly, in any order; a row longer
// than a chunk too. The file goes with the rows.
TEST(CompactRows, RowsComeBackExactlyFromTheFile)
{
    const TempPathWatch temp;
    const qsizetype count = 150000;
    const qsizetype longAt = 70000;
    const QString longText = QString("Uzun metin ").repeated(200000); // beyond a chunk
    const auto expected = [&](qsizetype n) {
        return n == longAt ? QVariantList{longText, 1, 2, 3} : listRow(n);
    };
    {
        CompactRows rows(4);
        for (qsizetype n = 0; n < count; ++n)
            rows.append(expected(n));
        EXPECT_EQ(temp.names(), QStringList());
        EXPECT_EQ(temp.openFiles().size(), 1);
        ASSERT_EQ(rows.size(), count);
        for (qsizetype n : {qsizetype(0), count - 1, longAt, longAt - 1, longAt + 1, qsizetype(1), count / 2})
            EXPECT_EQ(rows.row(n), expected(n)) << n;
        for (qsizetype n = count - 1; n >= 0; n -= 7)
            ASSERT_EQ(rows.row(n), expected(n)) << n;
        for (qsizetype n = 0; n < count; ++n)
            ASSERT_EQ(rows.value(n, 2), expected(n)[2]) << n;
        // Taken over, as a dataset narrows its columns.
        CompactRows moved(1);
        moved = std::move(rows);
        EXPECT_EQ(moved.row(12345), expected(12345));
    }
    EXPECT_EQ(temp.openFiles(), QStringList());
}

// A row whose chunk cannot be written is refused: the rows before come back as they were, and
// once there is room again rows go on.
TEST(CompactRows, ARowThatCannotBeWrittenIsRefusedWithTheReason)
{
    CompactRows rows(4);
    qsizetype stored = 0;
    {
        const FileSizeLimit limit(256 << 10);
        try {
            for (;; ++stored)
                rows.append(listRow(stored));
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Geçici dosyaya yazılamadı")) << e.what();
            EXPECT_TRUE(QString::fromUtf8(e.what()).endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))))
                << e.what();
        }
    }
    ASSERT_EQ(rows.size(), stored);
    for (qsizetype n = stored; n < 3 * stored; ++n)
        rows.append(listRow(n));
    for (qsizetype n = 0; n < rows.size(); ++n)
        ASSERT_EQ(rows.row(n), listRow(n)) << n;
}

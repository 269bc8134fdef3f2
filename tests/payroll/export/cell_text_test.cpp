// The texts of the export's cells: folding, escaping and values as texts.
#include <QDate>
#include <QDateTime>
#include <QVariant>

#include <gtest/gtest.h>

#include "payroll/export/cell_text.h"

namespace {

// Runs three tables of cases through AsciiFold, xmlText and cellValueText, the steps between a
// database value and the text of a cell. Each function is called apart from the others, so a case
// pins down one step: folding leaves & and < alone, and escaping leaves ı alone. The loops use
// EXPECT, so a failing case names its input and the rest still run.
TEST(CellText, AsciiFoldReplacesOnlyTheTwelveTurkishLetters)
{
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"ÇĞÖÜİŞ", "CGOUIS"},
        {"çğöüış", "cgouis"},
        {"Çalışkan Şükrü", "Caliskan Sukru"},
        {"Hâlâ résumé ß €", "Hâlâ résumé ß €"}, // other letters stay
        {"A&B <c>", "A&B <c>"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsciiFold(QString::fromUtf8(c.text)), QString::fromUtf8(c.folded)) << c.text;
}

TEST(CellText, XmlTextEscapesMarkupAndDropsWhatXmlCannotHold)
{
    // "&amp;" becomes "&amp;amp;": the input counts as plain text, so escaping a text twice would
    // show in the cell. Quotes stay as they are, which suits element text but not a quoted
    // attribute value.
    const struct {
        QString text;
        QString escaped;
    } cases[] = {
        {"Ak & Ak", "Ak &amp; Ak"},
        {"<b>", "&lt;b&gt;"},
        {"&amp;", "&amp;amp;"},
        {"\"tırnak\" 'tek'", "\"tırnak\" 'tek'"},
        {QString("a") + QChar(0x01) + "b" + QChar(0x1F), "ab"},
        {"sekme\tsatır\nson", "sekme\tsatır\nson"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(xmlText(c.text), c.escaped) << c.text.toStdString();
}

TEST(CellText, ValuesAsTheirCellsShowThem)
{
    // A date at midnight loses its time, and bytes give an empty text. In binary, 0.1 + 0.2 is
    // slightly more than 0.3; cut to 15 digits it reads 0,3.
    const struct {
        QVariant value;
        const char* text;
    } cases[] = {
        {QVariant(), ""},
        {QVariant(QString()), ""},
        {QVariant(QDateTime(QDate(2026, 1, 5), QTime(0, 0))), "05.01.2026"},
        {QVariant(QDate(2026, 12, 31)), "31.12.2026"},
        {QVariant(42), "42"},
        {QVariant(qlonglong(-7)), "-7"},
        {QVariant(30000.5), "30000,5"}, // no thousands separator
        {QVariant(1250.0), "1250"},
        {QVariant(0.1 + 0.2), "0,3"}, // at most 15 significant digits
        {QVariant(123456789.125), "123456789,125"},
        {QVariant(QString("08:00")), "08:00"},
        {QVariant(QByteArray("\x89PNG", 4)), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cellValueText(c.value), QString::fromUtf8(c.text)) << c.value.toString().toStdString();
}

} // namespace

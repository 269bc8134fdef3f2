/*
 * Lays out a report with prepareReport and returns, as sentences, the places where the result
 * would read badly: cut or overlapping texts, totals away from their columns, sums that do not add
 * up, uneven rows and bands parted from their rows. The hooks set up in faults pass every placed
 * band and text to one Checker, which first studies the template. A new band closes the row and
 * sums of the band before it, and a text on another page closes the page. What needs the whole
 * layout waits for finish. Template objects are known by their addresses throughout.
 */
#include "tests/core/report/template_layout_check.h"

#include <algorithm>
#include <memory>
#include <optional>

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "core/report/report_dataset.h"
#include "core/report/report_preparer.h"
#include "core/report/report_renderer.h"
#include "core/report/report_template.h"
#include "core/report/report_value_format.h"

namespace TemplateLayoutCheck {

namespace {

using BandKind = ReportBand::Kind;

// Less than this is no overlap nor overflow: measuring and printing round apart by as much.
constexpr double Tolerance = 0.5;

// Lets judgeText limit its check for thousands separators to texts with a total; a card number of
// five digits may print as it is.
bool printsAggregate(const ReportObject& o)
{
    bool found = false;
    for (const TextSegment& s : o.segments)
        if (s.isExpression)
            s.expression.forEach([&](const ReportExpression& e) { found = found || e.isAggregate(); });
    return found;
}

// A detail field of the same name does not count, since the question is whether the band names the
// person of the master row.
bool printsField(const ReportBand& band, const QString& field)
{
    bool found = false;
    for (const ReportObject& o : band.objects)
        for (const TextSegment& s : o.segments)
            if (s.isExpression)
                s.expression.forEach([&](const ReportExpression& e) {
                    found = found || (e.kind == ReportExpression::Kind::Field && !e.detail &&
                                      e.field.compare(field, Qt::CaseInsensitive) == 0);
                });
    return found;
}

// The field a text sums when it prints one SUM alone ("[SUM(<frxDBDataset1."MAAS">)]"), or null.
const ReportExpression* soleSum(const ReportObject& o)
{
    const ReportExpression* sum = nullptr;
    for (const TextSegment& s : o.segments) {
        // Blank text around the sum is allowed. Any other literal text, a second expression or
        // another kind of expression means that the figure is not one plain total. The pointer
        // returned leads into the template and lives as long as it does.
        if (!s.isExpression) {
            if (!s.literal.trimmed().isEmpty())
                return nullptr;
        } else if (sum || s.expression.kind != ReportExpression::Kind::Sum) {
            return nullptr;
        } else {
            sum = &s.expression;
        }
    }
    return sum;
}

// The field a text prints when it prints one field alone, or null.
const ReportExpression* soleField(const ReportObject& o)
{
    // Stricter than soleSum: even a blank literal beside the field makes a second segment and
    // gives null.
    if (o.segments.size() != 1 || !o.segments[0].isExpression ||
        o.segments[0].expression.kind != ReportExpression::Kind::Field)
        return nullptr;
    return &o.segments[0].expression;
}

// The text of an object that prints no expression, trimmed: a heading or a label.
QString literalOf(const ReportObject& o)
{
    // Callers take an empty result as "not a label", which covers pictures, texts with an
    // expression and texts of blanks alike.
    if (o.kind != ReportObject::Kind::Text || o.segments.isEmpty())
        return {};
    QString text;
    for (const TextSegment& s : o.segments) {
        if (s.isExpression)
            return {};
        text += s.literal;
    }
    return text.trimmed();
}

// Both the left edge and the width must agree, so a heading that spans two columns belongs to
// neither.
bool sameColumn(const ReportObject& a, const ReportObject& b)
{
    return qAbs(a.rect.left() - b.rect.left()) < Tolerance &&
           qAbs(a.rect.width() - b.rect.width()) < Tolerance;
}

// The caption of a cell: the column heading above it (the n-th heading from the top over the
// n-th cell of the column in its band), else the label on its left in its band.
QString captionOf(const ReportObject& cell, const ReportBand& band, const ReportBand* headings)
{
    const auto byTop = [](const ReportObject* a, const ReportObject* b) {
        return a->rect.top() < b->rect.top();
    };
    // Headings and cells of the column are each sorted from top to bottom and paired by place.
    // With two headings and two cells stacked in one column, the lower cell takes the lower
    // heading. A cell with no heading at its place falls through to the label search.
    if (headings && headings != &band) {
        QList<const ReportObject*> cells;
        for (const ReportObject& o : band.objects)
            if (o.kind == ReportObject::Kind::Text && sameColumn(o, cell))
                cells << &o;
        QList<const ReportObject*> above;
        for (const ReportObject& o : headings->objects)
            if (sameColumn(o, cell) && !literalOf(o).isEmpty())
                above << &o;
        std::sort(cells.begin(), cells.end(), byTop);
        std::sort(above.begin(), above.end(), byTop);
        // Looks for the address, so the cell must be the band's own object; a copy would not be
        // found.
        const qsizetype n = cells.indexOf(&cell);
        if (n >= 0 && n < above.size())
            return literalOf(*above[n]);
    }
    const ReportObject* label = nullptr;
    for (const ReportObject& o : band.objects) {
        // A label has to share the cell's top and height and end no further right than the cell's
        // left edge, each within the tolerance.
        if (&o == &cell || literalOf(o).isEmpty() || qAbs(o.rect.top() - cell.rect.top()) >= Tolerance ||
            qAbs(o.rect.height() - cell.rect.height()) >= Tolerance ||
            o.rect.right() > cell.rect.left() + Tolerance)
            continue;
        // The greatest right edge wins, which is the label nearest to the cell.
        if (!label || o.rect.right() > label->rect.right())
            label = &o;
    }
    return label ? literalOf(*label) : QString();
}

// An amount as printed ("-1.234,56", "12", nothing for 0) in kuruş; none for a text that is
// no amount.
std::optional<qint64> printedKurus(const QString& text)
{
    static const QRegularExpression amount(QStringLiteral("^(-?)(\\d+)(?:,(\\d{1,2}))?$"));
    QString bare = text.trimmed();
    if (bare.isEmpty())
        return 0;
    // The dots go first, so "-1.234,56" is matched as "-1234,56" and gives -(1234 × 100 + 56) =
    // -123456.
    bare.remove(u'.');
    const QRegularExpressionMatch m = amount.match(bare);
    if (!m.hasMatch())
        return std::nullopt;
    // The decimals are filled up to two digits: "12,5" counts 50 kuruş and gives 1250, and "12"
    // gives 1200.
    const qint64 kurus = m.captured(2).toLongLong() * 100 + m.captured(3).leftJustified(2, u'0').toLongLong();
    return m.captured(1).isEmpty() ? kurus : -kurus;
}

// The reverse of printedKurus, for messages: -123456 gives "-1.234,56". The sign is written apart
// from the digits because whole liras alone would lose it: -5 gives "-0,05".
QString kurusText(qint64 kurus)
{
    const QString digits = QString::number(qAbs(kurus) / 100);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A dot goes in where the digits still to come are a multiple of three: for "1234" before
        // the second digit, with three left.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += u'.';
        grouped += digits[i];
    }
    return (kurus < 0 ? QStringLiteral("-") : QString()) + grouped + u',' +
           QStringLiteral("%1").arg(qAbs(kurus) % 100, 2, 10, QLatin1Char('0'));
}

// A sum as a band prints it: the result's cell and each term's, or the captions it lacks.
struct BandSum {
    QString result;
    const ReportObject* resultCell = nullptr;
    // The cells lie in the template and the terms in the caller's list of sums; both must outlive
    // the checker.
    QList<std::pair<const ReportObject*, const RowSum::Term*>> terms;
    QStringList missing;
};

// A cell of a table whose height shows: a frame at its sides or its bottom, or a fill.
bool isCell(const ReportObject& o)
{
    return (o.style.frame.sides & (ReportFrame::Left | ReportFrame::Right | ReportFrame::Bottom)) != 0 ||
           o.style.fill.isValid();
}

// What of a text shows: its lines within the object's rectangle.
struct ShownText {
    const ReportObject* object = nullptr;
    QRectF shown;
    QString text;
};

class Checker {
public:
    Checker(const ReportTemplate& report, const ReportDataset* master, const ReportDataset* detail,
            const QString& personField, const QList<RowSum>& sums)
        : m_master(master), m_personField(personField)
    {
        // Runs before any layout, because text() and endBandSums look up what is found here by the
        // address of the object or band.
        for (const ReportPage& page : report.pages) {
            findColumnsOfTotals(page, master, detail);
            findSums(page, sums);
        }
        // A sum whose result no band prints would otherwise never be judged and would pass
        // unnoticed, for instance after its caption was changed.
        for (const RowSum& sum : sums) {
            bool printed = false;
            for (const QList<BandSum>& band : std::as_const(m_sumsOf))
                for (const BandSum& judged : band)
                    printed = printed || judged.result == sum.result;
            if (!printed)
                fault(QStringLiteral("sum|") + sum.result,
                      QStringLiteral("no band prints a figure captioned \"%1\"").arg(sum.result));
        }
        m_personColumn = master ? master->columnIndex(personField) : -1;
        // Objects are named by their band and their name, or their place in the band.
        for (const ReportPage& page : report.pages)
            for (const ReportBand& band : page.bands)
                for (qsizetype i = 0; i < band.objects.size(); ++i)
                    m_names.insert(
                        &band.objects[i],
                        band.name + QLatin1Char('.') +
                            (band.objects[i].name.isEmpty() ? QString::number(i + 1) : band.objects[i].name));
    }

    void text(const PlacedText& t)
    {
        // Texts are expected page by page: the first one on another page has the finished page
        // judged for overlaps before it is taken in.
        if (t.page != m_page)
            endPage(t.page);
        if (isCell(*t.object))
            m_rowCells << std::pair{t.object, t.rect};
        // The text is put down to the band last given to band(), so a band must be reported before
        // its texts. Bands without sums keep nothing.
        if (m_sumsOf.contains(m_band.band))
            m_bandTexts.insert(t.object, t.text);
        // The number of pages is unknown until the end, so the text is set aside. One entry is
        // kept per object, and a later page replaces an earlier one.
        if (t.pageCount) {
            m_pageCounts.insert(t.object, t);
            return;
        }
        judgeText(*t.object, t.page, t.rect, t.lines, t.text);
    }

    void band(const PlacedBand& b)
    {
        // Both calls read what was gathered for the previous band and must come before the members
        // below take the new one.
        endRow();
        endBandSums();
        m_bands << b;
        m_rowPage = b.page;
        m_band = b;
    }

    QStringList finish(const ReportTemplate& report, int pageCount, const ReportDataset* detail,
                       qint64 grandTotalRows)
    {
        // No further band or text will close the last row, band and page, so this is done here.
        endRow();
        endBandSums();
        endPage(-1);
        for (const PlacedText& t : std::as_const(m_pageCounts)) {
            QString text = t.text;
            // The placeholder is replaced by the real count and the text measured again, since its
            // bounds were those of the placeholder.
            text.replace(QStringLiteral("…"), QString::number(pageCount));
            judgeText(*t.object, t.page, t.rect, ReportRenderer::textBounds(text, t.object->style, t.rect),
                      text);
            // Closing after each text keeps page counts from different pages from being compared
            // with one another.
            endPage(-1);
        }
        // A row count of 0 leaves out this judgement. The last page index is held at 0 when the
        // layout gave no page.
        if (grandTotalRows > 0)
            for (const ReportPage& page : report.pages)
                judgeWidestGrandTotals(page, detail, grandTotalRows, std::max(0, pageCount - 1));
        for (const ReportPage& page : report.pages)
            judgeBands(page);
        return m_faults;
    }

private:
    QString nameOf(const ReportObject* o) const { return m_names.value(o); }

    void fault(const QString& key, const QString& text)
    {
        // One key is reported once, with the page where it was first met; a cell cut off on forty
        // pages gives a single message.
        if (m_reported.contains(key))
            return;
        m_reported.insert(key);
        m_faults << text;
    }

    // A text must stand within its cell: across within the gaps beside it, up and down within
    // the cell (the renderer cuts off what lies beyond it).
    void judgeText(const ReportObject& o, int page, const QRectF& rect, const QRectF& lines,
                   const QString& text)
    {
        // A null rectangle means that there are no lines to judge.
        if (lines.isNull())
            return;
        // The side gaps are taken off the width but nothing off the height. A cell 100 wide with a
        // gap of 2 leaves 96, and the text may pass that by the tolerance on either side.
        const QRectF room = rect.adjusted(o.style.gapX, 0, -o.style.gapX, 0);
        if (lines.left() < room.left() - Tolerance || lines.right() > room.right() + Tolerance ||
            lines.top() < rect.top() - Tolerance || lines.bottom() > rect.bottom() + Tolerance) {
            fault(QStringLiteral("cut|") + nameOf(&o),
                  QStringLiteral("%1, page %2: \"%3\" needs %4 x %5 pixels, its cell holds %6 x %7")
                      .arg(nameOf(&o))
                      .arg(page + 1)
                      .arg(text)
                      .arg(lines.width(), 0, 'f', 1)
                      .arg(lines.height(), 0, 'f', 1)
                      .arg(room.width(), 0, 'f', 1)
                      .arg(rect.height(), 0, 'f', 1));
        }
        // Five digits in a row betray a missing separator: "12345,00" matches, "12.345,00" does
        // not, and neither does "1234".
        static const QRegularExpression ungrouped(QStringLiteral("\\d{5,}"));
        if (o.displayFormat.kind != DisplayFormat::Kind::Duration && printsAggregate(o) &&
            ungrouped.match(text).hasMatch())
            fault(QStringLiteral("grouping|") + nameOf(&o),
                  QStringLiteral("%1, page %2: \"%3\" prints a number without thousands separators")
                      .arg(nameOf(&o))
                      .arg(page + 1)
                      .arg(text));
        judgeTotal(o, page, rect, lines, text);
        // Just the part inside the cell is kept for the overlap check, because what lies beyond is
        // not drawn.
        m_shown << ShownText{&o, lines & rect, text};
    }

    // Each grand total as it prints over `rows` rows of its column's largest value here: in its
    // cell, beside the others.
    void judgeWidestGrandTotals(const ReportPage& page, const ReportDataset* detail, qint64 rows,
                                int lastPage)
    {
        // Empties the list of shown texts and sets the page number that an overlap message would
        // name.
        endPage(lastPage);
        for (const BandKind kind : {BandKind::ReportSummary, BandKind::Footer}) {
            const ReportBand* band = page.band(kind);
            if (!band)
                continue;
            for (const ReportObject& o : band->objects) {
                const ReportExpression* sum = soleSum(o);
                const ReportDataset* data = sum && sum->detail ? detail : m_master;
                if (!sum || !data)
                    continue;
                const int column = data->columnIndex(sum->field);
                qint64 largest = 0;
                // The largest amount counts without its sign. A field that the dataset lacks has
                // column -1, so the loop does not run and the total is judged as 0.
                for (int r = 0; column >= 0 && data->hasRow(r); ++r)
                    largest = std::max(largest, qAbs(data->value(r, column).toLongLong()));
                // With a largest value of 9000 and 1000 rows, 9000000 is formatted and measured.
                // This shows whether the cell would hold the total of a far longer list than the
                // sample.
                const QString text = ReportValueFormat::format(QVariant(largest * rows), o.displayFormat);
                judgeText(o, lastPage, o.rect, ReportRenderer::textBounds(text, o.style, o.rect), text);
            }
        }
        endPage(-1);
    }

    // The columns a total may stand under: the cells of its dataset's data band that print the
    // summed field, or, where none does, print another field whose values read as the summed
    // ones in the total's format (a time printed as text, its minutes summed).
    void findColumnsOfTotals(const ReportPage& page, const ReportDataset* master, const ReportDataset* detail)
    {
        // Bounds the work of comparing values row by row when no cell prints the summed field by
        // name.
        constexpr int SampleRows = 50;
        for (const ReportBand& band : page.bands) {
            for (const ReportObject& total : band.objects) {
                const ReportExpression* sum = soleSum(total);
                if (!sum)
                    continue;
                const ReportBand* data = page.band(sum->detail ? BandKind::DetailData : BandKind::MasterData);
                const ReportDataset* rows = sum->detail ? detail : master;
                // Bands set in several columns are left out. Their totals get no entry in
                // m_columnsOf, and judgeTotal then passes over them, unlike totals with an empty
                // entry.
                if (!data || !rows || data->columnWidth > 0 || data->columns > 0)
                    continue;
                QList<const ReportObject*> same;
                QList<const ReportObject*> alike;
                const int summed = rows->columnIndex(sum->field);
                for (const ReportObject& cell : data->objects) {
                    const ReportExpression* field = soleField(cell);
                    if (!field || field->detail != sum->detail)
                        continue;
                    if (field->field.compare(sum->field, Qt::CaseInsensitive) == 0) {
                        same << &cell;
                        continue;
                    }
                    const int printed = rows->columnIndex(field->field);
                    // Stays false when the summed values looked at are all null; such a column
                    // would otherwise agree with every cell.
                    bool compared = false;
                    bool equal = summed >= 0 && printed >= 0;
                    for (int r = 0; equal && r < SampleRows && rows->hasRow(r); ++r) {
                        const QVariant value = rows->value(r, summed);
                        if (value.isNull())
                            continue;
                        compared = true;
                        // Each side is formatted in its own way, as it would print: minutes summed
                        // in a duration format can so match a time kept as text.
                        equal = ReportValueFormat::format(value, total.displayFormat) ==
                                ReportValueFormat::format(rows->value(r, printed), cell.displayFormat);
                    }
                    if (equal && compared)
                        alike << &cell;
                }
                // Cells that print the summed field itself take precedence. When neither list has
                // a cell, the empty entry makes judgeTotal report the total.
                m_columnsOf.insert(&total, same.isEmpty() ? alike : same);
            }
        }
    }

    // A total stands under the column whose values it sums: its figure within the column's cell.
    void judgeTotal(const ReportObject& o, int page, const QRectF& rect, const QRectF& lines,
                    const QString& text)
    {
        const auto it = m_columnsOf.constFind(&o);
        if (it == m_columnsOf.cend())
            return;
        if (it->isEmpty()) {
            fault(
                QStringLiteral("column|") + nameOf(&o),
                QStringLiteral("%1, page %2: the total \"%3\" stands under no column that prints its values")
                    .arg(nameOf(&o))
                    .arg(page + 1)
                    .arg(text));
            return;
        }
        // The figure's edges in the band, as the cells' are.
        const double left = lines.left() - rect.left() + o.rect.left();
        const double right = lines.right() - rect.left() + o.rect.left();
        QStringList columns;
        // It is enough that one of the columns holds the figure; the others are gathered for the
        // message.
        for (const ReportObject* cell : *it) {
            if (left >= cell->rect.left() - Tolerance && right <= cell->rect.right() + Tolerance)
                return;
            columns << QStringLiteral("%1 (%2 to %3)")
                           .arg(nameOf(cell))
                           .arg(cell->rect.left(), 0, 'f', 0)
                           .arg(cell->rect.right(), 0, 'f', 0);
        }
        fault(QStringLiteral("column|") + nameOf(&o),
              QStringLiteral("%1, page %2: the total \"%3\" (%4 to %5) stands outside its column %6")
                  .arg(nameOf(&o))
                  .arg(page + 1)
                  .arg(text)
                  .arg(left, 0, 'f', 0)
                  .arg(right, 0, 'f', 0)
                  .arg(columns.join(QStringLiteral(", "))));
    }

    // The sums a band prints: in every band holding a cell captioned as a sum's result, that
    // cell and one cell for each term.
    void findSums(const ReportPage& page, const QList<RowSum>& sums)
    {
        const ReportBand* headings = page.band(BandKind::Header);
        for (const ReportBand& band : page.bands) {
            if (band.kind == BandKind::Header)
                continue;
            // Captions lead to cells; where two cells of a band share a caption, the first in the
            // band's order is used.
            QHash<QString, const ReportObject*> cells;
            for (const ReportObject& o : band.objects) {
                if (o.kind != ReportObject::Kind::Text || !literalOf(o).isEmpty())
                    continue;
                const QString caption = captionOf(o, band, headings);
                if (!caption.isEmpty() && !cells.contains(caption))
                    cells.insert(caption, &o);
            }
            for (const RowSum& sum : sums) {
                // A band that does not print the result is not bound by the sum and gets no entry,
                // so its texts are not collected either.
                if (!cells.contains(sum.result))
                    continue;
                BandSum judged{sum.result, cells.value(sum.result), {}, {}};
                for (const RowSum::Term& term : sum.terms) {
                    if (const ReportObject* cell = cells.value(term.caption))
                        judged.terms << std::pair{cell, &term};
                    else
                        judged.missing << term.caption;
                }
                m_sumsOf[&band] << judged;
            }
        }
    }

    // The band printed last adds up as its sums say.
    void endBandSums()
    {
        const auto it = m_sumsOf.constFind(m_band.band);
        if (it == m_sumsOf.cend()) {
            m_bandTexts.clear();
            return;
        }
        QString where = QStringLiteral("%1, page %2").arg(m_band.band->name).arg(m_band.page + 1);
        // The person is added for master rows alone, to tell apart the many prints of one band.
        if (m_band.band->kind == BandKind::MasterData && m_master && m_personColumn >= 0 &&
            m_master->hasRow(m_band.masterRow))
            where +=
                QStringLiteral(" (%1 %2)").arg(m_personField, valueText(m_band.masterRow, m_personColumn));
        for (const BandSum& sum : *it) {
            const QString key = QStringLiteral("sum|%1|%2").arg(m_band.band->name, sum.result);
            // With a term missing the arithmetic would be wrong in any case, so the missing
            // captions are reported instead.
            if (!sum.missing.isEmpty()) {
                fault(key, QStringLiteral("%1: prints \"%2\" but no \"%3\" that gives it")
                               .arg(where, sum.result, sum.missing.join(QStringLiteral("\", \""))));
                continue;
            }
            // A cell that placed no text yields an empty string, which printedKurus reads as 0,
            // the way a suppressed zero prints.
            const QString resultText = m_bandTexts.value(sum.resultCell);
            const std::optional<qint64> result = printedKurus(resultText);
            qint64 total = 0;
            QStringList shown;
            bool amounts = result.has_value();
            for (const auto& [cell, term] : sum.terms) {
                const QString text = m_bandTexts.value(cell);
                const std::optional<qint64> value = printedKurus(text);
                amounts = amounts && value.has_value();
                // Whole kuruş are added with the term's sign, so the comparison can be exact.
                // "1.234,56" less "34,56" gives 123456 - 3456 = 120000, printed as "1.200,00".
                total += term->sign * value.value_or(0);
                shown << QStringLiteral("%1 %2 \"%3\"")
                             .arg(term->sign < 0 ? QStringLiteral("-") : QStringLiteral("+"), term->caption,
                                  text);
            }
            // This case must stay first: the comparison after it reads the result, which is sure
            // to exist once every figure was an amount.
            if (!amounts)
                fault(key,
                      QStringLiteral("%1: \"%2\" or a figure that gives it prints no amount: \"%3\" = %4")
                          .arg(where, sum.result, resultText, shown.join(u' ')));
            else if (total != *result)
                fault(key, QStringLiteral("%1: \"%2\" prints %3, its columns give %4: %5")
                               .arg(where, sum.result, resultText, kurusText(total), shown.join(u' ')));
        }
        // Cleared so that a cell left unprinted in the next band does not take its text from this
        // one.
        m_bandTexts.clear();
    }

    // The cells of one row of a table reach one bottom: cells designed to end at one edge
    // end there together, however tall one of them grew.
    void endRow()
    {
        QHash<qint64, QList<std::pair<const ReportObject*, QRectF>>> byEdge;
        // Cells are grouped by their designed bottom in tenths of a pixel, so 20.0 and 20.04 both
        // fall under 200 and belong together.
        for (const auto& cell : std::as_const(m_rowCells))
            byEdge[qRound64(cell.first->rect.bottom() * 10)] << cell;
        m_rowCells.clear();
        for (const auto& cells : std::as_const(byEdge)) {
            // A group comes into being with its first cell, so there is a lowest one to find.
            const auto lowest =
                std::max_element(cells.cbegin(), cells.cend(), [](const auto& a, const auto& b) {
                    return a.second.bottom() < b.second.bottom();
                });
            for (const auto& [object, placed] : cells) {
                // Compares the bottoms as placed. If one of two cells designed to end together
                // grew by 12 pixels and the other did not, the shorter one is reported with a gap
                // of 12.
                const double gap = lowest->second.bottom() - placed.bottom();
                if (gap > Tolerance)
                    fault(QStringLiteral("row|") + nameOf(object),
                          QStringLiteral(
                              "%1, page %2: its frame ends %3 pixels above the row's bottom, which %4 "
                              "reaches")
                              .arg(nameOf(object))
                              .arg(m_rowPage + 1)
                              .arg(gap, 0, 'f', 1)
                              .arg(nameOf(lowest->first)));
            }
        }
    }

    // No two texts of a page may share ink.
    void endPage(int next)
    {
        // Sorted by top edge so that the inner loop can stop at the first text that begins below
        // the current one; those after it begin lower still.
        std::stable_sort(m_shown.begin(), m_shown.end(), [](const ShownText& a, const ShownText& b) {
            return a.shown.top() < b.shown.top();
        });
        for (qsizetype i = 0; i < m_shown.size(); ++i) {
            const ShownText& a = m_shown[i];
            for (qsizetype j = i + 1;
                 j < m_shown.size() && m_shown[j].shown.top() < a.shown.bottom() - Tolerance; ++j) {
                const ShownText& b = m_shown[j];
                const QRectF both = a.shown & b.shown;
                // The common area must exceed the tolerance in both directions; texts that merely
                // touch along an edge pass.
                if (both.width() <= Tolerance || both.height() <= Tolerance)
                    continue;
                fault(QStringLiteral("overlap|%1|%2").arg(nameOf(a.object), nameOf(b.object)),
                      QStringLiteral("%1 and %2, page %3: \"%4\" runs into \"%5\"")
                          .arg(nameOf(a.object), nameOf(b.object))
                          .arg(m_page + 1)
                          .arg(a.text, b.text));
            }
        }
        m_shown.clear();
        m_page = next;
    }

    QString valueText(int row, int column) const
    {
        return ReportValueFormat::defaultText(m_master->value(row, column));
    }

    void judgeBands(const ReportPage& page)
    {
        // The checks below tie bands to rows of the master dataset and have nothing to go by
        // without one.
        if (!m_master)
            return;
        const QList<const ReportBand*> headers = page.bandsOf(BandKind::GroupHeader);
        QHash<const ReportBand*, qsizetype> levelOf;
        QList<int> columns;
        QList<bool> personGroup;
        for (qsizetype l = 0; l < headers.size(); ++l) {
            levelOf.insert(headers[l], l);
            columns << m_master->columnIndex(headers[l]->condition.field);
            // A group counts as a person's when its header prints the person field; judgeGroups
            // then holds its rows to that person.
            personGroup << (m_personColumn >= 0 && printsField(*headers[l], m_personField));
        }
        QSet<const ReportBand*> own;
        // m_bands holds the bands of the whole report, so those of this template page are picked
        // out by address, in the order they were placed.
        for (const ReportBand& band : page.bands)
            own.insert(&band);
        QList<const PlacedBand*> mine;
        QHash<int, int> rowPage; // master row -> page
        QHash<int, qsizetype> rowIndex;
        for (const PlacedBand& b : std::as_const(m_bands)) {
            if (own.contains(b.band)) {
                // The first placement of a row counts. The size of the list before the append is
                // the index the band is about to take, which startsPage needs later.
                if (b.band->kind == BandKind::MasterData && !rowPage.contains(b.masterRow)) {
                    rowPage.insert(b.masterRow, b.page);
                    rowIndex.insert(b.masterRow, mine.size());
                }
                mine << &b;
            }
        }
        judgeGroups(mine, headers, levelOf, columns, personGroup);

        // Stays -1 when no row was placed, and the check of the totals is then skipped.
        int lastRow = -1;
        for (auto it = rowPage.cbegin(); it != rowPage.cend(); ++it)
            lastRow = std::max(lastRow, it.key());
        for (qsizetype i = 0; i < mine.size(); ++i) {
            const PlacedBand& b = *mine[i];
            const QString where = QStringLiteral("%1, page %2").arg(b.band->name).arg(b.page + 1);
            switch (b.band->kind) {
            case BandKind::DetailHeader:
            case BandKind::DetailData:
            case BandKind::DetailFooter:
                // A row whose block is taller than a page runs on from the top of one.
                if (rowPage.value(b.masterRow, b.page) != b.page &&
                    !startsPage(mine, rowIndex.value(b.masterRow)))
                    fault(QStringLiteral("apart|") + b.band->name,
                          where + QStringLiteral(": printed apart from its row on page %1")
                                      .arg(rowPage.value(b.masterRow) + 1));
                break;
            case BandKind::GroupHeader:
            case BandKind::GroupFooter:
                // No allowance for tall blocks here: a group's header and footer must share the
                // page of the row they were placed with.
                if (rowPage.value(b.masterRow, b.page) != b.page)
                    fault(QStringLiteral("apart|") + b.band->name,
                          where + QStringLiteral(": printed apart from its row on page %1")
                                      .arg(rowPage.value(b.masterRow) + 1));
                break;
            case BandKind::Footer:
            case BandKind::ReportSummary:
                // A band that asks for a new page is meant to stand apart from the rows.
                if (lastRow >= 0 && !b.band->startNewPage && rowPage.value(lastRow) != b.page)
                    fault(QStringLiteral("apart|") + b.band->name,
                          where + QStringLiteral(": the totals stand apart from the last row, on page %1")
                                      .arg(rowPage.value(lastRow) + 1));
                break;
            case BandKind::Header: {
                bool row = false;
                // Looks ahead on the same page until a master row turns up; headings at the foot
                // of a page with the rows on the next one are reported.
                for (qsizetype j = i + 1; j < mine.size() && mine[j]->page == b.page && !row; ++j)
                    row = mine[j]->band->kind == BandKind::MasterData;
                if (!row)
                    fault(QStringLiteral("apart|") + b.band->name,
                          where + QStringLiteral(": column headings without a row below them"));
                break;
            }
            default:
                break;
            }
        }
    }

    // True when nothing but headings stands above the row's band on its page.
    static bool startsPage(const QList<const PlacedBand*>& bands, qsizetype index)
    {
        // Walks back from the row to the start of its page. Another row or a footer on the way
        // means that the block could have begun on a fresh page and did not need to be split.
        for (qsizetype j = index - 1; j >= 0 && bands[j]->page == bands[index]->page; --j) {
            const BandKind kind = bands[j]->band->kind;
            if (kind != BandKind::ReportTitle && kind != BandKind::PageHeader && kind != BandKind::Header &&
                kind != BandKind::GroupHeader)
                return false;
        }
        return true;
    }

    void judgeGroups(const QList<const PlacedBand*>& bands, const QList<const ReportBand*>& headers,
                     const QHash<const ReportBand*, qsizetype>& levelOf, const QList<int>& columns,
                     const QList<bool>& personGroup)
    {
        // Per level, the values its groups had within the current enclosing group.
        QList<QSet<QString>> seen(headers.size());
        QList<QString> person(headers.size());
        for (const PlacedBand* b : bands) {
            if (b->band->kind == BandKind::GroupHeader) {
                const qsizetype level = levelOf.value(b->band);
                // A new outer group starts the inner ones afresh: a duty "Uzman" in one department
                // may come again in the next, but not twice within one.
                for (qsizetype inner = level + 1; inner < headers.size(); ++inner)
                    seen[inner].clear();
                const QString value = valueText(b->masterRow, columns[level]);
                // A value met before at this level means that its rows were interrupted by another
                // group, which points to the sort order of the data.
                if (seen[level].contains(value))
                    fault(
                        QStringLiteral("order|") + b->band->name,
                        QStringLiteral("%1, page %2: the group of \"%3\" comes again after other groups: its "
                                       "rows are not together")
                            .arg(b->band->name)
                            .arg(b->page + 1)
                            .arg(value));
                seen[level].insert(value);
                // The person is remembered from the header's row, and the rows that follow are
                // compared with it.
                if (personGroup[level])
                    person[level] = valueText(b->masterRow, m_personColumn);
            } else if (b->band->kind == BandKind::MasterData) {
                for (qsizetype level = 0; level < headers.size(); ++level) {
                    if (!personGroup[level])
                        continue;
                    const QString own = valueText(b->masterRow, m_personColumn);
                    // Differs when the group's condition does not separate two persons, whose rows
                    // would then stand under one name.
                    if (own != person[level])
                        fault(QStringLiteral("persons|") + headers[level]->name,
                              QStringLiteral("%1, page %2: the group of %3 holds a row of %4")
                                  .arg(headers[level]->name)
                                  .arg(b->page + 1)
                                  .arg(person[level], own));
                }
            }
        }
    }

    const ReportDataset* m_master;
    QString m_personField;
    int m_personColumn = -1;
    QHash<const ReportObject*, QString> m_names;
    // The page of the texts in m_shown, counted from 0; messages add 1.
    int m_page = 0;
    QList<ShownText> m_shown;
    QHash<const ReportObject*, PlacedText> m_pageCounts;
    QList<PlacedBand> m_bands;
    QList<std::pair<const ReportObject*, QRectF>> m_rowCells; // of the band placed last
    int m_rowPage = 0;
    // An empty list means that no column was found, which is a fault; a total without an entry is
    // not judged.
    QHash<const ReportObject*, QList<const ReportObject*>> m_columnsOf; // a total's columns
    QHash<const ReportBand*, QList<BandSum>> m_sumsOf;
    PlacedBand m_band;                               // placed last
    QHash<const ReportObject*, QString> m_bandTexts; // of the band placed last, where it has sums
    QSet<QString> m_reported;
    QStringList m_faults;
};

} // namespace

QStringList faults(const ReportTemplate& report, const ReportDataset* master, const ReportDataset* detail,
                   const ReportVariables& variables, const QDate& today, const QString& personField,
                   qint64 grandTotalRows, const QList<RowSum>& sums)
{
    // The checker and the preparation must work on the same template object, because the objects
    // and bands reported by the hooks are looked up by address.
    const auto shared = std::make_shared<const ReportTemplate>(report);
    std::optional<Checker> checker(std::in_place, *shared, master, detail, personField, sums);
    PreparationHooks hooks;
    hooks.pageDone = [](PreparedPage&&) {};
    // When the preparation starts over, everything gathered so far is dropped by building a new
    // checker in place. The hooks reach it through the same optional and need no change.
    hooks.restart = [&] { checker.emplace(*shared, master, detail, personField, sums); };
    hooks.textPlaced = [&](const PlacedText& t) { checker->text(t); };
    hooks.bandPlaced = [&](const PlacedBand& b) { checker->band(b); };
    const PreparationResult result = prepareReport(shared, master, detail, variables, today, hooks);
    // Problems met by the preparation itself come first, then the checker's faults; an empty list
    // means that neither found anything.
    QStringList out = result.problems;
    out += checker->finish(*shared, result.pageCount, detail, grandTotalRows);
    return out;
}

} // namespace TemplateLayoutCheck

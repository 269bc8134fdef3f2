#include "core/report/report_spreadsheet_export.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <QHash>
#include <QMap>

#include "core/report/prepared_report.h"
#include "core/report/report_value_format.h"
#include "core/report/spreadsheet_ml_stream.h"

namespace {

// Texts closer than this share a row or a column.
constexpr double Tolerance = 2.0;

struct Item {
    double top;
    double left;
    double right;
    PreparedObject object;
};

// Delphi's quoted literals in Excel's form.
QString excelNumberFormat(const QString& pattern)
{
    QString out = pattern;
    out.replace(u'\'', u'"');
    return out;
}

QString sheetName(const QString& name)
{
    QString out = name;
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        out.remove(c);
    out = out.left(31).trimmed();
    return out.isEmpty() ? QStringLiteral("Rapor") : out;
}

// Makes the cells of a sheet (SpreadsheetMlWriter or SpreadsheetMlStream), adding each style
// to it as a cell first asks for it.
template <typename Sheet> class Builder {
public:
    explicit Builder(Sheet& sheet) : m_sheet(sheet) {}

    SpreadsheetMl::Cell cell(const QList<const PreparedObject*>& objects, int column)
    {
        using Cell = SpreadsheetMl::Cell;
        if (objects.size() > 1) {
            QStringList texts;
            for (const PreparedObject* o : objects)
                texts << o->text.trimmed();
            return Cell::string(texts.join(u' '), style(objects.first()->style().font.bold, {}), column);
        }
        const PreparedObject& o = *objects.first();
        const bool bold = o.style().font.bold;
        double number = 0;
        QDateTime dateTime;
        const int type = o.value.typeId();
        if (type != QMetaType::QString && ReportValueFormat::toNumber(o.value, &number)) {
            const DisplayFormat& format = o.displayFormat();
            // Minutes become a time of days, which the spreadsheet adds up as hours. "[h]": with
            // "[hh]" LibreOffice shows only the hours past the last midnight (168:00 as 00:00).
            if (format.kind == DisplayFormat::Kind::Duration)
                return Cell::numeric(std::round(number) / 1440.0, style(bold, QStringLiteral("[h]:mm")),
                                     column);
            const QString pattern =
                format.kind == DisplayFormat::Kind::Numeric ? excelNumberFormat(format.format) : QString();
            return Cell::numeric(number, style(bold, pattern), column);
        }
        if (ReportValueFormat::toDateTime(o.value, &dateTime)) {
            const QString format = dateTime.time() == QTime(0, 0) ? QStringLiteral("dd\\.mm\\.yyyy")
                                                                  : QStringLiteral("dd\\.mm\\.yyyy hh:mm:ss");
            return Cell::date(dateTime, style(bold, format), column);
        }
        return Cell::string(o.text, style(bold, {}), column);
    }

private:
    QString style(bool bold, const QString& numberFormat)
    {
        if (!bold && numberFormat.isEmpty())
            return QString();
        const QString key = (bold ? QStringLiteral("b|") : QStringLiteral("|")) + numberFormat;
        auto it = m_styles.constFind(key);
        if (it == m_styles.cend()) {
            const QString id = QStringLiteral("s%1").arg(m_styles.size() + 1);
            m_sheet.addStyle({id, bold, numberFormat});
            it = m_styles.insert(key, id);
        }
        return *it;
    }

    Sheet& m_sheet;
    QHash<QString, QString> m_styles;
};

} // namespace

namespace {

bool isShown(const PreparedObject& o)
{
    return o.kind() == ReportObject::Kind::Text && !o.text.trimmed().isEmpty();
}

// The distinct left edges of the texts, and how far each column's texts reach.
struct Columns {
    QList<double> lefts;
    QList<double> widths; // points

    int of(double left) const
    {
        const auto it = std::upper_bound(lefts.cbegin(), lefts.cend(), left + Tolerance);
        return int(it - lefts.cbegin()); // 1-based
    }
};

// Told the page about to be read, answers false to stop.
using PageProgress = std::function<bool(int page)>;

// False when `progress` stopped it.
bool findColumns(const PreparedReport& report, Columns* columns, const PageProgress& progress)
{
    std::set<std::pair<double, double>> edges;
    for (int p = 0; p < report.pageCount(); ++p) {
        if (progress && !progress(p))
            return false;
        for (const PreparedObject& o : report.page(p).objects)
            if (isShown(o))
                edges.insert({o.rect.left(), o.rect.right()});
    }
    QList<double>& lefts = columns->lefts;
    for (const auto& [left, right] : edges)
        if (lefts.isEmpty() || left - lefts.last() > Tolerance)
            lefts << left;
    QList<double> widths(lefts.size(), 0.0);
    for (const auto& [left, right] : edges) {
        const int c = columns->of(left) - 1;
        const double next = c + 1 < lefts.size() ? lefts[c + 1] : right;
        widths[c] = qMax(widths[c], qMin(next, right) - lefts[c]);
    }
    for (const double w : widths)
        columns->widths << qMax(12.0, w * 0.75);
    return true;
}

// Rows: the distinct tops, in order down the pages, each added to `sheet` as soon as no later
// page can add to it: the texts of a page stand below the top of its paper. False when
// `progress` stopped it.
template <typename Sheet>
bool addRows(Sheet& sheet, const PreparedReport& report, const Columns& columns, const PageProgress& progress)
{
    if (columns.lefts.isEmpty())
        return true;
    const int pages = report.pageCount();
    Builder builder(sheet);
    QList<Item> pending;
    double offset = 0;
    for (int p = 0; p < pages; ++p) {
        if (progress && !progress(p))
            return false;
        const PreparedPage page = report.page(p);
        for (const PreparedObject& o : page.objects)
            if (isShown(o))
                pending.append({offset + o.rect.top(), o.rect.left(), o.rect.right(), o});
        offset += page.sizeInPixels().height();
        std::stable_sort(pending.begin(), pending.end(), [](const Item& a, const Item& b) {
            return a.top != b.top ? a.top < b.top : a.left < b.left;
        });
        const bool last = p + 1 == pages;
        qsizetype i = 0;
        while (i < pending.size() && (last || pending[i].top + Tolerance < offset)) {
            const double rowTop = pending[i].top;
            QMap<int, QList<const PreparedObject*>> row;
            for (; i < pending.size() && pending[i].top - rowTop <= Tolerance; ++i)
                row[columns.of(pending[i].left)] << &pending[i].object;
            QList<SpreadsheetMl::Cell> cells;
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                cells << builder.cell(it.value(), it.key());
            sheet.addRow(cells);
        }
        pending.remove(0, i);
    }
    return true;
}

} // namespace

SpreadsheetMlWriter reportToSpreadsheet(const PreparedReport& report, const QString& worksheetName)
{
    SpreadsheetMlWriter writer(sheetName(worksheetName));
    Columns columns;
    findColumns(report, &columns, {});
    writer.setColumnWidths(columns.widths);
    addRows(writer, report, columns, {});
    return writer;
}

bool exportReportToSpreadsheet(const PreparedReport& report, const QString& path,
                               const QString& worksheetName, QString* error, const ReportProgress& progress)
{
    // Each page is laid out twice, for the columns and for the rows, and the rows are written as
    // they are made; the workbook is put together at the end, its rows copied after its head.
    constexpr qint64 Scale = 1000;
    constexpr qint64 ColumnsEnd = 200;
    constexpr qint64 RowsEnd = 900;
    const int pages = std::max(report.pageCount(), 1);
    const auto pageProgress = [&](qint64 from, qint64 to) -> PageProgress {
        return [&progress, from, to, pages](int page) {
            return !progress || progress(from + (to - from) * page / pages, Scale);
        };
    };
    const auto stopped = [&] {
        if (error)
            error->clear();
        return false;
    };

    Columns columns;
    if (!findColumns(report, &columns, pageProgress(0, ColumnsEnd)))
        return stopped();
    SpreadsheetMlStream sheet(path, sheetName(worksheetName), columns.widths);
    if (!sheet.open(error))
        return false;
    if (!addRows(sheet, report, columns, pageProgress(ColumnsEnd, RowsEnd)))
        return stopped();
    return sheet.finish(error, [&](qint64 done, qint64 total) {
        return !progress || progress(RowsEnd + (Scale - RowsEnd) * done / total, Scale);
    });
}

#include "core/report/report_spreadsheet_export.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <QHash>
#include <QMap>

#include "core/report/prepared_report.h"
#include "core/report/report_value_format.h"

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

class Builder {
public:
    explicit Builder(SpreadsheetMlWriter& writer) : m_writer(writer) {}

    SpreadsheetMlWriter::Cell cell(const QList<const PreparedObject*>& objects, int column)
    {
        using Cell = SpreadsheetMlWriter::Cell;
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
            // Minutes become a time of days, which the spreadsheet adds up as hours.
            if (format.kind == DisplayFormat::Kind::Duration)
                return Cell::numeric(std::round(number) / 1440.0, style(bold, QStringLiteral("[hh]:mm")),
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
            m_writer.addStyle({id, bold, numberFormat});
            it = m_styles.insert(key, id);
        }
        return *it;
    }

    SpreadsheetMlWriter& m_writer;
    QHash<QString, QString> m_styles;
};

} // namespace

namespace {

bool isShown(const PreparedObject& o)
{
    return o.kind() == ReportObject::Kind::Text && !o.text.trimmed().isEmpty();
}

// Lays the texts out in rows and columns, a page at a time; false when `progress` stopped it.
bool buildSheet(SpreadsheetMlWriter& writer, const PreparedReport& report,
                const std::function<bool(double)>& progress)
{
    const int pages = report.pageCount();
    const auto stopped = [&](int pass, int page) {
        return progress && !progress((pass * pages + page) / (2.0 * std::max(pages, 1)));
    };

    // Columns: the distinct left edges of the texts, and how far each column's texts reach.
    std::set<std::pair<double, double>> edges;
    for (int p = 0; p < pages; ++p) {
        if (stopped(0, p))
            return false;
        for (const PreparedObject& o : report.page(p).objects)
            if (isShown(o))
                edges.insert({o.rect.left(), o.rect.right()});
    }
    if (edges.empty())
        return true;
    QList<double> columns;
    for (const auto& [left, right] : edges)
        if (columns.isEmpty() || left - columns.last() > Tolerance)
            columns << left;
    auto columnOf = [&](double left) {
        const auto it = std::upper_bound(columns.cbegin(), columns.cend(), left + Tolerance);
        return int(it - columns.cbegin()); // 1-based
    };
    QList<double> widths(columns.size(), 0.0);
    for (const auto& [left, right] : edges) {
        const int c = columnOf(left) - 1;
        const double next = c + 1 < columns.size() ? columns[c + 1] : right;
        widths[c] = qMax(widths[c], qMin(next, right) - columns[c]);
    }
    QList<double> points;
    for (const double w : widths)
        points << qMax(12.0, w * 0.75);
    writer.setColumnWidths(points);

    // Rows: the distinct tops, in order down the pages. A row is written once no later page
    // can add to it: the texts of a page stand below the top of its paper.
    Builder builder(writer);
    QList<Item> pending;
    double offset = 0;
    for (int p = 0; p < pages; ++p) {
        if (stopped(1, p))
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
                row[columnOf(pending[i].left)] << &pending[i].object;
            QList<SpreadsheetMlWriter::Cell> cells;
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                cells << builder.cell(it.value(), it.key());
            writer.addRow(cells);
        }
        pending.remove(0, i);
    }
    return true;
}

} // namespace

SpreadsheetMlWriter reportToSpreadsheet(const PreparedReport& report, const QString& worksheetName)
{
    SpreadsheetMlWriter writer(sheetName(worksheetName));
    buildSheet(writer, report, {});
    return writer;
}

bool exportReportToSpreadsheet(const PreparedReport& report, const QString& path,
                               const QString& worksheetName, QString* error, const ReportProgress& progress)
{
    // Laying out is the first half of the work, writing the second.
    constexpr qint64 Scale = 1000;
    SpreadsheetMlWriter writer(sheetName(worksheetName));
    const bool built = buildSheet(
        writer, report, [&](double part) { return !progress || progress(qint64(part * Scale / 2), Scale); });
    if (!built) {
        if (error)
            error->clear();
        return false;
    }
    const int rows = std::max(1, writer.rowCount());
    return writer.write(path, error, [&](int written) {
        return !progress || progress(Scale / 2 + qint64(written) * Scale / 2 / rows, Scale);
    });
}

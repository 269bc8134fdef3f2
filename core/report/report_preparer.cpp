#include "core/report/report_preparer.h"

#include <QHash>
#include <QSet>

#include "core/report/report_dataset.h"
#include "core/report/report_template.h"
#include "core/report/report_value_format.h"
#include "core/report/report_variables.h"

namespace {

using BandKind = ReportBand::Kind;
using ExprKind = ReportExpression::Kind;

// A running SUM or COUNT.
struct Accumulator {
    qint64 count = 0;
    qint64 integerSum = 0;
    double sum = 0.0;
    bool fractional = false;

    void add(const QVariant& v)
    {
        ++count;
        double n = 0;
        if (!ReportValueFormat::toNumber(v, &n))
            return;
        sum += n;
        const int type = v.typeId();
        if (type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::QString)
            fractional = true;
        else
            integerSum += v.toLongLong();
    }
    QVariant sumValue() const { return fractional ? QVariant(sum) : QVariant(integerSum); }
};

using Accumulators = QHash<QString, Accumulator>;

// One SUM or COUNT of a page and the rows that feed it.
struct AggregateSource {
    QString key;
    bool detail = false;
    int column = -1; // SUM: the summed column; COUNT: unused
    bool count = false;
};

struct Context {
    const ReportBand* band = nullptr;
    int masterRow = -1;
    int detailRow = -1;
};

QString aggregateKey(const ReportExpression& e)
{
    if (e.kind == ExprKind::Count)
        return QStringLiteral("C|") + e.name.toCaseFolded();
    return QStringLiteral("S|%1|%2").arg(e.detail ? 2 : 1).arg(e.field.toCaseFolded());
}

class Preparer {
public:
    Preparer(const ReportTemplate& report, const ReportDataset* master, const ReportDataset* detail,
             const ReportVariables& variables, const QDate& today, int totalPages)
        : m_report(report), m_master(master), m_detail(detail), m_variables(variables), m_today(today),
          m_totalPages(totalPages)
    {
    }

    PreparedReport run()
    {
        for (const ReportPage& page : m_report.pages)
            runPage(page);
        return std::move(m_out);
    }

private:
    // --- set-up per template page -------------------------------------------------------

    void runPage(const ReportPage& page)
    {
        m_page = &page;
        m_inList = false;
        m_lastRow = -1;
        m_currentRow = 0;
        m_reportAcc.clear();
        m_pageAcc.clear();
        setUpGroups();
        setUpAggregates();
        setUpDetailIndex();
        checkReferences();

        startPage(true);
        const ReportBand* master = page.band(BandKind::MasterData);
        const int rows = (master && m_master) ? m_master->rowCount() : 0;
        if (rows > 0)
            runList(*master, rows);
        if (const ReportBand* summary = page.band(BandKind::ReportSummary))
            printBand(*summary, {summary, qMax(m_lastRow, 0)});
        endPage();
    }

    void setUpGroups()
    {
        m_groupHeaders = m_page->bandsOf(BandKind::GroupHeader);
        const QList<const ReportBand*> footers = m_page->bandsOf(BandKind::GroupFooter);
        m_groupFooters = QList<const ReportBand*>(m_groupHeaders.size(), nullptr);
        m_footerLevel.clear();
        // The footer nearest the data closes the innermost group.
        for (qsizetype k = 0; k < footers.size(); ++k) {
            const qsizetype level = m_groupHeaders.size() - 1 - k;
            m_groupFooters[level] = footers[k];
            m_footerLevel.insert(footers[k], int(level));
        }
        m_groupColumns.clear();
        for (const ReportBand* h : m_groupHeaders)
            m_groupColumns << (m_master ? m_master->columnIndex(h->condition.field) : -1);
        m_groupAcc = QList<Accumulators>(m_groupHeaders.size());
    }

    void setUpAggregates()
    {
        m_sources.clear();
        QSet<QString> seen;
        for (const ReportBand& band : m_page->bands) {
            for (const ReportObject& o : band.objects) {
                for (const TextSegment& s : o.segments) {
                    if (!s.isExpression || !s.expression.isAggregate())
                        continue;
                    const ReportExpression& e = s.expression;
                    const QString key = aggregateKey(e);
                    if (seen.contains(key))
                        continue;
                    seen.insert(key);
                    AggregateSource source;
                    source.key = key;
                    if (e.kind == ExprKind::Count) {
                        source.count = true;
                        for (const ReportBand& b : m_page->bands)
                            if (b.name.compare(e.name, Qt::CaseInsensitive) == 0)
                                source.detail = b.kind == BandKind::DetailData;
                    } else {
                        source.detail = e.detail;
                        const ReportDataset* data = e.detail ? m_detail : m_master;
                        source.column = data ? data->columnIndex(e.field) : -1;
                    }
                    m_sources << source;
                }
            }
        }
    }

    static QString joinedKey(const ReportDataset& data, int row, const QList<int>& columns)
    {
        QStringList parts;
        for (const int c : columns)
            parts << ReportValueFormat::defaultText(data.value(row, c));
        return parts.join(QChar(0x1F));
    }

    void setUpDetailIndex()
    {
        m_detailBand = m_page->band(BandKind::DetailData);
        m_detailIndex.clear();
        m_detailColumns.clear();
        m_masterLinkColumns.clear();
        if (!m_detailBand || !m_detail || !m_master)
            return;
        for (const auto& [detailField, masterField] : m_detailBand->masterFields) {
            m_detailColumns << m_detail->columnIndex(detailField);
            m_masterLinkColumns << m_master->columnIndex(masterField);
        }
        if (m_detailColumns.isEmpty())
            return;
        for (int r = 0; r < m_detail->rowCount(); ++r)
            m_detailIndex[joinedKey(*m_detail, r, m_detailColumns)] << r;
    }

    QList<int> detailRows(int masterRow) const
    {
        if (!m_detailBand || !m_detail)
            return {};
        if (m_detailColumns.isEmpty()) {
            QList<int> all;
            for (int r = 0; r < m_detail->rowCount(); ++r)
                all << r;
            return all;
        }
        return m_detailIndex.value(joinedKey(*m_master, masterRow, m_masterLinkColumns));
    }

    // --- problems -----------------------------------------------------------------------

    void problem(const QString& text)
    {
        if (!m_out.problems.contains(text))
            m_out.problems << text;
    }

    void checkField(bool detail, const QString& field, const QString& where)
    {
        const ReportDataset* data = detail ? m_detail : m_master;
        if (data && data->hasColumn(field))
            return;
        const char* name = detail ? DetailDataSetName : MasterDataSetName;
        problem(QStringLiteral("Veri kümesinde olmayan alan: %1.\"%2\" (%3)")
                    .arg(QLatin1String(name), field, where));
    }

    // Every field and variable the page names, checked once before anything prints, so
    // that a problem is reported even when no row reaches the band.
    void checkReferences()
    {
        for (const ReportBand& band : m_page->bands) {
            if (band.kind == BandKind::GroupHeader)
                checkField(false, band.condition.field, band.name);
            for (const auto& [detailField, masterField] : band.masterFields) {
                checkField(true, detailField, band.name);
                checkField(false, masterField, band.name);
            }
            for (const ReportObject& o : band.objects) {
                const QString where = o.name.isEmpty() ? band.name : o.name;
                if (!o.pictureFile.isEmpty() && o.picture.isNull())
                    problem(QStringLiteral("Resim dosyası okunamadı: %1 (%2)").arg(o.pictureFile, where));
                for (const TextSegment& s : o.segments) {
                    if (!s.isExpression)
                        continue;
                    const ReportExpression& e = s.expression;
                    if (e.kind == ExprKind::Field || e.kind == ExprKind::Sum)
                        checkField(e.detail, e.field, where);
                    else if (e.kind == ExprKind::Variable && !m_variables.contains(e.name))
                        problem(QStringLiteral("Tanımlanmamış değişken: [%1] (%2)").arg(e.name, where));
                }
            }
        }
    }

    // --- pages and bands ----------------------------------------------------------------

    double paperHeight() const { return millimetresToPixels(m_page->paperSize.height()); }

    double bandsBottom() const
    {
        const ReportBand* footer = m_page->band(BandKind::PageFooter);
        return paperHeight() - millimetresToPixels(m_page->margins.bottom()) -
               (footer ? footer->height : 0.0);
    }

    void startPage(bool firstOfTemplatePage)
    {
        PreparedPage page;
        page.paperSize = m_page->paperSize;
        m_out.pages << page;
        m_y = millimetresToPixels(m_page->margins.top());
        m_pageAcc.clear();
        if (firstOfTemplatePage)
            if (const ReportBand* title = m_page->band(BandKind::ReportTitle))
                place(*title, {title, m_currentRow});
        if (const ReportBand* header = m_page->band(BandKind::PageHeader))
            place(*header, {header, m_currentRow});
        if (m_inList)
            if (const ReportBand* header = m_page->band(BandKind::Header); header && header->reprintOnNewPage)
                place(*header, {header, m_currentRow});
        m_pageFresh = true;
    }

    void endPage()
    {
        if (const ReportBand* footer = m_page->band(BandKind::PageFooter)) {
            m_y = paperHeight() - millimetresToPixels(m_page->margins.bottom()) - footer->height;
            place(*footer, {footer, qMax(m_lastRow, 0)});
        }
    }

    // Starts a new page unless the band, with what must stay with it, fits on this one.
    // A fresh page takes the band whatever its height, so an oversized band cannot loop.
    void ensureSpace(double height)
    {
        if (!m_pageFresh && m_y + height > bandsBottom() + 0.001) {
            endPage();
            startPage(false);
        }
    }

    void printBand(const ReportBand& band, const Context& context, double keepWithNext = 0.0)
    {
        ensureSpace(band.height + keepWithNext);
        place(band, context);
        m_pageFresh = false;
    }

    void place(const ReportBand& band, const Context& context)
    {
        PreparedPage& page = m_out.pages.last();
        page.bands.append({band.name, band.kind, m_y});
        const double left = millimetresToPixels(m_page->margins.left());
        for (const ReportObject& o : band.objects) {
            PreparedObject p;
            p.kind = o.kind;
            p.name = o.name;
            p.band = band.name;
            p.rect = o.rect.translated(left, m_y);
            p.style = o.style;
            p.displayFormat = o.displayFormat;
            p.picture = o.picture;
            if (o.kind == ReportObject::Kind::Text)
                fillText(p, o, context);
            page.objects << p;
        }
        m_y += band.height;
    }

    // --- the list -----------------------------------------------------------------------

    QString groupKey(int level, int row) const
    {
        return ReportValueFormat::defaultText(m_master->value(row, m_groupColumns[level]));
    }

    double headerHeights(qsizetype fromLevel) const
    {
        double h = 0;
        for (qsizetype l = fromLevel; l < m_groupHeaders.size(); ++l)
            h += m_groupHeaders[l]->height;
        return h;
    }

    void runList(const ReportBand& master, int rows)
    {
        const ReportBand* header = m_page->band(BandKind::Header);
        const qsizetype levels = m_groupHeaders.size();
        m_currentRow = 0;
        if (header)
            printBand(*header, {header, 0}, headerHeights(0) + master.height);
        m_inList = true;
        for (int r = 0; r < rows; ++r) {
            qsizetype changed = 0;
            if (r > 0) {
                changed = levels;
                for (qsizetype l = 0; l < levels; ++l)
                    if (groupKey(l, r) != groupKey(l, r - 1)) {
                        changed = l;
                        break;
                    }
                for (qsizetype l = levels - 1; l >= changed; --l)
                    closeGroup(l, r - 1);
            }
            m_currentRow = r;
            for (qsizetype l = changed; l < levels; ++l) {
                m_groupAcc[l].clear();
                const ReportBand& h = *m_groupHeaders[l];
                printBand(h, {&h, r}, headerHeights(l + 1) + master.height);
            }
            ensureSpace(master.height);
            feed(false, r);
            place(master, {&master, r});
            m_pageFresh = false;
            m_lastRow = r;
            if (m_detailBand) {
                for (const int d : detailRows(r)) {
                    ensureSpace(m_detailBand->height);
                    feed(true, d);
                    place(*m_detailBand, {m_detailBand, r, d});
                    m_pageFresh = false;
                }
            }
        }
        for (qsizetype l = levels - 1; l >= 0; --l)
            closeGroup(l, rows - 1);
        m_inList = false;
        if (const ReportBand* footer = m_page->band(BandKind::Footer))
            printBand(*footer, {footer, rows - 1});
    }

    void closeGroup(qsizetype level, int lastRowOfGroup)
    {
        if (const ReportBand* footer = m_groupFooters[level])
            printBand(*footer, {footer, lastRowOfGroup});
    }

    void feed(bool detail, int row)
    {
        const ReportDataset* data = detail ? m_detail : m_master;
        for (const AggregateSource& s : m_sources) {
            if (s.detail != detail || (!s.count && s.column < 0))
                continue;
            const QVariant v = s.count ? QVariant(1) : data->value(row, s.column);
            if (!s.count && v.isNull())
                continue;
            m_reportAcc[s.key].add(v);
            m_pageAcc[s.key].add(v);
            for (Accumulators& group : m_groupAcc)
                group[s.key].add(v);
        }
    }

    // --- text ---------------------------------------------------------------------------

    const Accumulators& scopeOf(const ReportBand* band) const
    {
        if (band->kind == BandKind::PageFooter)
            return m_pageAcc;
        if (band->kind == BandKind::GroupFooter)
            return m_groupAcc[m_footerLevel.value(band)];
        return m_reportAcc; // elsewhere the running total so far
    }

    QVariant evaluate(const ReportExpression& e, const Context& context) const
    {
        switch (e.kind) {
        case ExprKind::Field: {
            const ReportDataset* data = e.detail ? m_detail : m_master;
            const int row = e.detail ? context.detailRow : context.masterRow;
            return data ? data->value(row, e.field) : QVariant();
        }
        case ExprKind::Variable:
            return m_variables.value(e.name);
        case ExprKind::PageNumber:
            return int(m_out.pages.size());
        case ExprKind::TotalPages:
            return m_totalPages;
        case ExprKind::Date:
            return m_today;
        case ExprKind::Sum: {
            const Accumulator a = scopeOf(context.band).value(aggregateKey(e));
            return a.sumValue();
        }
        case ExprKind::Count:
            return scopeOf(context.band).value(aggregateKey(e)).count;
        }
        return QVariant();
    }

    void fillText(PreparedObject& p, const ReportObject& o, const Context& context) const
    {
        QString text;
        for (const TextSegment& s : o.segments) {
            if (!s.isExpression) {
                text += s.literal;
                continue;
            }
            const QVariant v = evaluate(s.expression, context);
            if (o.segments.size() == 1)
                p.value = v;
            text += ReportValueFormat::format(v, o.displayFormat);
        }
        p.text = text;
    }

    const ReportTemplate& m_report;
    const ReportDataset* m_master;
    const ReportDataset* m_detail;
    const ReportVariables& m_variables;
    QDate m_today;
    int m_totalPages;

    PreparedReport m_out;
    const ReportPage* m_page = nullptr;
    double m_y = 0.0;
    bool m_pageFresh = true;
    bool m_inList = false;
    int m_currentRow = 0; // the row the page header shows
    int m_lastRow = -1;   // the last master row printed

    QList<const ReportBand*> m_groupHeaders; // outermost first
    QList<const ReportBand*> m_groupFooters; // by group level; null where a group has none
    QHash<const ReportBand*, int> m_footerLevel;
    QList<int> m_groupColumns;

    QList<AggregateSource> m_sources;
    Accumulators m_reportAcc;
    Accumulators m_pageAcc;
    QList<Accumulators> m_groupAcc;

    const ReportBand* m_detailBand = nullptr;
    QList<int> m_detailColumns;
    QList<int> m_masterLinkColumns;
    QHash<QString, QList<int>> m_detailIndex;
};

bool usesTotalPages(const ReportTemplate& report)
{
    for (const ReportPage& page : report.pages)
        for (const ReportBand& band : page.bands)
            for (const ReportObject& o : band.objects)
                for (const TextSegment& s : o.segments)
                    if (s.isExpression && s.expression.kind == ExprKind::TotalPages)
                        return true;
    return false;
}

} // namespace

PreparedReport prepareReport(const ReportTemplate& report, const ReportDataset* master,
                             const ReportDataset* detail, const ReportVariables& variables,
                             const QDate& today)
{
    PreparedReport prepared = Preparer(report, master, detail, variables, today, 0).run();
    // Band heights do not depend on the texts, so a second pass with the page count
    // lays the pages out the same.
    if (usesTotalPages(report))
        prepared = Preparer(report, master, detail, variables, today, prepared.pageCount()).run();
    return prepared;
}

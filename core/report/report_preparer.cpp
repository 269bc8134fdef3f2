#include "core/report/report_preparer.h"

#include <algorithm>
#include <deque>

#include <QHash>
#include <QSet>

#include "core/db/db_error.h"
#include "core/report/report_dataset.h"
#include "core/report/report_operators.h"
#include "core/report/report_renderer.h"
#include "core/report/report_template.h"
#include "core/report/report_value_format.h"
#include "core/report/report_variables.h"

namespace {

using BandKind = ReportBand::Kind;
using ExprKind = ReportExpression::Kind;

constexpr double Epsilon = 0.001;
const QString PageCountPending = QStringLiteral("…");
constexpr int TypeSampleRows = 100;

// Thrown when the caller stops the preparation.
struct Stopped {};

// Thrown when detail rows turn out not to come in the order of their master rows.
struct DetailOutOfOrder {};

// A running SUM or COUNT.
struct Accumulator {
    qint64 count = 0;
    qint64 integerSum = 0;
    double sum = 0.0;
    bool fractional = false;

    void add(const QVariant& v)
    {
        ++count;
        sum += v.toDouble();
        if (ReportValueFormat::isWholeNumber(v))
            integerSum += v.toLongLong();
        else
            fractional = true;
    }
    QVariant sumValue() const { return fractional ? QVariant(sum) : QVariant(integerSum); }
};

using Accumulators = QList<Accumulator>; // by aggregate source

// One SUM or COUNT of a page and the rows that feed it.
struct AggregateSource {
    QString key;
    bool detail = false;
    bool count = false;
    int column = -1;     // SUM: the summed column
    bool failed = false; // SUM over values that are no numbers: prints empty
    QString where;       // the first object that names it
    QString source;
};

struct Context {
    const ReportBand* band = nullptr;
    int masterRow = -1;
    int detailRow = -1;
};

// A band as it will print: its height and, when it stretched, its objects' places.
struct BandLayout {
    double height = 0.0;
    QList<QRectF> rects; // empty: as designed
};

class Preparer {
public:
    Preparer(const std::shared_ptr<const ReportTemplate>& report, const ReportDataset* master,
             const ReportDataset* detail, const ReportVariables& variables, const QDate& today,
             const PreparationHooks& hooks)
        : m_report(report), m_master(master), m_detail(detail), m_variables(variables), m_today(today),
          m_hooks(hooks)
    {
    }

    PreparationResult run()
    {
        PreparationResult result;
        for (const QString& p : m_report->problems)
            problem(p);
        keepUsedColumns();
        try {
            try {
                runPages();
            } catch (const DetailOutOfOrder&) {
                // Laid out again with every detail row found by its master's fields.
                m_indexDetail = true;
                m_pagesDone = 0;
                if (m_hooks.restart)
                    m_hooks.restart();
                runPages();
            }
            result.complete = true;
        } catch (const Stopped&) {
            result.complete = false;
        } catch (const DbError& e) {
            // Rows read as the pages reach them can fail to come: the pages so far stay.
            problem(QStringLiteral("Rapor verileri okunamadı: %1").arg(e.message()));
            result.complete = false;
        }
        result.pageCount = m_pagesDone;
        result.problems = m_problems;
        return result;
    }

private:
    // --- set-up per template page -------------------------------------------------------

    // Of a long list read as the report goes, only the columns the template names are kept.
    void keepUsedColumns()
    {
        QList<int> used[2];
        const auto use = [&](bool detail, const QString& field) {
            if (const ReportDataset* data = detail ? m_detail : m_master)
                used[detail] << data->columnIndex(field);
        };
        for (const ReportPage& page : m_report->pages) {
            for (const ReportBand& band : page.bands) {
                if (band.kind == BandKind::GroupHeader)
                    use(false, band.condition.field);
                for (const auto& [detailField, masterField] : band.masterFields) {
                    use(true, detailField);
                    use(false, masterField);
                }
                for (const ReportObject& o : band.objects)
                    for (const TextSegment& s : o.segments)
                        if (s.isExpression)
                            s.expression.forEach([&](const ReportExpression& e) {
                                if (e.kind == ExprKind::Field || e.kind == ExprKind::Sum)
                                    use(e.detail, e.field);
                            });
            }
        }
        if (m_master)
            m_master->keepOnlyColumns(used[0]);
        if (m_detail)
            m_detail->keepOnlyColumns(used[1]);
    }

    void runPages()
    {
        for (const ReportPage& page : m_report->pages)
            runPage(page);
    }

    void runPage(const ReportPage& page)
    {
        m_page = &page;
        m_inList = false;
        m_inDetailRows = false;
        m_lastRow = -1;
        m_currentRow = 0;
        m_printed.clear();
        m_listHeader = page.band(BandKind::Header);
        m_pageHeader = page.band(BandKind::PageHeader);
        m_pageFooter = page.band(BandKind::PageFooter);
        setUpGroups();
        setUpDetail();
        setUpExpressions();
        m_reportAcc = Accumulators(m_sources.size());
        m_pageAcc = Accumulators(m_sources.size());
        m_detailAcc = Accumulators(m_sources.size());
        m_groupAcc = QList<Accumulators>(m_groupHeaders.size(), Accumulators(m_sources.size()));

        startPage(true);
        const ReportBand* master = page.band(BandKind::MasterData);
        if (master && m_master && m_master->hasRow(0))
            runList(*master);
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
    }

    // The outermost group level whose value changes at the row (the number of levels where
    // none does).
    int changeLevel(int row) const
    {
        if (row == 0)
            return 0;
        const int levels = int(m_groupHeaders.size());
        for (int l = 0; l < levels; ++l) {
            const QVariant a = m_master->value(row, m_groupColumns[l]);
            const QVariant b = m_master->value(row - 1, m_groupColumns[l]);
            if (a != b && ReportValueFormat::defaultText(a) != ReportValueFormat::defaultText(b))
                return l;
        }
        return levels;
    }

    static QString joinedKey(const ReportDataset& data, int row, const QList<int>& columns)
    {
        QStringList parts;
        for (const int c : columns)
            parts << ReportValueFormat::defaultText(data.value(row, c));
        return parts.join(QChar(0x1F));
    }

    void setUpDetail()
    {
        m_detailBand = m_page->band(BandKind::DetailData);
        m_detailHeader = m_page->band(BandKind::DetailHeader);
        m_detailFooter = m_page->band(BandKind::DetailFooter);
        m_detailIndex.clear();
        m_detailColumns.clear();
        m_masterLinkColumns.clear();
        if (!m_detailBand || !m_detail || !m_master)
            return;
        for (const auto& [detailField, masterField] : m_detailBand->masterFields) {
            m_detailColumns << m_detail->columnIndex(detailField);
            m_masterLinkColumns << m_master->columnIndex(masterField);
        }
        m_merge = Merge();
        if (m_detailColumns.isEmpty() || !m_indexDetail)
            return;
        for (int r = 0; m_detail->hasRow(r); ++r)
            m_detailIndex[joinedKey(*m_detail, r, m_detailColumns)] << r;
    }

    QList<int> detailRows(int masterRow)
    {
        if (!m_detailBand || !m_detail)
            return {};
        if (m_detailColumns.isEmpty()) {
            QList<int> all;
            for (int r = 0; m_detail->hasRow(r); ++r)
                all << r;
            return all;
        }
        if (m_indexDetail)
            return m_detailIndex.value(joinedKey(*m_master, masterRow, m_masterLinkColumns));
        const auto [first, end] = mergedRun(masterRow);
        QList<int> rows;
        rows.reserve(end - first);
        for (int d = first; d < end; ++d)
            rows << d;
        return rows;
    }

    // Detail rows come in the order of their master rows: the rows of a master row follow those
    // of the one before, so they are found as the list advances, without an index of all of
    // them. A master row of the same fields as the one before gets the same rows. Detail rows
    // left over at the end of the list came in another order: the report is laid out again
    // with an index (DetailOutOfOrder).
    std::pair<int, int> mergedRun(int masterRow)
    {
        Merge& m = m_merge;
        while (m.nextMaster <= masterRow) {
            const QString key = joinedKey(*m_master, m.nextMaster, m_masterLinkColumns);
            if (m.nextMaster == 0 || key != m.lastKey) {
                const int first = m.cursor;
                while (m_detail->hasRow(m.cursor) && cursorKey() == key)
                    ++m.cursor;
                m.lastRun = {first, m.cursor};
                m.lastKey = key;
            }
            m.runs.push_back(m.lastRun);
            ++m.nextMaster;
        }
        // Rows behind the list are not asked for again.
        while (!m.runs.empty() && m.firstRun < m_currentRow - 1) {
            m.runs.pop_front();
            ++m.firstRun;
        }
        if (masterRow < m.firstRun)
            return {0, 0};
        return m.runs[size_t(masterRow - m.firstRun)];
    }

    const QString& cursorKey()
    {
        Merge& m = m_merge;
        if (m.cursorKeyRow != m.cursor) {
            m.cursorKeyRow = m.cursor;
            m.cursorKey = joinedKey(*m_detail, m.cursor, m_detailColumns);
        }
        return m.cursorKey;
    }

    // After the last master row: every detail row found its master row.
    void checkDetailOrder()
    {
        if (m_indexDetail || !m_detailBand || !m_detail || m_detailColumns.isEmpty())
            return;
        detailRows(m_master->rowCount() - 1);
        if (m_detail->hasRow(m_merge.cursor))
            throw DetailOutOfOrder();
    }

    static QString aggregateKey(const ReportExpression& e)
    {
        if (e.kind == ExprKind::Count)
            return QStringLiteral("C|") + e.name.toCaseFolded();
        return QStringLiteral("S|%1|%2").arg(e.detail ? 2 : 1).arg(e.field.toCaseFolded());
    }

    // Resolves every field, variable and total of the page once, and reports what is
    // missing before anything prints, also when no row reaches the band.
    void setUpExpressions()
    {
        m_sources.clear();
        m_sourceOf.clear();
        m_columnOf.clear();
        m_variableOf.clear();
        QHash<QString, int> sourceByKey;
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
                    s.expression.forEach([&](const ReportExpression& e) { resolve(e, where, sourceByKey); });
                }
            }
        }
    }

    void resolve(const ReportExpression& e, const QString& where, QHash<QString, int>& sourceByKey)
    {
        switch (e.kind) {
        case ExprKind::Field: {
            checkField(e.detail, e.field, where);
            const ReportDataset* data = e.detail ? m_detail : m_master;
            m_columnOf.insert(&e, data ? data->columnIndex(e.field) : -1);
            break;
        }
        case ExprKind::Variable:
            if (!m_variables.contains(e.name))
                problem(QStringLiteral("Tanımlanmamış değişken: [%1] (%2)").arg(e.name, where));
            m_variableOf.insert(&e, m_variables.value(e.name));
            break;
        case ExprKind::Sum:
        case ExprKind::Count: {
            if (e.kind == ExprKind::Sum)
                checkField(e.detail, e.field, where);
            const QString key = aggregateKey(e);
            auto it = sourceByKey.constFind(key);
            if (it == sourceByKey.cend()) {
                it = sourceByKey.insert(key, int(m_sources.size()));
                m_sources << newSource(e, key, where);
            }
            m_sourceOf.insert(&e, *it);
            break;
        }
        default:
            break;
        }
    }

    AggregateSource newSource(const ReportExpression& e, const QString& key, const QString& where)
    {
        AggregateSource source;
        source.key = key;
        source.where = where;
        source.source = e.source;
        if (e.kind == ExprKind::Count) {
            source.count = true;
            for (const ReportBand& b : m_page->bands)
                if (b.name.compare(e.name, Qt::CaseInsensitive) == 0)
                    source.detail = b.kind == BandKind::DetailData;
            return source;
        }
        source.detail = e.detail;
        const ReportDataset* data = e.detail ? m_detail : m_master;
        source.column = data ? data->columnIndex(e.field) : -1;
        if (source.column >= 0) {
            // A column is of one type: its first value tells whether it can be summed. Only the
            // first rows are looked at, so that a column of nulls does not read the whole list
            // before the first page; feed() judges the values that follow.
            for (int r = 0; r < TypeSampleRows && data->hasRow(r); ++r) {
                const QVariant v = data->value(r, source.column);
                if (v.isNull())
                    continue;
                if (!ReportValueFormat::isNumber(v))
                    sumFailed(source, e.detail, e.field);
                break;
            }
        }
        return source;
    }

    void sumFailed(AggregateSource& source, bool detail, const QString& field)
    {
        source.failed = true;
        problem(QStringLiteral("SUM yalnız sayıları toplar; %1.\"%2\" alanı sayı değil (%3)")
                    .arg(QLatin1String(detail ? DetailDataSetName : MasterDataSetName), field, source.where));
    }

    // --- problems -----------------------------------------------------------------------

    void problem(const QString& text)
    {
        if (!m_problems.contains(text))
            m_problems << text;
    }

    void checkField(bool detail, const QString& field, const QString& where)
    {
        const ReportDataset* data = detail ? m_detail : m_master;
        if (data && data->hasColumn(field)) {
            if (!data->columnKept(data->columnIndex(field)))
                problem(
                    QStringLiteral("Rapor açılırken okunmayan alan: %1.\"%2\" (%3); raporu yeniden açın")
                        .arg(QLatin1String(detail ? DetailDataSetName : MasterDataSetName), field, where));
            return;
        }
        const char* name = detail ? DetailDataSetName : MasterDataSetName;
        problem(QStringLiteral("Veri kümesinde olmayan alan: %1.\"%2\" (%3)")
                    .arg(QLatin1String(name), field, where));
    }

    // --- pages --------------------------------------------------------------------------

    double paperHeight() const { return millimetresToPixels(m_page->paperSize.height()); }
    double topMargin() const { return millimetresToPixels(m_page->margins.top()); }
    double leftMargin() const { return millimetresToPixels(m_page->margins.left()); }

    double bandsBottom() const
    {
        return paperHeight() - millimetresToPixels(m_page->margins.bottom()) -
               (m_pageFooter ? m_pageFooter->height : 0.0);
    }

    void startPage(bool firstOfTemplatePage)
    {
        m_current = PreparedPage();
        m_current.paperSize = m_page->paperSize;
        // Pages of a list hold about as many objects as the one before.
        m_current.objects.reserve(m_lastPageObjects);
        m_current.bands.reserve(m_lastPageBands);
        m_y = topMargin();
        m_pageAcc = Accumulators(m_sources.size());
        if (firstOfTemplatePage)
            if (const ReportBand* title = m_page->band(BandKind::ReportTitle))
                placeBand(*title, {title, m_currentRow});
        if (m_pageHeader)
            place(*m_pageHeader, {m_pageHeader, m_currentRow}, fixedLayout(*m_pageHeader));
        if (m_inList && m_listHeader && m_listHeader->reprintOnNewPage)
            placeBand(*m_listHeader, {m_listHeader, m_currentRow});
        if (m_inDetailRows && m_detailHeader && m_detailHeader->reprintOnNewPage)
            placeBand(*m_detailHeader, {m_detailHeader, m_currentRow, m_currentDetailRow});
        m_pageFresh = true;
        m_onlyHeadings = true;
    }

    void endPage()
    {
        if (m_pageFooter) {
            m_y = bandsBottom();
            place(*m_pageFooter, {m_pageFooter, qMax(m_lastRow, 0)}, fixedLayout(*m_pageFooter));
        }
        ++m_pagesDone;
        m_lastPageObjects = m_current.objects.size();
        m_lastPageBands = m_current.bands.size();
        if (m_hooks.pageDone)
            m_hooks.pageDone(std::move(m_current));
        m_current = PreparedPage();
    }

    void newPage()
    {
        endPage();
        startPage(false);
    }

    // Starts a new page unless `height` fits on this one. A fresh page takes the band
    // whatever its height, so an oversized band cannot loop.
    void ensureSpace(double height)
    {
        if (!m_pageFresh && m_y + height > bandsBottom() + Epsilon)
            newPage();
    }

    // A band with StartNewPage begins a page of its own unless the page holds nothing but
    // headings yet; a band that prints again and again not the first time, so that the first
    // slip follows the title and the first group the column headings.
    void startNewPageFor(const ReportBand& band)
    {
        if (!band.startNewPage)
            return;
        const bool once = band.kind == BandKind::Header || band.kind == BandKind::Footer ||
                          band.kind == BandKind::ReportSummary;
        if (!m_pageFresh && (once || m_printed.contains(&band)))
            newPage();
        m_printed.insert(&band);
    }

    // --- bands --------------------------------------------------------------------------

    static BandLayout fixedLayout(const ReportBand& band) { return {band.height, {}}; }

    // A cell of a table row: a text or rectangle whose frame or fill shows its height, or a
    // vertical line between cells.
    static bool isCell(const ReportObject& o)
    {
        switch (o.kind) {
        case ReportObject::Kind::Text:
            return o.style.frame.sides != 0 || o.style.fill.isValid();
        case ReportObject::Kind::Rectangle:
            return true;
        case ReportObject::Kind::Line:
            return o.rect.width() == 0 && o.rect.height() > 0;
        case ReportObject::Kind::Picture:
            break;
        }
        return false;
    }

    // The band's height and objects for a row. In a stretched band a text with
    // StretchMode="smActualHeight" grows to its text, objects below it (and overlapping it
    // sideways) move down, and objects with "smMaxHeight" keep their distance to the
    // band's bottom. Cells that end at one edge are a row of a table: each reaches the row's
    // lowest bottom, and those at the band's bottom reach it, so that a grid stays whole when
    // one cell wraps. `lineHeight` makes the band at least that high (cells of one line).
    BandLayout layoutBand(const ReportBand& band, const Context& context, double lineHeight = 0.0)
    {
        BandLayout layout{std::max(band.height, lineHeight), {}};
        if (!band.stretched)
            return layout;
        const QList<ReportObject>& objects = band.objects;
        const qsizetype n = objects.size();
        QList<double> growth(n, 0.0);
        bool any = layout.height > band.height;
        for (qsizetype i = 0; i < n; ++i) {
            const ReportObject& o = objects[i];
            if (o.stretch == ReportObject::Stretch::ToBandBottom)
                any = true;
            if (o.stretch != ReportObject::Stretch::ToText)
                continue;
            any = true;
            const QString text = textOf(o, context, nullptr, nullptr);
            const double needed = ReportRenderer::textHeight(text, o.style, o.rect.width());
            growth[i] = std::max(0.0, needed - o.rect.height());
        }
        if (!any)
            return layout;

        // Objects by their bottom edge, then their top: an object moves down by the most that
        // an object ending above it (and overlapping it sideways) moved and grew, so those are
        // placed first; the objects ending at one edge are placed together as a row.
        QList<qsizetype> order(n);
        for (qsizetype i = 0; i < n; ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
            const QRectF ra = objects[a].rect.normalized();
            const QRectF rb = objects[b].rect.normalized();
            return ra.bottom() < rb.bottom() || (ra.bottom() == rb.bottom() && ra.top() < rb.top());
        });
        QList<double> shift(n, 0.0);
        const auto place = [&](qsizetype k) {
            const qsizetype j = order[k];
            const QRectF rj = objects[j].rect.normalized();
            for (qsizetype m = 0; m < k; ++m) {
                const qsizetype i = order[m];
                const QRectF ri = objects[i].rect.normalized();
                const bool above = ri.bottom() <= rj.top() + Epsilon;
                const bool sideways = ri.left() < rj.right() + Epsilon && rj.left() < ri.right() + Epsilon;
                if (above && sideways)
                    shift[j] = std::max(shift[j], shift[i] + growth[i]);
            }
        };
        const auto movedBottomOf = [&](qsizetype i) {
            return objects[i].rect.normalized().bottom() + shift[i];
        };
        double designedBottom = 0.0;
        double grownBottom = 0.0;
        for (qsizetype k = 0; k < n;) {
            const double edge = objects[order[k]].rect.normalized().bottom();
            qsizetype flat = k; // from here on the lines lying on the edge, placed below the row
            qsizetype end = k;
            for (; end < n && objects[order[end]].rect.normalized().bottom() <= edge + Epsilon; ++end)
                if (objects[order[end]].rect.normalized().top() < edge - Epsilon)
                    flat = end + 1;
            double rowBottom = edge;
            for (qsizetype m = k; m < flat; ++m) {
                place(m);
                rowBottom = std::max(rowBottom, movedBottomOf(order[m]) + growth[order[m]]);
            }
            for (qsizetype m = k; m < flat; ++m) {
                const qsizetype i = order[m];
                if (isCell(objects[i]))
                    growth[i] = std::max(growth[i], rowBottom - movedBottomOf(i));
            }
            for (qsizetype m = flat; m < end; ++m)
                place(m);
            for (qsizetype m = k; m < end; ++m) {
                designedBottom = std::max(designedBottom, objects[order[m]].rect.normalized().bottom());
                grownBottom = std::max(grownBottom, movedBottomOf(order[m]) + growth[order[m]]);
            }
            k = end;
        }
        layout.height = std::max(layout.height, band.height + std::max(0.0, grownBottom - designedBottom));
        const double bandGrowth = layout.height - band.height;
        layout.rects.reserve(n);
        for (qsizetype i = 0; i < n; ++i) {
            const ReportObject& o = objects[i];
            QRectF r = o.rect.translated(0, shift[i]);
            r.setHeight(r.height() + growth[i]);
            if (o.stretch == ReportObject::Stretch::ToBandBottom ||
                (isCell(o) && o.rect.bottom() >= band.height - Epsilon))
                r.setBottom(std::max(r.bottom(), o.rect.bottom() + bandGrowth));
            layout.rects << r;
        }
        return layout;
    }

    // Lays the band out, starts a new page where it asks for one or does not fit (with
    // `keepWithNext` pixels of what must follow it), and places it.
    void printBand(const ReportBand& band, const Context& context, double keepWithNext = 0.0)
    {
        startNewPageFor(band);
        const BandLayout layout = layoutBand(band, context);
        ensureSpace(layout.height + keepWithNext);
        place(band, context, layout);
        m_pageFresh = false;
        m_onlyHeadings =
            m_onlyHeadings && (band.kind == BandKind::Header || band.kind == BandKind::GroupHeader);
    }

    // A data band's row: its totals count it once it has its page, before it prints, so that
    // a running total includes it and a page total counts it on the page it stands on.
    void printDataBand(const ReportBand& band, const Context& context, bool detail, int row)
    {
        startNewPageFor(band);
        const BandLayout layout = layoutBand(band, context);
        ensureSpace(layout.height);
        feed(detail, row);
        place(band, context, layout);
        m_pageFresh = false;
        m_onlyHeadings = false;
    }

    void placeBand(const ReportBand& band, const Context& context)
    {
        place(band, context, layoutBand(band, context));
    }

    void place(const ReportBand& band, const Context& context, const BandLayout& layout, double dx = 0.0,
               bool advance = true)
    {
        if (advance)
            m_current.bands.append({&band, m_y, layout.height});
        const double left = leftMargin() + dx;
        if (m_hooks.bandPlaced) {
            const double width = across() && (&band == m_detailBand || &band == m_detailHeader)
                                     ? cellWidth()
                                     : m_page->printableWidth();
            m_hooks.bandPlaced({&band, m_pagesDone, QRectF(left, m_y, width, layout.height),
                                context.masterRow, context.detailRow});
        }
        const qsizetype n = band.objects.size();
        for (qsizetype i = 0; i < n; ++i) {
            const ReportObject& o = band.objects[i];
            PreparedObject p;
            p.source = &o;
            p.rect = (layout.rects.isEmpty() ? o.rect : layout.rects[i]).translated(left, m_y);
            if (o.kind == ReportObject::Kind::Text) {
                QStringList pieces;
                p.text = textOf(o, context, &p.value, &pieces);
                if (pieces.size() > 1)
                    m_current.pageCountTexts.append({m_current.objects.size(), pieces});
                if (m_hooks.textPlaced)
                    m_hooks.textPlaced(
                        {&o, m_pagesDone, p.rect, measured(o, p.text, p.rect), p.text, pieces.size() > 1});
            }
            m_current.objects << std::move(p);
        }
        if (advance)
            m_y += layout.height;
    }

    // Where the ink of a text stands in its object, measured once per object, text and size: a
    // list repeats its texts.
    QRectF measured(const ReportObject& o, const QString& text, const QRectF& rect)
    {
        QHash<QString, QRectF>& known = m_measured[&o];
        const QString key =
            text + QChar(0x1F) + QString::number(rect.width()) + QChar(0x1F) + QString::number(rect.height());
        auto it = known.constFind(key);
        if (it == known.cend())
            it = known.insert(key, ReportRenderer::textBounds(text, o.style, QRectF(QPointF(), rect.size())));
        return it->isNull() ? QRectF() : it->translated(rect.topLeft());
    }

    // --- the list -----------------------------------------------------------------------

    // The first row after the group of `level` that starts at `row`.
    int groupEnd(qsizetype level, int row) const
    {
        int end = row + 1;
        while (m_master->hasRow(end) && changeLevel(end) > level)
            ++end;
        return end;
    }

    // A block to keep on one page (a kept-together group or row, a last row with its totals)
    // that does not fit on the rest of the page starts a new one, unless the page holds nothing
    // but headings yet: there it would leave a page of headings alone. One taller than a page
    // runs on from where it starts.
    void keepTogether(double height)
    {
        if (!m_pageFresh && !m_onlyHeadings && m_y + height > bandsBottom() + Epsilon)
            newPage();
    }

    // What closes after `row` and stands on its page: the footers of the groups that end there
    // and, after the last row, the list's footer and the summary; none that asks for a page of
    // its own, nor what follows it.
    double closingHeight(int row)
    {
        // Asks for one row ahead only: the rows may still be coming.
        const bool last = !m_master->hasRow(row + 1);
        const qsizetype levels = m_groupHeaders.size();
        const qsizetype from = last ? 0 : changeLevel(row + 1);
        double h = 0.0;
        for (qsizetype l = levels - 1; l >= from; --l) {
            if (const ReportBand* footer = m_groupFooters[l]) {
                if (footer->startNewPage)
                    return h;
                h += layoutBand(*footer, {footer, row}).height;
            }
        }
        if (!last)
            return h;
        for (const ReportBand* band :
             {m_page->band(BandKind::Footer), m_page->band(BandKind::ReportSummary)}) {
            if (!band)
                continue;
            if (band->startNewPage)
                break;
            h += layoutBand(*band, {band, row}).height;
        }
        return h;
    }

    // What must stand on the page below a group header at `level` opening at `row`: the
    // inner groups' headers, the first row (with its detail rows when it keeps them together)
    // and what closes after it.
    double leadBelowHeader(qsizetype level, int row)
    {
        double h = 0.0;
        for (qsizetype l = level; l < m_groupHeaders.size(); ++l)
            h += layoutBand(*m_groupHeaders[l], {m_groupHeaders[l], row}).height;
        const double first = m_masterBand->keepTogether
                                 ? rowHeight(row, detailRows(row))
                                 : layoutBand(*m_masterBand, {m_masterBand, row}).height;
        return h + first + closingHeight(row);
    }

    // Reads the rows as it reaches them: their number may be known only at the end.
    void runList(const ReportBand& master)
    {
        m_masterBand = &master;
        const qsizetype levels = m_groupHeaders.size();
        m_currentRow = 0;
        if (m_listHeader)
            printBand(*m_listHeader, {m_listHeader, 0}, leadBelowHeader(0, 0));
        m_inList = true;
        int rows = 0;
        for (; m_master->hasRow(rows); ++rows) {
            const int r = rows;
            if (m_hooks.progress && !m_hooks.progress(r, m_master->expectedRowCount()))
                throw Stopped();
            qsizetype changed = 0;
            if (r > 0) {
                changed = changeLevel(r);
                for (qsizetype l = levels - 1; l >= changed; --l)
                    closeGroup(l, r - 1);
            }
            m_currentRow = r;
            for (qsizetype l = changed; l < levels; ++l) {
                m_groupAcc[l] = Accumulators(m_sources.size());
                const ReportBand& h = *m_groupHeaders[l];
                if (h.keepTogether)
                    keepTogether(groupHeight(l, r, groupEnd(l, r)));
                printBand(h, {&h, r}, leadBelowHeader(l + 1, r));
            }
            printRow(master, r);
        }
        if (m_hooks.progress && !m_hooks.progress(rows, rows))
            throw Stopped();
        checkDetailOrder();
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

    // A row that closes groups or the list takes its totals along to the next page rather
    // than leave them alone at the top of it.
    void printRow(const ReportBand& master, int r)
    {
        const QList<int> details = detailRows(r);
        if (const double closing = closingHeight(r); closing > 0)
            keepTogether(rowHeight(r, details) + closing);
        if (master.keepTogether)
            keepTogether(rowHeight(r, details));
        printDataBand(master, {&master, r}, false, r);
        m_lastRow = r;
        if (!details.isEmpty())
            printDetails(r, details);
    }

    // --- detail rows --------------------------------------------------------------------

    bool across() const
    {
        return m_detailBand && (m_detailBand->columnWidth > 0 || m_detailBand->columns > 0);
    }

    double cellWidth() const
    {
        const ReportBand& d = *m_detailBand;
        if (d.columnWidth > 0)
            return d.columnWidth;
        return (m_page->printableWidth() - (d.columns - 1) * d.columnGap) / d.columns;
    }

    int cellsPerLine() const
    {
        const ReportBand& d = *m_detailBand;
        const int fit = std::max(
            1, int((m_page->printableWidth() + d.columnGap + Epsilon) / (cellWidth() + d.columnGap)));
        return d.columns > 0 ? std::min(d.columns, fit) : fit;
    }

    // The detail rows one line of cells across the page holds.
    QList<QList<int>> lines(const QList<int>& details) const
    {
        QList<QList<int>> out;
        const int perLine = cellsPerLine();
        for (qsizetype i = 0; i < details.size(); i += perLine)
            out << details.mid(i, perLine);
        return out;
    }

    // The heights of a line's headings and cells.
    std::pair<double, double> lineHeights(int masterRow, const QList<int>& line)
    {
        double header = 0.0;
        double cells = 0.0;
        for (const int d : line) {
            if (m_detailHeader)
                header = std::max(header, layoutBand(*m_detailHeader, {m_detailHeader, masterRow, d}).height);
            cells = std::max(cells, layoutBand(*m_detailBand, {m_detailBand, masterRow, d}).height);
        }
        return {header, cells};
    }

    double detailsHeight(int masterRow, const QList<int>& details)
    {
        if (details.isEmpty())
            return 0.0;
        double h = 0.0;
        if (across()) {
            for (const QList<int>& line : lines(details)) {
                const auto [header, cells] = lineHeights(masterRow, line);
                h += header + cells;
            }
        } else {
            if (m_detailHeader)
                h += layoutBand(*m_detailHeader, {m_detailHeader, masterRow, details.first()}).height;
            for (const int d : details)
                h += layoutBand(*m_detailBand, {m_detailBand, masterRow, d}).height;
        }
        if (m_detailFooter)
            h += layoutBand(*m_detailFooter, {m_detailFooter, masterRow, details.last()}).height;
        return h;
    }

    double rowHeight(int r, const QList<int>& details)
    {
        return layoutBand(*m_masterBand, {m_masterBand, r}).height + detailsHeight(r, details);
    }

    double groupHeight(qsizetype level, int first, int end)
    {
        double h = layoutBand(*m_groupHeaders[level], {m_groupHeaders[level], first}).height;
        if (level + 1 < m_groupHeaders.size()) {
            for (int s = first; s < end;) {
                const int e = std::min(end, groupEnd(level + 1, s));
                h += groupHeight(level + 1, s, e);
                s = e;
            }
        } else {
            for (int r = first; r < end; ++r)
                h += rowHeight(r, detailRows(r));
        }
        if (const ReportBand* footer = m_groupFooters[level])
            h += layoutBand(*footer, {footer, end - 1}).height;
        return h;
    }

    void printDetails(int r, const QList<int>& details)
    {
        m_detailAcc = Accumulators(m_sources.size());
        if (across())
            printDetailsAcross(r, details);
        else
            printDetailsDown(r, details);
        if (m_detailFooter)
            printBand(*m_detailFooter, {m_detailFooter, r, details.last()});
    }

    void printDetailsDown(int r, const QList<int>& details)
    {
        const ReportBand& band = *m_detailBand;
        if (m_detailHeader)
            printBand(*m_detailHeader, {m_detailHeader, r, details.first()},
                      layoutBand(band, {&band, r, details.first()}).height);
        m_inDetailRows = true;
        for (const int d : details) {
            m_currentDetailRow = d;
            printDataBand(band, {&band, r, d}, true, d);
        }
        m_inDetailRows = false;
    }

    // Cells side by side, one per detail row, a line of headings above each line of cells.
    void printDetailsAcross(int r, const QList<int>& details)
    {
        const ReportBand& band = *m_detailBand;
        const double step = cellWidth() + band.columnGap;
        for (const QList<int>& line : lines(details)) {
            const auto [headerHeight, cellHeight] = lineHeights(r, line);
            ensureSpace(headerHeight + cellHeight);
            if (m_detailHeader) {
                for (qsizetype k = 0; k < line.size(); ++k) {
                    const Context context{m_detailHeader, r, line[k]};
                    place(*m_detailHeader, context, layoutBand(*m_detailHeader, context, headerHeight),
                          k * step, false);
                }
                m_current.bands.append({m_detailHeader, m_y, headerHeight});
                m_y += headerHeight;
            }
            for (qsizetype k = 0; k < line.size(); ++k) {
                const Context context{&band, r, line[k]};
                feed(true, line[k]);
                place(band, context, layoutBand(band, context, cellHeight), k * step, false);
            }
            m_current.bands.append({&band, m_y, cellHeight});
            m_y += cellHeight;
            m_pageFresh = false;
        }
    }

    // --- totals -------------------------------------------------------------------------

    void feed(bool detail, int row)
    {
        const ReportDataset* data = detail ? m_detail : m_master;
        for (qsizetype i = 0; i < m_sources.size(); ++i) {
            AggregateSource& s = m_sources[i];
            if (s.detail != detail || s.failed || (!s.count && s.column < 0))
                continue;
            QVariant v(1);
            if (!s.count) {
                v = data->value(row, s.column);
                if (v.isNull())
                    continue;
                if (!ReportValueFormat::isNumber(v)) {
                    sumFailed(s, detail, data->columns().value(s.column));
                    continue;
                }
            }
            m_reportAcc[i].add(v);
            m_pageAcc[i].add(v);
            if (detail)
                m_detailAcc[i].add(v);
            for (Accumulators& group : m_groupAcc)
                group[i].add(v);
        }
    }

    const Accumulators& scopeOf(const ReportBand* band) const
    {
        switch (band->kind) {
        case BandKind::PageFooter:
            return m_pageAcc;
        case BandKind::GroupFooter:
            return m_groupAcc[m_footerLevel.value(band)];
        case BandKind::DetailFooter:
            return m_detailAcc;
        default:
            return m_reportAcc; // elsewhere the running total so far
        }
    }

    // --- text ---------------------------------------------------------------------------

    QVariant evaluate(const ReportExpression& e, const Context& context) const
    {
        switch (e.kind) {
        case ExprKind::Field: {
            const ReportDataset* data = e.detail ? m_detail : m_master;
            const int row = e.detail ? context.detailRow : context.masterRow;
            return data ? data->value(row, m_columnOf.value(&e, -1)) : QVariant();
        }
        case ExprKind::Variable:
            return m_variableOf.value(&e);
        case ExprKind::PageNumber:
            return m_pagesDone + 1;
        case ExprKind::TotalPages:
            return QVariant(); // filled in when the last page is laid out
        case ExprKind::Date:
            return m_today;
        case ExprKind::Sum: {
            const int source = m_sourceOf.value(&e, -1);
            if (source < 0 || m_sources[source].failed)
                return QVariant();
            return scopeOf(context.band)[source].sumValue();
        }
        case ExprKind::Count: {
            const int source = m_sourceOf.value(&e, -1);
            return source < 0 ? QVariant(0) : QVariant(scopeOf(context.band)[source].count);
        }
        case ExprKind::Literal:
            return e.literal;
        case ExprKind::Negate:
            return ReportOperators::negate(evaluate(e.operands[0], context));
        case ExprKind::Operation:
            return ReportOperators::apply(e.op, evaluate(e.operands[0], context),
                                          evaluate(e.operands[1], context));
        case ExprKind::Iif:
            return evaluate(e.operands[ReportOperators::isTrue(evaluate(e.operands[0], context)) ? 1 : 2],
                            context);
        }
        return QVariant();
    }

    // The object's text for a row. `value` gets the value when the text is one expression
    // alone; `pieces` the text around [TotalPages#], which prints "…" until it is known.
    QString textOf(const ReportObject& o, const Context& context, QVariant* value, QStringList* pieces)
    {
        QString text;
        for (const TextSegment& s : o.segments) {
            if (!s.isExpression) {
                text += s.literal;
                continue;
            }
            if (s.expression.kind == ExprKind::TotalPages) {
                if (!pieces) {
                    text += PageCountPending;
                    continue;
                }
                *pieces << text;
                text.clear();
                continue;
            }
            QVariant v;
            try {
                v = evaluate(s.expression, context);
            } catch (const ReportExpressionError& error) {
                expressionFailed(s.expression, o, error.message());
            }
            if (value && o.segments.size() == 1)
                *value = v;
            text += ReportValueFormat::format(v, o.displayFormat);
        }
        if (pieces && !pieces->isEmpty()) {
            *pieces << text;
            return pieces->join(PageCountPending);
        }
        return text;
    }

    // Reported once per expression, not once per row.
    void expressionFailed(const ReportExpression& e, const ReportObject& o, const QString& reason)
    {
        if (m_failed.contains(&e))
            return;
        m_failed.insert(&e);
        problem(QStringLiteral("Hesaplanamayan ifade [%1] (%2): %3")
                    .arg(e.source, o.name.isEmpty() ? QStringLiteral("?") : o.name, reason));
    }

    std::shared_ptr<const ReportTemplate> m_report;
    const ReportDataset* m_master;
    const ReportDataset* m_detail;
    const ReportVariables& m_variables;
    QDate m_today;
    const PreparationHooks& m_hooks;
    QStringList m_problems;

    const ReportPage* m_page = nullptr;
    PreparedPage m_current;
    qsizetype m_lastPageObjects = 0;
    qsizetype m_lastPageBands = 0;
    int m_pagesDone = 0;
    double m_y = 0.0;
    bool m_pageFresh = true;
    bool m_onlyHeadings = true; // the page holds nothing but headings yet
    bool m_inList = false;
    bool m_inDetailRows = false;
    int m_currentRow = 0;        // the row the page header shows
    int m_currentDetailRow = -1; // the detail row a reprinted detail header shows
    int m_lastRow = -1;          // the last master row printed
    QSet<const ReportBand*> m_printed;
    QHash<const ReportObject*, QHash<QString, QRectF>> m_measured; // only for PreparationHooks::textPlaced

    const ReportBand* m_pageHeader = nullptr;
    const ReportBand* m_pageFooter = nullptr;
    const ReportBand* m_listHeader = nullptr;
    const ReportBand* m_masterBand = nullptr;
    QList<const ReportBand*> m_groupHeaders; // outermost first
    QList<const ReportBand*> m_groupFooters; // by group level; null where a group has none
    QHash<const ReportBand*, int> m_footerLevel;
    QList<int> m_groupColumns; // by group level

    QHash<const ReportExpression*, int> m_columnOf;
    QHash<const ReportExpression*, QVariant> m_variableOf;
    QHash<const ReportExpression*, int> m_sourceOf;
    QSet<const ReportExpression*> m_failed;
    QList<AggregateSource> m_sources;
    Accumulators m_reportAcc;
    Accumulators m_pageAcc;
    Accumulators m_detailAcc;
    QList<Accumulators> m_groupAcc;

    const ReportBand* m_detailBand = nullptr;
    const ReportBand* m_detailHeader = nullptr;
    const ReportBand* m_detailFooter = nullptr;
    QList<int> m_detailColumns;
    QList<int> m_masterLinkColumns;
    QHash<QString, QList<int>> m_detailIndex;
    bool m_indexDetail = false; // found by an index, not merged
    struct Merge {
        int nextMaster = 0; // the first master row without its run yet
        int cursor = 0;     // the first detail row not in a run
        int cursorKeyRow = -1;
        QString cursorKey;
        QString lastKey;
        std::pair<int, int> lastRun{0, 0};
        int firstRun = 0; // the master row of runs.front()
        std::deque<std::pair<int, int>> runs;
    } m_merge;
};

} // namespace

PreparationResult prepareReport(const std::shared_ptr<const ReportTemplate>& report,
                                const ReportDataset* master, const ReportDataset* detail,
                                const ReportVariables& variables, const QDate& today,
                                const PreparationHooks& hooks)
{
    return Preparer(report, master, detail, variables, today, hooks).run();
}

PreparedReport prepareReport(const std::shared_ptr<const ReportTemplate>& report, const ReportDataset* master,
                             const ReportDataset* detail, const ReportVariables& variables,
                             const QDate& today)
{
    PreparedReport prepared(report);
    PreparationHooks hooks;
    hooks.pageDone = [&](PreparedPage&& page) { prepared.addPage(page); };
    hooks.restart = [&] { prepared = PreparedReport(report); };
    const PreparationResult result = prepareReport(report, master, detail, variables, today, hooks);
    prepared.problems = result.problems;
    prepared.setTotalPages(result.pageCount);
    return prepared;
}

PreparedReport prepareReport(const ReportTemplate& report, const ReportDataset* master,
                             const ReportDataset* detail, const ReportVariables& variables,
                             const QDate& today)
{
    return prepareReport(std::make_shared<const ReportTemplate>(report), master, detail, variables, today);
}

/*
 * Answers what is on pages already laid out, and reads a report's pages and paper sizes back from
 * the shared store. The report's own page count limits which stored pages it shows. That count is
 * refreshed by addPage() and showStoredPages(), so pages appended directly to the store stay out
 * of reach until the latter is called.
 */
#include "core/report/prepared_report.h"

#include "core/report/prepared_page_store.h"

QSizeF paperSizeInPixels(const QSizeF& mm)
{
    return QSizeF(millimetresToPixels(mm.width()), millimetresToPixels(mm.height()));
}

QSizeF PreparedPage::sizeInPixels() const
{
    return paperSizeInPixels(paperSize);
}

QStringList PreparedPage::texts() const
{
    QStringList out;
    for (const PreparedObject& o : objects)
        if (o.kind() == ReportObject::Kind::Text)
            out << o.text;
    return out;
}

QStringList PreparedPage::textsOf(const QString& objectName) const
{
    QStringList out;
    for (const PreparedObject* o : objectsOf(objectName))
        if (o->kind() == ReportObject::Kind::Text)
            out << o->text;
    return out;
}

// The pointers lead into objects, so they are valid only while this page lives and that list is
// unchanged.
QList<const PreparedObject*> PreparedPage::objectsOf(const QString& objectName) const
{
    QList<const PreparedObject*> out;
    for (const PreparedObject& o : objects)
        if (o.name() == objectName)
            out << &o;
    return out;
}

QStringList PreparedPage::bandNames() const
{
    QStringList out;
    for (const PreparedBand& b : bands)
        out << b.name();
    return out;
}

PreparedReport::PreparedReport(std::shared_ptr<const ReportTemplate> source)
    : m_store(std::make_shared<PreparedPageStore>(std::move(source)))
{
}

std::shared_ptr<const ReportTemplate> PreparedReport::source() const
{
    return m_store ? m_store->source() : nullptr;
}

PreparedPage PreparedReport::page(int index) const
{
    // lastPage() of an empty report asks for -1 and gets an empty page here. A default-constructed
    // report has no store; its count of 0 makes this test return before m_store is used.
    if (index < 0 || index >= m_pageCount)
        return PreparedPage();
    return m_store->page(index, m_totalPages);
}

QSizeF PreparedReport::paperSize(int index) const
{
    if (index < 0 || index >= m_pageCount)
        return QSizeF();
    return m_store->paperSize(index);
}

void PreparedReport::addPage(const PreparedPage& page)
{
    m_store->append(page);
    m_pageCount = m_store->size();
}

void PreparedReport::showStoredPages()
{
    if (m_store)
        m_pageCount = m_store->size();
}

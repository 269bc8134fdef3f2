#pragma once

#include <memory>

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/report/report_template.h"

class PreparedPageStore;

// A report laid out on pages, ready to paint or export. Positions are template pixels
// (96 per inch) from the top-left corner of the paper.
//
// Kept small, as a long report holds hundreds of thousands of objects: an object keeps only
// its place, its text and its value, and reaches its name, style and format through its
// template object, which the report keeps alive.

// A paper size in millimetres as template pixels.
QSizeF paperSizeInPixels(const QSizeF& mm);

struct PreparedObject {
    const ReportObject* source = nullptr;
    QRectF rect;
    QString text;
    // The value itself when the text is one expression alone, so that exports keep numbers and dates.
    QVariant value;

    ReportObject::Kind kind() const { return source->kind; }
    const QString& name() const { return source->name; }
    const ReportObjectStyle& style() const { return source->style; }
    const DisplayFormat& displayFormat() const { return source->displayFormat; }
    const QImage& picture() const { return source->picture; }
};

Q_DECLARE_TYPEINFO(PreparedObject, Q_RELOCATABLE_TYPE);

struct PreparedBand {
    const ReportBand* source = nullptr;
    double top = 0.0;
    double height = 0.0; // as printed: a stretched band may be taller than designed

    const QString& name() const { return source->name; }
    ReportBand::Kind kind() const { return source->kind; }
};

Q_DECLARE_TYPEINFO(PreparedBand, Q_PRIMITIVE_TYPE);

struct PreparedPage {
    // A text showing the number of pages: its pieces around that number, which is known
    // only when the last page is laid out.
    struct PageCountText {
        qsizetype object = 0;
        QStringList pieces;
    };

    QSizeF paperSize; // mm
    QList<PreparedBand> bands;
    QList<PreparedObject> objects;
    QList<PageCountText> pageCountTexts;

    QSizeF sizeInPixels() const;
    // Every text in the order printed.
    QStringList texts() const;
    // The texts of the objects of one template object name, in the order printed.
    QStringList textsOf(const QString& objectName) const;
    // The objects of one template object name, in the order printed.
    QList<const PreparedObject*> objectsOf(const QString& objectName) const;
    QStringList bandNames() const;
};

// The pages are stored compactly (PreparedPageStore) and laid out again when asked for, so a
// report of a million rows stays small. A copy shares the pages stored: the copy an export
// writes from costs nothing.
struct PreparedReport {
    PreparedReport() = default;
    // A report of `source`, without pages yet.
    explicit PreparedReport(std::shared_ptr<const ReportTemplate> source);

    // The template the objects belong to.
    std::shared_ptr<const ReportTemplate> source() const;
    int pageCount() const { return m_pageCount; }
    bool isEmpty() const { return m_pageCount == 0; }
    // A page from 0; texts showing the number of pages show it once setTotalPages was
    // called, "…" until then.
    PreparedPage page(int index) const;
    PreparedPage lastPage() const { return page(m_pageCount - 1); }
    // Of a page, in millimetres, without laying the page out.
    QSizeF paperSize(int index) const;

    // Adds a page; its objects must belong to source().
    void addPage(const PreparedPage& page);
    // Writes the number of pages into the texts that show it.
    void setTotalPages(int count) { m_totalPages = count; }

    // Where a preparation on another thread adds the pages; showStoredPages() then counts
    // those added so far as this report's pages.
    const std::shared_ptr<PreparedPageStore>& pageStore() const { return m_store; }
    void showStoredPages();

    // What the engine could not do (a field the dataset lacks, an undeclared variable), for the user.
    QStringList problems;

private:
    std::shared_ptr<PreparedPageStore> m_store;
    int m_pageCount = 0;
    int m_totalPages = 0;
};

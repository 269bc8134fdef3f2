#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QPair>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "core/report/report_expression.h"

// A report template as read from a .fr3 file. Positions and sizes of bands and objects
// are screen pixels at 96 per inch; paper sizes and margins are millimetres.

// Millimetres to template pixels.
inline double millimetresToPixels(double mm)
{
    return mm * 96.0 / 25.4;
}

struct ReportFont {
    QString family = QStringLiteral("DejaVu Sans");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color = Qt::black;
};

struct ReportFrame {
    // Sides to draw, as the bits below; 0 draws none.
    enum Side { Left = 1, Right = 2, Top = 4, Bottom = 8, All = 15 };
    int sides = 0;
    double width = 1.0;
    QColor color = Qt::black;
};

struct DisplayFormat {
    // Duration: a number of minutes as "hh:mm", written fkNumeric "[hh]:mm".
    enum class Kind { Text, Numeric, DateTime, Duration };
    Kind kind = Kind::Text;
    QString format; // "#,##0.00", "dd.mm.yyyy"
};

// How a text, line, rectangle or picture is drawn.
struct ReportObjectStyle {
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool justify = false;
    bool wordWrap = true;
    double gapX = 2.0;
    double gapY = 1.0;
    ReportFrame frame;
    QColor fill; // invalid: transparent
};

struct ReportObject {
    enum class Kind { Text, Line, Rectangle, Picture };
    // In a band with Stretched="True": None keeps the height, ToText grows a text to fit
    // (smActualHeight), ToBandBottom grows the object as its band grows (smMaxHeight).
    enum class Stretch { None, ToText, ToBandBottom };

    Kind kind = Kind::Text;
    QString name;
    QRectF rect; // relative to its band; a line runs from the top-left to the bottom-right corner
    ReportObjectStyle style;
    Stretch stretch = Stretch::None;
    // Text
    QList<TextSegment> segments;
    DisplayFormat displayFormat;
    // Picture
    QString pictureFile;
    QImage picture;
};

struct ReportBand {
    enum class Kind {
        ReportTitle,
        PageHeader,
        Header, // column headings above the master data
        GroupHeader,
        MasterData,
        DetailHeader, // a TfrxHeader between the master and the detail band
        DetailData,
        DetailFooter, // a TfrxFooter closing the detail rows of each master row
        GroupFooter,
        Footer, // below the master data: totals of the whole list
        PageFooter,
        ReportSummary,
    };

    Kind kind = Kind::MasterData;
    QString name;
    double top = 0.0; // the designer's position, which orders groups and their footers
    double height = 0.0;
    bool reprintOnNewPage = false; // Header: again at the top of every page of the list
    bool startNewPage = false;     // begins a new page, except the first time it prints
    bool keepTogether = false;     // GroupHeader: the group, MasterData: a row with its details, on one page
    bool stretched = false;        // its objects may grow (ReportObject::stretch), the band with them
    ReportExpression condition;    // GroupHeader: the field the group breaks on
    // DetailData: cells across the page, one per detail row, `columns` to a line at most
    // (0: as many as fit); a width of 0 with columns divides the page's width among them.
    double columnWidth = 0.0;
    double columnGap = 0.0;
    int columns = 0;
    // DetailData: pairs of (detail field, master field) that link detail rows to a master row.
    QList<QPair<QString, QString>> masterFields;
    QList<ReportObject> objects;
};

struct ReportPage {
    QString name;
    QSizeF paperSize{210.0, 297.0}; // mm, as printed (landscape is wider than high)
    QMarginsF margins{10.0, 10.0, 10.0, 10.0};
    QList<ReportBand> bands; // in the designer's order (by top)

    double printableWidth() const
    {
        return millimetresToPixels(paperSize.width() - margins.left() - margins.right());
    }
    // The first band of a kind, or nullptr.
    const ReportBand* band(ReportBand::Kind kind) const;
    QList<const ReportBand*> bandsOf(ReportBand::Kind kind) const;
};

struct ReportTemplate {
    QList<ReportPage> pages;
    // What the reader passed over (an unknown attribute, an element inside an object), for
    // the user; the template is usable all the same.
    QStringList problems;
    bool isEmpty() const { return pages.isEmpty(); }
};

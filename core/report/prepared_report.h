#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/report/report_template.h"

// A report laid out on pages, ready to paint or export. Positions are template pixels
// (96 per inch) from the top-left corner of the paper.

struct PreparedObject {
    ReportObject::Kind kind = ReportObject::Kind::Text;
    QString name; // of the template object
    QString band; // of the band it was printed in
    QRectF rect;
    ReportObjectStyle style;
    QString text;
    // The value itself when the text is one expression alone, so that exports keep numbers and dates.
    QVariant value;
    DisplayFormat displayFormat;
    QImage picture;
};

struct PreparedBand {
    QString name;
    ReportBand::Kind kind;
    double top = 0.0;
};

struct PreparedPage {
    QSizeF paperSize; // mm
    QList<PreparedBand> bands;
    QList<PreparedObject> objects;

    QSizeF sizeInPixels() const;
    // Every text in the order printed.
    QStringList texts() const;
    // The texts of the objects of one template object name, in the order printed.
    QStringList textsOf(const QString& objectName) const;
    QStringList bandNames() const;
};

struct PreparedReport {
    QList<PreparedPage> pages;
    // What the engine could not do (a field the dataset lacks, an undeclared variable), for the user.
    QStringList problems;

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.isEmpty(); }
};

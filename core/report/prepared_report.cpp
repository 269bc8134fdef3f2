#include "core/report/prepared_report.h"

QSizeF PreparedPage::sizeInPixels() const
{
    return QSizeF(millimetresToPixels(paperSize.width()), millimetresToPixels(paperSize.height()));
}

QStringList PreparedPage::texts() const
{
    QStringList out;
    for (const PreparedObject& o : objects)
        if (o.kind == ReportObject::Kind::Text)
            out << o.text;
    return out;
}

QStringList PreparedPage::textsOf(const QString& objectName) const
{
    QStringList out;
    for (const PreparedObject& o : objects)
        if (o.kind == ReportObject::Kind::Text && o.name == objectName)
            out << o.text;
    return out;
}

QStringList PreparedPage::bandNames() const
{
    QStringList out;
    for (const PreparedBand& b : bands)
        out << b.name;
    return out;
}

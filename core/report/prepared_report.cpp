#include "core/report/prepared_report.h"

#include "core/report/report_value_format.h"

QSizeF PreparedPage::sizeInPixels() const
{
    return QSizeF(millimetresToPixels(paperSize.width()), millimetresToPixels(paperSize.height()));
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

void PreparedReport::setTotalPages(int count)
{
    for (PreparedPage& page : pages) {
        for (const PreparedPage::PageCountText& t : page.pageCountTexts) {
            PreparedObject& o = page.objects[t.object];
            o.text = t.pieces.join(ReportValueFormat::format(count, o.displayFormat()));
            if (t.pieces.size() == 2 && t.pieces[0].isEmpty() && t.pieces[1].isEmpty())
                o.value = count;
        }
    }
}

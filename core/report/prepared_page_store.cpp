#include "core/report/prepared_page_store.h"

#include <mutex>

#include "core/report/prepared_report.h"
#include "core/report/report_template.h"
#include "core/report/report_value_format.h"

namespace {

using Codec = CompactValueCodec;

// A band: its top follows the band before it, its height is as designed.
enum BandFlag : quint8 { FollowsBefore = 1, DesignedHeight = 2 };

// An object: its template object follows the one before it; where it stands; its value.
enum ObjectFlag : quint8 {
    NextObject = 1,
    ShiftedAsBefore = 2, // its template rectangle moved as far as the object before it
    Shifted = 4,         // its template rectangle moved by the shift that follows
    // neither: its rectangle follows
    ValueIsText = 8,  // the value is the text
    ValueFollows = 16 // the value follows; neither: no value
};

bool same(double a, double b)
{
    return a == b;
}

// Whether `rect` is `designed` moved by (dx, dy), exactly as the preparer moves it.
bool isShifted(const QRectF& rect, const QRectF& designed, double dx, double dy)
{
    const QRectF moved = designed.translated(dx, dy);
    return same(moved.x(), rect.x()) && same(moved.y(), rect.y()) && same(moved.width(), rect.width()) &&
           same(moved.height(), rect.height());
}

} // namespace

PreparedPageStore::PreparedPageStore(std::shared_ptr<const ReportTemplate> source)
    : m_source(std::move(source))
{
    for (const ReportPage& page : m_source->pages) {
        for (const ReportBand& band : page.bands) {
            m_bandIds.insert(&band, int(m_bands.size()));
            m_bands << &band;
            for (const ReportObject& object : band.objects) {
                m_objectIds.insert(&object, int(m_objects.size()));
                m_objects << &object;
            }
        }
    }
    m_codec.setSlotCount(int(m_objects.size()));
}

int PreparedPageStore::size() const
{
    const std::shared_lock lock(m_mutex);
    return int(m_pages.size());
}

void PreparedPageStore::append(const PreparedPage& page)
{
    const std::unique_lock lock(m_mutex);
    QByteArray out;
    out.reserve(page.objects.size() * 6 + page.bands.size() * 3 + 64);
    Codec::putDouble(out, page.paperSize.width());
    Codec::putDouble(out, page.paperSize.height());

    Codec::putVarint(out, quint64(page.bands.size()));
    double below = 0.0; // the bottom of the band before
    for (qsizetype i = 0; i < page.bands.size(); ++i) {
        const PreparedBand& b = page.bands[i];
        quint8 flags = 0;
        if (i > 0 && same(b.top, below))
            flags |= FollowsBefore;
        if (same(b.height, b.source->height))
            flags |= DesignedHeight;
        Codec::putVarint(out, quint64(m_bandIds.value(b.source)));
        out.append(char(flags));
        if (!(flags & FollowsBefore))
            Codec::putDouble(out, b.top);
        if (!(flags & DesignedHeight))
            Codec::putDouble(out, b.height);
        below = b.top + b.height;
    }

    Codec::putVarint(out, quint64(page.objects.size()));
    int before = -1;
    double dx = 0.0;
    double dy = 0.0;
    for (const PreparedObject& o : page.objects) {
        const int id = m_objectIds.value(o.source);
        const QRectF& designed = o.source->rect;
        quint8 flags = 0;
        if (id == before + 1)
            flags |= NextObject;
        if (isShifted(o.rect, designed, dx, dy)) {
            flags |= ShiftedAsBefore;
        } else if (const double x = o.rect.x() - designed.x(), y = o.rect.y() - designed.y();
                   isShifted(o.rect, designed, x, y)) {
            flags |= Shifted;
            dx = x;
            dy = y;
        }
        const bool textValue = o.value.typeId() == QMetaType::QString && o.value.toString() == o.text &&
                               o.value.toString().isNull() == o.text.isNull();
        if (textValue)
            flags |= ValueIsText;
        else if (o.value.isValid())
            flags |= ValueFollows;
        out.append(char(flags));
        if (!(flags & NextObject))
            Codec::putVarint(out, quint64(id));
        if (flags & Shifted) {
            Codec::putDouble(out, dx);
            Codec::putDouble(out, dy);
        } else if (!(flags & ShiftedAsBefore)) {
            Codec::putDouble(out, o.rect.x());
            Codec::putDouble(out, o.rect.y());
            Codec::putDouble(out, o.rect.width());
            Codec::putDouble(out, o.rect.height());
        }
        m_codec.encode(out, o.text, id);
        if (flags & ValueFollows)
            m_codec.encode(out, o.value, id);
        before = id;
    }

    Codec::putVarint(out, quint64(page.pageCountTexts.size()));
    for (const PreparedPage::PageCountText& t : page.pageCountTexts) {
        Codec::putVarint(out, quint64(t.object));
        Codec::putVarint(out, quint64(t.pieces.size()));
        const int id = m_objectIds.value(page.objects[t.object].source);
        for (const QString& piece : t.pieces)
            m_codec.encode(out, piece, id);
    }
    out.squeeze();
    m_pages << out;
}

QSizeF PreparedPageStore::paperSize(int index) const
{
    const std::shared_lock lock(m_mutex);
    if (index < 0 || index >= m_pages.size())
        return QSizeF();
    const char* p = m_pages[index].constData();
    const double width = Codec::getDouble(p);
    return QSizeF(width, Codec::getDouble(p));
}

PreparedPage PreparedPageStore::page(int index, int totalPages) const
{
    const std::shared_lock lock(m_mutex);
    PreparedPage page;
    if (index < 0 || index >= m_pages.size())
        return page;
    const char* p = m_pages[index].constData();
    const double width = Codec::getDouble(p);
    page.paperSize = QSizeF(width, Codec::getDouble(p));

    page.bands.resize(qsizetype(Codec::getVarint(p)));
    double below = 0.0;
    for (PreparedBand& b : page.bands) {
        b.source = m_bands[qsizetype(Codec::getVarint(p))];
        const auto flags = quint8(*p++);
        b.top = (flags & FollowsBefore) ? below : Codec::getDouble(p);
        b.height = (flags & DesignedHeight) ? b.source->height : Codec::getDouble(p);
        below = b.top + b.height;
    }

    page.objects.resize(qsizetype(Codec::getVarint(p)));
    int id = -1;
    double dx = 0.0;
    double dy = 0.0;
    for (PreparedObject& o : page.objects) {
        const auto flags = quint8(*p++);
        id = (flags & NextObject) ? id + 1 : int(Codec::getVarint(p));
        o.source = m_objects[id];
        if (flags & Shifted) {
            dx = Codec::getDouble(p);
            dy = Codec::getDouble(p);
        }
        if (flags & (Shifted | ShiftedAsBefore)) {
            o.rect = o.source->rect.translated(dx, dy);
        } else {
            const double x = Codec::getDouble(p);
            const double y = Codec::getDouble(p);
            const double w = Codec::getDouble(p);
            o.rect = QRectF(x, y, w, Codec::getDouble(p));
        }
        o.text = m_codec.decode(p, id).toString();
        if (flags & ValueIsText)
            o.value = o.text;
        else if (flags & ValueFollows)
            o.value = m_codec.decode(p, id);
    }

    page.pageCountTexts.resize(qsizetype(Codec::getVarint(p)));
    for (PreparedPage::PageCountText& t : page.pageCountTexts) {
        t.object = qsizetype(Codec::getVarint(p));
        const int pieceSlot = m_objectIds.value(page.objects[t.object].source);
        const auto pieces = qsizetype(Codec::getVarint(p));
        for (qsizetype k = 0; k < pieces; ++k)
            t.pieces << m_codec.decode(p, pieceSlot).toString();
        if (totalPages > 0) {
            PreparedObject& o = page.objects[t.object];
            o.text = t.pieces.join(ReportValueFormat::format(totalPages, o.displayFormat()));
            if (t.pieces.size() == 2 && t.pieces[0].isEmpty() && t.pieces[1].isEmpty())
                o.value = totalPages;
        }
    }
    return page;
}

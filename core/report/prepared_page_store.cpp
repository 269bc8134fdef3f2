#include "core/report/prepared_page_store.h"

#include <mutex>
#include <stdexcept>

#include "core/report/prepared_report.h"
#include "core/report/report_template.h"
#include "core/report/report_value_format.h"

namespace {

using Codec = CompactValueCodec;

// Pages are written to the file a megabyte at a time; a report smaller than that never makes one.
constexpr qsizetype UnwrittenBytes = 1 << 20;
// Pages read back kept for the next read: the preview asks for a page and its size again and again.
constexpr size_t ReadPages = 8;

// A band: its top follows the band before it; its height is as designed, or as that of the last
// band whose height was written.
enum BandFlag : quint8 { FollowsBefore = 1, DesignedHeight = 2, HeightAsBefore = 4 };

// An object: its template object follows the one before it; where it stands; its size; its value.
enum ObjectFlag : quint8 {
    NextObject = 1,
    ShiftedAsBefore = 2, // its template rectangle moved as far as the object before it
    Shifted = 4,         // its template rectangle moved by the shift that follows
    // neither: its rectangle follows
    ValueIsText = 8,      // the value is the text
    ValueFollows = 16,    // the value follows; neither: no value
    ResizedAsBefore = 32, // moved, and grown as much as the last object resized
    Resized = 64          // moved, and grown by the growth that follows; neither: of its designed size
};

bool same(double a, double b)
{
    return a == b;
}

// How far an object's rectangle moved and grew from its template rectangle. An object is
// stored by it only where applying it gives the rectangle back exactly.
struct Change {
    double dx = 0.0;
    double dy = 0.0;
    double dw = 0.0;
    double dh = 0.0;

    static Change between(const QRectF& designed, const QRectF& rect)
    {
        return {rect.x() - designed.x(), rect.y() - designed.y(), rect.width() - designed.width(),
                rect.height() - designed.height()};
    }
    bool movesTo(const QRectF& designed, const QRectF& rect) const
    {
        return same(designed.x() + dx, rect.x()) && same(designed.y() + dy, rect.y());
    }
    bool growsTo(const QRectF& designed, const QRectF& rect) const
    {
        return same(designed.width() + dw, rect.width()) && same(designed.height() + dh, rect.height());
    }
    QRectF applied(const QRectF& designed) const
    {
        return QRectF(designed.x() + dx, designed.y() + dy, designed.width() + dw, designed.height() + dh);
    }
};

// The number of an object or band of the template; one from elsewhere would come back as another.
template <typename Part> int idOf(const QHash<const Part*, int>& ids, const Part* part, const char* what)
{
    const auto it = ids.constFind(part);
    if (it == ids.cend())
        throw std::logic_error(QStringLiteral("Sayfaya raporun şablonunda olmayan bir %1 kondu (%2)")
                                   .arg(QLatin1String(what), part ? part->name : QStringLiteral("boş"))
                                   .toStdString());
    return *it;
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
    return int(m_starts.size() - 1);
}

void PreparedPageStore::append(const PreparedPage& page)
{
    const std::unique_lock lock(m_mutex);
    // Every object and band is known before anything is written.
    QList<int> bandIds;
    bandIds.reserve(page.bands.size());
    for (const PreparedBand& b : page.bands)
        bandIds << idOf(m_bandIds, b.source, "bant");
    QList<int> objectIds;
    objectIds.reserve(page.objects.size());
    for (const PreparedObject& o : page.objects)
        objectIds << idOf(m_objectIds, o.source, "nesne");
    QByteArray out;
    out.reserve(page.objects.size() * 6 + page.bands.size() * 3 + 64);
    Codec::putDouble(out, page.paperSize.width());
    Codec::putDouble(out, page.paperSize.height());

    Codec::putVarint(out, quint64(page.bands.size()));
    double below = 0.0;   // the bottom of the band before
    double written = 0.0; // the last height written
    for (qsizetype i = 0; i < page.bands.size(); ++i) {
        const PreparedBand& b = page.bands[i];
        quint8 flags = 0;
        if (i > 0 && same(b.top, below))
            flags |= FollowsBefore;
        if (same(b.height, b.source->height))
            flags |= DesignedHeight;
        else if (same(b.height, written))
            flags |= HeightAsBefore;
        Codec::putVarint(out, quint64(bandIds[i]));
        out.append(char(flags));
        if (!(flags & FollowsBefore))
            Codec::putDouble(out, b.top);
        if (!(flags & (DesignedHeight | HeightAsBefore))) {
            Codec::putDouble(out, b.height);
            written = b.height;
        }
        below = b.top + b.height;
    }

    Codec::putVarint(out, quint64(page.objects.size()));
    int before = -1;
    Change last; // the last move and growth written
    for (qsizetype k = 0; k < page.objects.size(); ++k) {
        const PreparedObject& o = page.objects[k];
        const int id = objectIds[k];
        const QRectF& designed = o.source->rect;
        quint8 flags = 0;
        if (id == before + 1)
            flags |= NextObject;
        // Rows of a list move their objects alike, and a row grown to its text grows them alike.
        const Change now = Change::between(designed, o.rect);
        Change next = last;
        quint8 place = 0;
        if (last.movesTo(designed, o.rect)) {
            place = ShiftedAsBefore;
        } else if (now.movesTo(designed, o.rect)) {
            place = Shifted;
            next.dx = now.dx;
            next.dy = now.dy;
        }
        if (place && !Change{next.dx, next.dy}.growsTo(designed, o.rect)) {
            if (next.growsTo(designed, o.rect)) {
                place |= ResizedAsBefore;
            } else if (now.growsTo(designed, o.rect)) {
                place |= Resized;
                next.dw = now.dw;
                next.dh = now.dh;
            } else {
                place = 0;
            }
        }
        flags |= place;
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
            Codec::putDouble(out, next.dx);
            Codec::putDouble(out, next.dy);
        }
        if (flags & Resized) {
            Codec::putDouble(out, next.dw);
            Codec::putDouble(out, next.dh);
        }
        if (!place) {
            Codec::putDouble(out, o.rect.x());
            Codec::putDouble(out, o.rect.y());
            Codec::putDouble(out, o.rect.width());
            Codec::putDouble(out, o.rect.height());
        } else {
            last = next;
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
        const int id = objectIds.value(t.object, -1);
        if (id < 0)
            throw std::logic_error("Sayfa sayısını gösteren metin sayfada yok");
        for (const QString& piece : t.pieces)
            m_codec.encode(out, piece, id);
    }

    // The pages before go to the file first: a failed write leaves them unwritten, and this one
    // not stored.
    if (!m_unwritten.isEmpty() && m_unwritten.size() + out.size() > UnwrittenBytes) {
        if (!m_file)
            m_file = std::make_unique<UnnamedTemporaryFile>();
        m_file->append(m_unwritten.constData(), m_unwritten.size());
        m_unwritten.resize(0);
    }
    m_unwritten += out;
    m_starts.push_back(m_starts.back() + out.size());
}

void PreparedPageStore::clear()
{
    const std::unique_lock lock(m_mutex);
    m_starts = {0};
    m_file.reset();
    m_unwritten = QByteArray();
    m_read.clear();
}

qint64 PreparedPageStore::storedBytes() const
{
    const std::shared_lock lock(m_mutex);
    return m_starts.back();
}

// Under m_mutex, shared.
QByteArray PreparedPageStore::bytesOf(int index) const
{
    const qint64 start = m_starts[size_t(index)];
    const auto length = qsizetype(m_starts[size_t(index) + 1] - start);
    const qint64 written = m_file ? m_file->size() : 0;
    if (start >= written)
        return QByteArray::fromRawData(m_unwritten.constData() + (start - written), length);
    const std::lock_guard lock(m_readMutex);
    for (const auto& [i, bytes] : m_read) {
        if (i == index)
            return bytes;
    }
    QByteArray bytes(length, Qt::Uninitialized);
    m_file->read(start, bytes.data(), length);
    m_read.emplace_front(index, bytes);
    if (m_read.size() > ReadPages)
        m_read.pop_back();
    return bytes;
}

QSizeF PreparedPageStore::paperSize(int index) const
{
    const std::shared_lock lock(m_mutex);
    if (index < 0 || index >= int(m_starts.size() - 1))
        return QSizeF();
    const QByteArray bytes = bytesOf(index);
    const char* p = bytes.constData();
    const double width = Codec::getDouble(p);
    return QSizeF(width, Codec::getDouble(p));
}

PreparedPage PreparedPageStore::page(int index, int totalPages) const
{
    const std::shared_lock lock(m_mutex);
    PreparedPage page;
    if (index < 0 || index >= int(m_starts.size() - 1))
        return page;
    const QByteArray bytes = bytesOf(index);
    const char* p = bytes.constData();
    const double width = Codec::getDouble(p);
    page.paperSize = QSizeF(width, Codec::getDouble(p));

    page.bands.resize(qsizetype(Codec::getVarint(p)));
    double below = 0.0;
    double written = 0.0;
    for (PreparedBand& b : page.bands) {
        b.source = m_bands[qsizetype(Codec::getVarint(p))];
        const auto flags = quint8(*p++);
        b.top = (flags & FollowsBefore) ? below : Codec::getDouble(p);
        if (flags & DesignedHeight) {
            b.height = b.source->height;
        } else if (flags & HeightAsBefore) {
            b.height = written;
        } else {
            b.height = Codec::getDouble(p);
            written = b.height;
        }
        below = b.top + b.height;
    }

    page.objects.resize(qsizetype(Codec::getVarint(p)));
    int id = -1;
    Change last;
    for (PreparedObject& o : page.objects) {
        const auto flags = quint8(*p++);
        id = (flags & NextObject) ? id + 1 : int(Codec::getVarint(p));
        o.source = m_objects[id];
        if (flags & Shifted) {
            last.dx = Codec::getDouble(p);
            last.dy = Codec::getDouble(p);
        }
        if (flags & Resized) {
            last.dw = Codec::getDouble(p);
            last.dh = Codec::getDouble(p);
        }
        if (flags & (Shifted | ShiftedAsBefore)) {
            o.rect = (flags & (Resized | ResizedAsBefore) ? last : Change{last.dx, last.dy})
                         .applied(o.source->rect);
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

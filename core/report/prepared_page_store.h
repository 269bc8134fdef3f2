#pragma once

#include <deque>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSizeF>

#include "core/platform/unnamed_temporary_file.h"
#include "core/report/compact_value_codec.h"

struct PreparedPage;
struct ReportBand;
struct ReportObject;
struct ReportTemplate;

// The pages of a prepared report kept compactly: an object as the number of its template
// object, its place as the shift of its band, its text and value through a codec that keeps
// each object's repeating texts once. A list of a million rows takes some tens of megabytes
// where the pages laid out take gigabytes. A page comes back exactly as it was stored.
// The pages' bytes go to a file without a name once they pass a megabyte; memory keeps where
// each page starts, the codec's texts and the last pages read.
//
// One thread may add pages while others read those added before.
class PreparedPageStore {
public:
    // The pages' objects and bands must belong to `source`.
    explicit PreparedPageStore(std::shared_ptr<const ReportTemplate> source);

    const std::shared_ptr<const ReportTemplate>& source() const { return m_source; }
    int size() const;
    // Throws std::logic_error, storing nothing, when an object or band of the page is not
    // the source's, and std::runtime_error, storing nothing, when the file cannot be written.
    void append(const PreparedPage& page);
    // Drops every page.
    void clear();
    // Texts that show the number of pages show `totalPages`, or "…" while it is 0.
    PreparedPage page(int index, int totalPages) const;
    QSizeF paperSize(int index) const;
    // What the pages take, in bytes.
    qint64 storedBytes() const;

private:
    QByteArray bytesOf(int index) const;

    std::shared_ptr<const ReportTemplate> m_source;
    QList<const ReportObject*> m_objects;
    QHash<const ReportObject*, int> m_objectIds;
    QList<const ReportBand*> m_bands;
    QHash<const ReportBand*, int> m_bandIds;

    mutable std::shared_mutex m_mutex;
    CompactValueCodec m_codec; // a slot per template object
    // Page i's bytes are [m_starts[i], m_starts[i + 1]) of all pages' bytes: the file's first,
    // then those not yet written.
    std::vector<qint64> m_starts{0};
    std::unique_ptr<UnnamedTemporaryFile> m_file;
    QByteArray m_unwritten;

    mutable std::mutex m_readMutex;                        // readers share m_mutex
    mutable std::deque<std::pair<int, QByteArray>> m_read; // the last pages read from the file
};

#pragma once

#include <QList>
#include <QString>

// The annual leave entitlement's settings file Data/Izin.inf: the payroll field that marks
// annual leave, the lower and upper age limits, the fixed entitlement outside them, then one
// service band per line written "from#to#days$". Kept as typed; LeaveRule reads the numbers.
struct LeaveBand {
    QString from; // years of service
    QString to;
    QString days; // entitled days

    bool isEmpty() const { return from.isEmpty() && to.isEmpty() && days.isEmpty(); }
    bool operator==(const LeaveBand&) const = default;
};

struct LeaveSettings {
    QString fieldName; // BORDRO.AD, "Yıllık İzin Bordro Alanı"
    QString lowerAge = QStringLiteral("18");
    QString upperAge = QStringLiteral("50");
    QString fixedDays = QStringLiteral("26");
    QList<LeaveBand> bands; // never an empty band

    bool operator==(const LeaveSettings&) const = default;

    // The file's text: lines 1 to 4 and one line per band, CR LF after each.
    QString text() const;
    // Lines 1 to 4 (missing ones empty) and the bands after them: "#" ends a field, "$" a band,
    // line breaks are passed over, fields are trimmed; an empty band is dropped.
    static LeaveSettings fromText(const QString& text);

    // Reads the file (Windows-1254 or UTF-8); a missing or unreadable file gives the design
    // values and an error text.
    static LeaveSettings load(const QString& path, QString* error);
    // Writes the file under a temporary name, then replaces it; false when it cannot be written.
    bool save(const QString& path) const;
};

// The band list of the window: always one row at least, the empty row standing for none.
namespace LeaveBands {
// The rows a grid shows: the bands, or one empty row.
QList<LeaveBand> rowsOf(const QList<LeaveBand>& bands);
// "Sil": the row removed, the rows below moving up; the only row is emptied.
void remove(QList<LeaveBand>& bands, int row);
} // namespace LeaveBands

#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "core/report/report_dataset.h"
#include "payroll/steps/leave_entitlement_settings.h"

class TDmod;

// The annual leave entitlement of every employed person on a day: age and years of service in
// whole calendar years, the days entitled by the age limits and the service bands, the days of
// annual leave taken in the last year and the days left.
namespace LeaveEntitlement {

// Whole calendar years from `then` to `now`: a year is complete on its anniversary, and the
// anniversary of 29 February is 1 March in a common year. Negative when `then` is later.
int WholeYearsBetween(const QDate& now, const QDate& then);

// The settings' numbers.
struct Rule {
    int lowerAge = 18;
    int upperAge = 50;
    int fixedDays = 26;
    struct Band {
        int from = 0;
        int to = 0;
        int days = 0;
    };
    QList<Band> bands;

    // The days of the last band that holds the years of service, and 0 when none does, whatever
    // the age; where a band holds them, outside the age limits (or on them) at least the fixed
    // days. An unknown age applies no limit, an unknown service no band.
    int entitledDays(std::optional<int> age, std::optional<int> years) const;
};

// The rule of the settings; nullopt when a number is not a whole number, with the refusal's
// text in *problem.
std::optional<Rule> ruleOf(const LeaveSettings& settings, QString* problem);

struct Row {
    QString cardNo;
    QString name; // AD, a blank, SOYAD
    QDate started;
    QDate born;
    std::optional<int> age;
    std::optional<int> years;
    int entitled = 0;
    int taken = 0;
    int left() const { return entitled - taken; }
};

// The employed persons (ICTARIH empty) by name, surname and card on the day. Taken: the person's
// leave records (OZELIZIN) of the payroll field from the same day a year before on, one day
// each; none without a field. progress(done, total) follows each person.
QList<Row> compute(TDmod& dmod, const Rule& rule, std::optional<qint64> leaveField, const QDate& day,
                   const std::function<void(int, int)>& progress = {});

// The rows as a data packet (Temp/Perizin.xml): the packet's header, one ROW line per person
// with ad, igtarih, dogtarih, yas, calyil, hakedis, kullanilan and kalan, and its end; lines end
// in CR LF. Written under a temporary name and renamed when complete; false when it cannot be.
bool writePacket(const QString& path, const QList<Row>& rows);

// The rows as the IzinHakedis report reads them: pkno, ad, igtarih, dogtarih, yas, calyil,
// hakedis, kullanilan, kalan.
ReportDataset reportRows(const QList<Row>& rows);

} // namespace LeaveEntitlement

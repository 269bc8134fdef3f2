#pragma once

#include <QDate>
#include <QString>

#include <optional>

class TDmod;

// "Personel Maaş ve Mesai Ödemesi": what was paid to a person for a pay period, one ODEME row
// per person and period, mirrored into the period's wage row.
namespace Payments {

struct Period {
    QDate start; // BASTAR
    QDate end;   // BITTAR
};

struct Payment {
    qint64 salaryKurus = 0;   // NODENEN, "Maaş Ödemesi"
    QDate salaryDate;         // NOTARIH
    qint64 overtimeKurus = 0; // FMODENEN, "Mesai Ödemesi"
    QDate overtimeDate;       // FMOTARIH
    bool operator==(const Payment&) const = default;
};

// The person's row of the period; none when there is none.
std::optional<Payment> load(TDmod& dmod, const QString& cardNo, const Period& period);

// "Maaş Hakedişi" and "Mesai Hakedişi": NCMAAS and FMUCRET of the period's wage row; none
// without one.
struct Due {
    double salary = 0;
    double overtime = 0;
};
std::optional<Due> due(TDmod& dmod, const QString& cardNo, const Period& period);

// "Ödeme yapılacak dönemi seçmelisiniz..!": the message when no period is chosen.
QString noPeriodText();

// Replaces the person's row of the period and writes the paid amounts into the period's
// wage row when there is one, all in one transaction.
void SavePayment(TDmod& dmod, const QString& cardNo, const Period& period, const Payment& payment);

} // namespace Payments

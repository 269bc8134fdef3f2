#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class TDmod;

// "Ek Kazanç ve Kesinti Girişi": one person's extra earning or deduction, a new one split
// into monthly installments, or a correction of one stored item.
namespace Installments {

// "Adet": the amount split into a number of installments; "Birim": into installments of an
// amount each.
enum class Split { Count, Unit };

inline constexpr int kMostInstallments = 999;

struct Part {
    QDate date;   // ISTAR
    qint64 kurus; // the unsigned amount
    QString note; // ACIKLAMA
    bool operator==(const Part&) const = default;
};

// The split of the amount: under "Adet" `by` is the count (a whole number from 1), under
// "Birim" the amount of one installment (above 0). Every installment but the last is equal
// and the last takes the rest, so the parts add up to the amount to the kuruş. The n-th
// installment is dated n - 1 calendar months after the first date, on its day or on the
// month's last day when the month is shorter; its note is the note followed by n and
// ". Taksit", cut to the 30 characters of ACIKLAMA. None for a split that is refused (see
// refusalText) or that gives more than kMostInstallments parts.
std::optional<QList<Part>> plan(qint64 amountKurus, Split split, double by, const QDate& firstDate,
                                const QString& note);
// The message for a refused split; empty when the split is fine.
QString refusalText(qint64 amountKurus, Split split, double by);

// "Taksit Adeti/Miktarı": the amount divided by `by` as a whole number; the amount itself
// when `by` is not above 0.
qint64 shownQuotient(double amount, double by);

struct Item {
    qint64 kindId = 0; // EXTURID
    QDate payDate;     // VERTAR, the same for every installment
};

// One EXUCRET row per part for the card, signed by the kind, all in one transaction.
void InsertInstallments(TDmod& dmod, const QString& cardNo, const Item& item, const QList<Part>& parts);

// A stored item as the correction shows it.
struct Stored {
    qint64 id = 0;     // EXUCRETID
    QString kindName;  // EXTUR.AD
    QDate date;        // ISTAR
    QDate payDate;     // VERTAR
    double amount = 0; // MIKTAR, signed
    QString note;      // ACIKLAMA
};

// Rewrites the item: dates, kind, the amount signed by the kind and the note; the person
// stays. One transaction.
void UpdateExtraItem(TDmod& dmod, qint64 id, const Item& item, const QDate& date, qint64 kurus,
                     const QString& note);

} // namespace Installments

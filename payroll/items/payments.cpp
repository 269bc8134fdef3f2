/*
 * Reads and writes what a person was paid in a pay period. Card number, period start and period
 * end together select the row in both tables: ODEME holds the payments, UCRETLER the amounts due
 * plus a copy of the amounts paid. Amounts are whole kuruş in a Payment but lira doubles in the
 * database, so load and SavePayment convert in opposite directions.
 */
#include "payroll/items/payments.h"

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "payroll/items/item_amount.h"

namespace Payments {

std::optional<Payment> load(TDmod& dmod, const QString& cardNo, const Period& period)
{
    const ResultSet rows = dmod.read(QStringLiteral("select NODENEN, NOTARIH, FMODENEN, FMOTARIH from ODEME "
                                                    "where PKNO = ? and BASTAR = ? and BITTAR = ?"),
                                     {cardNo, period.start, period.end});
    if (rows.rowCount() == 0)
        return std::nullopt;
    // The indexes follow the column order of the select above; change both together.
    const QVariantList r = rows.rows().first();
    return Payment{ItemAmount::kurusOf(r[0].toDouble()), r[1].toDate(), ItemAmount::kurusOf(r[2].toDouble()),
                   r[3].toDate()};
}

std::optional<Due> due(TDmod& dmod, const QString& cardNo, const Period& period)
{
    const ResultSet rows = dmod.read(QStringLiteral("select NCMAAS, FMUCRET from UCRETLER "
                                                    "where PKNO = ? and BASTAR = ? and BITTAR = ?"),
                                     {cardNo, period.start, period.end});
    if (rows.rowCount() == 0)
        return std::nullopt;
    return Due{rows.value(0, 0).toDouble(), rows.value(0, 1).toDouble()};
}

QString noPeriodText()
{
    return QStringLiteral("Ödeme yapılacak dönemi seçmelisiniz. Lütfen Ödemeler sayfasında bir dönem "
                          "seçiniz..!");
}

void SavePayment(TDmod& dmod, const QString& cardNo, const Period& period, const Payment& payment)
{
    // The three statements share one transaction, so the old row is not lost if the insert fails.
    dmod.runAction([&](Transaction& t) {
        // Deleting first lets one path serve a first payment and a correction, and leaves a single
        // row for the key, which load relies on when it takes the first. A payment of 0 is still
        // inserted, so load then returns a Payment with zeros, not nullopt.
        Statement remove(t, QStringLiteral("delete from ODEME where PKNO = ? and BASTAR = ? and BITTAR = ?"));
        remove.setText(0, cardNo).setDay(1, period.start).setDay(2, period.end);
        remove.execute();
        Statement insert(
            t, QStringLiteral("insert into ODEME (BASTAR, BITTAR, PKNO, NODENEN, NOTARIH, FMODENEN, "
                              "FMOTARIH) values (?, ?, ?, ?, ?, ?, ?)"));
        insert.setDay(0, period.start).setDay(1, period.end).setText(2, cardNo);
        insert.setDouble(3, ItemAmount::liraOf(payment.salaryKurus)).setDay(4, payment.salaryDate);
        insert.setDouble(5, ItemAmount::liraOf(payment.overtimeKurus)).setDay(6, payment.overtimeDate);
        insert.execute();
        // Without a wage row for the period this updates nothing, and the payment is still stored.
        // The salary column is NCODENEN here but NODENEN in ODEME.
        Statement mirror(t, QStringLiteral("update UCRETLER set NCODENEN = ?, FMODENEN = ? "
                                           "where PKNO = ? and BASTAR = ? and BITTAR = ?"));
        mirror.setDouble(0, ItemAmount::liraOf(payment.salaryKurus));
        mirror.setDouble(1, ItemAmount::liraOf(payment.overtimeKurus));
        mirror.setText(2, cardNo).setDay(3, period.start).setDay(4, period.end);
        mirror.execute();
    });
}

} // namespace Payments

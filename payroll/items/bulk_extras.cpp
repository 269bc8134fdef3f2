/*
 * Reads the persons for the entry grid from KIMLIK and writes the filled-in lines of that grid as
 * EXUCRET rows. PostExtraGrid first runs firstUnreadableLine over the whole request and opens its
 * transaction only when that finds nothing. Inside the transaction a filled-in line passes through
 * signedAmount, which takes the sign from the kind's TUR, and is then inserted. Both passes pick
 * their lines with the same test, so a line is either checked and stored or left out of both.
 */
#include "payroll/items/bulk_extras.h"

#include <stdexcept>

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/db/sql_name.h"
#include "core/db/statement.h"
#include "core/platform/decimal_text.h"
#include "core/platform/turkish_format.h"
#include "payroll/items/item_amount.h"

namespace BulkExtras {

namespace {

// Spaces alone count as blank, so a person without an amount is skipped, neither refused nor
// stored as zero.
bool written(const Line& line)
{
    return !line.cardNo.trimmed().isEmpty() && !line.amount.trimmed().isEmpty();
}

} // namespace

QList<Person> persons(TDmod& dmod, Employment employment, Order order)
{
    // The column order is a contract with the loop below, which fills Person by index 0 to 4.
    QString sql = QStringLiteral("select PKNO, AD, SOYAD, IGTARIH, MAAS from KIMLIK");
    if (employment == Employment::Employed)
        sql += QStringLiteral(" where ICTARIH is null");
    else if (employment == Employment::Left)
        sql += QStringLiteral(" where ICTARIH is not null");
    const QString name = SqlName::nameOrder(QStringLiteral("AD"));
    const QString surname = SqlName::nameOrder(QStringLiteral("SOYAD"));
    switch (order) {
    case Order::CardNo:
        sql += QStringLiteral(" order by PKNO");
        break;
    case Order::Name:
        // PKNO at the end settles the order of persons who share both names.
        sql += QStringLiteral(" order by %1, %2, PKNO").arg(name, surname);
        break;
    case Order::Surname:
        sql += QStringLiteral(" order by %1, %2, PKNO").arg(surname, name);
        break;
    // No PKNO here: namesakes come in whatever order the database yields.
    case Order::OpeningOrder:
        sql += QStringLiteral(" order by %1, %2").arg(name, surname);
        break;
    }
    const ResultSet rows = dmod.read(sql);
    QList<Person> out;
    out.reserve(rows.rowCount());
    for (const QVariantList& r : rows.rows())
        out.append({r[0].toString(), r[1].toString(), r[2].toString(), r[3].toDate(), r[4].toDouble()});
    return out;
}

QString salaryText(double salary)
{
    // trimmed reaches only the ends; the no-break space is taken out wherever it stands.
    return TurkishFormat::money(salary).trimmed().remove(QChar(0x00A0));
}

std::optional<int> firstUnreadableLine(const QList<Line>& lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        // An unreadable amount without a card number passes, because that line is not written
        // either.
        if (written(lines[i]) && !ItemAmount::parseKurus(lines[i].amount))
            return i;
    }
    return std::nullopt;
}

QString unreadableAmountText(const QString& amount)
{
    return DecimalText::read(amount, DecimalText::amount()).refusal;
}

double signedAmount(Transaction& transaction, qint64 kindId, qint64 kurus)
{
    Statement kind(transaction, QStringLiteral("select TUR from EXTUR where EXTURID = ?"));
    kind.setInt(0, kindId);
    kind.execute();
    if (!kind.fetch())
        throw std::runtime_error("Seçilen tür artık tanımlı değil.");
    // Only "-" makes a deduction; a NULL or any other TUR leaves the sign alone. For 1250 kuruş,
    // "-" hands -1250 to liraOf.
    const bool deduction = kind.getText(0).value_or(QString()).trimmed() == QLatin1String("-");
    return ItemAmount::liraOf(deduction ? -kurus : kurus);
}

int PostExtraGrid(TDmod& dmod, const Request& request, const std::function<void()>& step)
{
    if (const std::optional<int> line = firstUnreadableLine(request.lines))
        throw std::invalid_argument(unreadableAmountText(request.lines[*line].amount).toStdString());
    return dmod.runAction([&](Transaction& t) {
        Statement insert(
            t, QStringLiteral("insert into EXUCRET (PERID, ISTAR, EXTURID, MIKTAR, VERTAR, ACIKLAMA) "
                              "values (?, ?, ?, ?, ?, ?)"));
        int count = 0;
        for (const Line& line : request.lines) {
            if (written(line)) {
                insert.setText(0, line.cardNo.trimmed());
                insert.setDay(1, request.date);
                insert.setInt(2, request.kindId);
                // The dereference relies on the check made before the transaction: this line
                // passed the same test and its amount parsed.
                insert.setDouble(3, signedAmount(t, request.kindId, *ItemAmount::parseKurus(line.amount)));
                insert.setDay(4, request.payDate);
                insert.setText(5, request.note);
                insert.execute();
                ++count;
            }
            // Skipped lines step too, so a gauge must range over the number of lines, not over the
            // count returned. Calling an empty std::function would throw, hence the test.
            if (step)
                step();
        }
        return count;
    });
}

QString doneText(const QString& kindName)
{
    return QStringLiteral("Personel ") + kindName + QStringLiteral(" giriş işlemi başarıyla tamamlandı..!");
}

} // namespace BulkExtras

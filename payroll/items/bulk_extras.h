#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TDmod;
class Transaction;

// "Ek Kesinti  ve Kazanç Girişleri": one kind of extra earning or deduction typed for many
// persons at once.
namespace BulkExtras {

// "Çalışma Durumu" and "Sıralama Şekli"; the window opens with the employed persons by name
// and surname alone.
enum class Employment { All, Employed, Left };
enum class Order { CardNo, Name, Surname, OpeningOrder };

struct Person {
    QString cardNo;    // PKNO
    QString name;      // AD
    QString surname;   // SOYAD
    QDate hired;       // IGTARIH
    double salary = 0; // MAAS
};
QList<Person> persons(TDmod& dmod, Employment employment, Order order);

// "Maaşı": thousands separators and two decimals, blank for 0.
QString salaryText(double salary);

// A grid row: the card number and the amount as typed.
struct Line {
    QString cardNo;
    QString amount;
};

struct Request {
    qint64 kindId = 0; // EXTURID
    QDate date;        // ISTAR
    QDate payDate;     // VERTAR
    QString note;      // ACIKLAMA
    QList<Line> lines;
};

// The index of the first line to be written whose amount is no amount; none when all read.
std::optional<int> firstUnreadableLine(const QList<Line>& lines);
// Why the amount is refused: "'<amount>' geçerli bir miktar değil.", "Miktar eksi olamaz.", ...
QString unreadableAmountText(const QString& amount);

// The signed amount of an item of the kind: negated for a deduction kind (TUR "-"), read
// now; throws when the kind is gone.
double signedAmount(Transaction& transaction, qint64 kindId, qint64 kurus);

// One EXUCRET row per line with a card number and an amount (blank ones skipped), in line
// order, signed by the kind, all in one transaction; `step` after each line. Every amount
// is read before anything is written: an unreadable one throws and writes nothing.
// Answers the rows written.
int PostExtraGrid(TDmod& dmod, const Request& request, const std::function<void()>& step = {});

// "Personel <kind> giriş işlemi başarıyla tamamlandı..!"
QString doneText(const QString& kindName);

} // namespace BulkExtras

#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <utility>

#include "core/db/result_set.h"
#include "personnel/filters/sql_condition.h"

class TDmod;

// The personnel list: the register (KIMLIK) with the names of each person's organisation units,
// narrowed by the list window's choices, sorted and grouped as chosen.
namespace PersonnelListQuery {

enum class Order {
    CardNo,     // "Kart No": PS
    Name,       // "Adı - Soyadı": AD, then SOYAD and the card (PS)
    HiringDate, // "İşe Giriş Tarihi": IGTARIH
    RegistryNo  // "Sicil Numarası": SICILNO
};

// "Hiçbiri" and the six "... Göre Grupla": the unit's name goes before the sort key.
enum class Grouping { None, Department, Group, Service, Position, Status, Company };

enum class Licence {
    All,
    Holders,   // "Olanlar": ESINIF neither empty nor null
    NonHolders // "Olmayanlar": ESINIF empty or null
};

// A month of hiring (IGTARIH) or of leaving (ICTARIH set), first to last day.
struct Month {
    enum class Kind { Hiring, Leaving };
    Kind kind = Kind::Hiring;
    QDate first{};
    QDate last{};
};
// The month of the year; none for a month number outside 1 to 12.
std::optional<Month> month(Month::Kind kind, int year, int monthNumber);

// Each field that is set adds its condition; texts are bound as they stand.
struct Filter {
    std::optional<qint64> cardNo{}; // PS
    QString registryNo{};           // SICILNO equal
    QString name{};                 // AD begins with it (blanks around it dropped)
    QString surname{};              // SOYAD begins with it
    int age = 0;                    // DTARIH on or before today less age × 365 days
    QString sex{};                  // CINSIYET: "E" or "K"
    QString military{};             // ASDURUM
    Licence licence = Licence::All;
    QString education{};     // EGTDURUM
    QString bloodGroup{};    // KGB
    QString maritalStatus{}; // MEDHAL
    QString language{};      // YDIL
    SqlCondition units{};    // the lookups' conditions on KIMLIK k
    std::optional<Month> month{};
    Order order = Order::CardNo;
    Grouping grouping = Grouping::None;
};

SqlCondition condition(const Filter& filter, const QDate& today);

// Every KIMLIK column but the picture, then AD1 to AD6: the names of the group, department,
// position, status, service and company. A person without a group or a department row is
// never listed.
ResultSet rows(TDmod& dmod, const Filter& filter, const QDate& today);

// The five templates of the report chooser: its entry and the template's name.
struct ReportChoice {
    QString caption{};
    QString templateName{};
};
const QList<ReportChoice>& reportChoices();
// The template of a chooser entry; "PLAS" for a choice outside the list.
QString reportTemplate(int choice);

} // namespace PersonnelListQuery

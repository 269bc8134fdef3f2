#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "attendance/records/entry_exit_record.h"
#include "personnel/filters/org_units.h"
#include "personnel/filters/sql_condition.h"

class TDmod;

// The list of "Giriş ve Çıkışlar": GIRCIK rows with the person's names, group and department,
// filtered and ordered as the window's fields say, and the deletes made from it.
namespace EntryExitList {

// "Durum": which rows lack a side.
enum class MissingSide { All, NoEntry, NoExit, EntryOrExit };

// "Sıralama"; also chooses the report.
enum class Order { DateTimeCard, NameDateTime, DepartmentDateTime };

inline const QString kAllChoice = QStringLiteral("Tümü");

struct Filter {
    QDate from;
    QDate to;
    QString name;      // prefix of KIMLIK.AD
    QString cardStart; // KIMLIK.PS bounds; empty adds nothing
    QString cardEnd;
    QString entryTime; // clock texts; empty or "__:__" adds nothing
    QString exitTime;
    bool entryBefore = false; // "Önce" beside the entry time, else "Sonra"
    bool exitBefore = true;
    MissingSide missing = MissingSide::All;
    // The names chosen in the six organisation lists, indexed by OrgUnit; empty or "Tümü"
    // is no choice.
    std::array<QString, 6> orgNames;
    Order order = Order::DateTimeCard;
};

// The codes of the chosen organisation names, indexed by OrgUnit: none for no choice or for
// a name no row has.
using OrgCodes = std::array<std::optional<qint64>, 6>;

// One listed record with its person's names (empty when the person is missing) and the names
// of his group and department.
struct Row : EntryExitRecord {
    QString firstName;      // KIMLIK.AD
    QString surname;        // KIMLIK.SOYAD
    QString groupName;      // GRUP.AD
    QString departmentName; // BOLUM.AD
};

// The condition of the list over GIRCIK G and KIMLIK K. The card texts must have passed
// checkCardRange. The group and department of a name no row has match no person; the other
// four units then add nothing.
SqlCondition listCondition(const Filter& filter, const OrgCodes& codes);
// " order by ..." of the order: fixed text, ties broken by SIRA.
QString orderClause(Order order);

// Reads the codes of the chosen names now.
OrgCodes chosenOrgCodes(TDmod& dmod, const Filter& filter);
// BuildEntryExitList. The card fields must have passed checkCardRange.
QList<Row> BuildEntryExitList(TDmod& dmod, const Filter& filter);

// The deletes, each in one action; a row is found by its row key (card, SIRA and its entry
// date and minute, or its exit's when it has no entry).
void deleteRow(TDmod& dmod, const Row& row);
// DeleteListedRows.
void DeleteListedRows(TDmod& dmod, const QList<Row>& rows);
// Every row of GIRCIK.
void deleteAllRows(TDmod& dmod);

// Questions and audit texts of the deletes.
inline const QString kDeleteQuestion =
    QStringLiteral("Seçili olan kaydı silmek istediğinizden emin misiniz ? ");
inline const QString kDeleteListedQuestion =
    QStringLiteral("Listelenen giriş ve çıkışları silmek istediğinizden emin misiniz ?");
inline const QString kDeleteAllQuestion =
    QStringLiteral("Tüm giriş ve çıkışları silmek istediğinizden emin misiniz ? ");
inline const QString kDeleteAllAuditText = QStringLiteral("Tüm Giriş Çıkışlar Silindi...");
QString deleteAuditText(const Row& row);
QString deleteListedAuditText(const QDate& from, const QDate& to);

// The report template of the order: "GirisCikisTarih", "GirisCikisADSOYAD", "GirisCikisBOLUM".
QString reportTemplate(Order order);

} // namespace EntryExitList

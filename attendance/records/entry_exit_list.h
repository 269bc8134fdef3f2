#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "attendance/records/entry_exit_record.h"
#include "core/data/list_cursor.h"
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

// The list's condition over GIRCIK G and KIMLIK K is one on the person and one on the record.
// The conditions on the person (name, cards, units): none holds for a record without a person.
// The card texts must have passed checkCardRange. The group and department of a name no row has
// match no person; the other four units then add nothing.
SqlCondition personCondition(const Filter& filter, const OrgCodes& codes);
// The conditions on the record (dates, times, missing side), its dates read along the date
// index or not.
enum class DateIndex { Used, NotUsed };
SqlCondition recordCondition(const Filter& filter, DateIndex dates = DateIndex::Used);
// The same along the date index in parts, in list order (ListParts): the records without an
// entry by their exit day, then those with an entry by its day; a part the missing side rules
// out is left out.
QList<SqlCondition> recordParts(const Filter& filter);
// " order by ...": fixed text, ties broken by SIRA.
QString orderClause(Order order);
// The person's columns the order begins with (none for the date order); the dates follow.
QStringList personOrder(Order order);
// " from GIRCIK G left join KIMLIK K ... left join BOLUM B ...": every record with its person and
// the person's group (GR) and department (B), kept when they are missing.
const QString& fromClause();

// Reads the codes of the chosen names now.
OrgCodes chosenOrgCodes(TDmod& dmod, const Filter& filter);

// A list as it was made: its condition (the organisation codes read then) and its order.
struct Listing {
    SqlCondition where;              // person and record
    SqlCondition person;             // on the person
    SqlCondition record;             // on the record
    SqlCondition recordByCards;      // the same, for the rows of a few cards
    QList<SqlCondition> recordParts; // the same in parts along the date index
    Order order = Order::DateTimeCard;
};
// The listing of the fields now. The card fields must have passed checkCardRange.
Listing listingOf(TDmod& dmod, const Filter& filter);
// The list's statements; each row's identity is its GIRCIK row's.
ListQuery listQuery(const Listing& listing);
// One listed row from the values of a row of listQuery.
Row rowOf(const QVariantList& values);
// BuildEntryExitList: the list, read as it is shown.
std::unique_ptr<ListCursor> BuildEntryExitList(TDmod& dmod, const Listing& listing);

// The deletes, each in one action; a row is found by its row key (card, SIRA and its entry
// date and minute, or its exit's when it has no entry), so a row changed since it was listed
// stays. Answers whether the row was deleted.
bool deleteRow(TDmod& dmod, const Row& row);
// DeleteListedRows: the rows the list showed, found by their row keys as the list's snapshot
// holds them, none of them read into the window; once the list let go of its snapshot, by their
// identities, each only while it is the version listed. At once: ListedRowsDelete goes in steps.
void DeleteListedRows(TDmod& dmod, ListCursor& list, const Listing& listing);
// The statement of the listed rows, in the listed snapshot: the columns ("select ..."), the
// listing's conditions and the order clause given; the rows of a few persons read by their
// cards.
GroupStatement listedRows(Transaction& listed, const Listing& listing, const QString& columns,
                          const QString& order);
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
// "Sil" of a row changed or deleted since it was listed: nothing was deleted.
inline const QString kRowChangedText =
    QStringLiteral("Silinmek istenen kayıt listelendikten sonra değiştirilmiş ya da silinmiş; hiçbir kayıt "
                   "silinmedi.");
QString deleteListedAuditText(const QDate& from, const QDate& to);
// The progress of "Listedekileri Sil" ("%1" done, "%2" of how many) and its stop.
inline const QString kReadingListedText = QStringLiteral("Silinecek kayıtlar okunuyor: %1");
inline const QString kDeletingListedText = QStringLiteral("Kayıtlar siliniyor: %1 / %2");
inline const QString kCleaningUpText =
    QStringLiteral("Silinen kayıtlar veri tabanından temizleniyor: %1 / %2");
inline const QString kDeleteStoppedText = QStringLiteral("Silme durduruldu; hiçbir kayıt silinmedi.");

// The report template of the order: "GirisCikisTarih", "GirisCikisADSOYAD", "GirisCikisBOLUM".
QString reportTemplate(Order order);

} // namespace EntryExitList

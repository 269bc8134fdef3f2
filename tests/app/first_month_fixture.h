#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include "core/db/result_set.h"
#include "tests/support/fixture_database.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/test_session.h"

// README.md's first month as a clerk types it into the windows, for December 2026:
//
//   defineCommon();            // "Normal Çalışma", "Fazla Mesai", "Üretim", "Hafta Tatili", "Pendrake"
//   typeGroup(kDayGroup); typeTable(kDayTable);
//   typePlan(kDayGroup, QStringLiteral("Normal Gün"), kMondayToFriday); typePeriod(kDayPeriod);
//   addPerson({...});
//   importLines(lines);        // the terminal's transfer file, "Transfer"
//   runTimesheet(); runWages(); expectPaid(card, ...);

// "Çalışma Grupları": one shift.
struct GroupEntry {
    const char* name;
    const char* periodHours; // "Dönemlik Çalışma Saati"
    const char* dailyHours;  // "Günlük Çalışma Saati"
    const char* dayTurn;     // "Gün Dönümü"
    const char* start;       // "Baş. Saati"
    const char* end;         // "Bitiş Saati"
    const char* shift;       // "Vardiya Adı"
};

// "Günlük Çalışma Saatleri": a band of "Normal Çalışma", one of "Fazla Mesai", one break;
// every worked day with normal work counts a day.
struct TableEntry {
    const char* name;
    const char* dayStart; // "Gün Başlangıcı"
    const char* dayEnd;   // "Gün Bitişi"
    const char* start;    // "Başlama Saati"
    const char* end;      // "Bitiş Saati"
    const char* lateEntry;
    const char* earlyEntry;
    const char* earlyExit;
    const char* lateExit;
    const char* normal[4]; // Başlama, Bitiş, Min., Mak.
    const char* overtime[4];
    const char* required; // "Çalışılması Gereken Süre"
    const char* breakName;
    const char* breakTimes[2];
    bool nextDay; // "Çalışmayı Bir Sonraki Güne Say"
};

// "Dönemler": a surplus taken from "Normal Çalışma".
struct PeriodEntry {
    const char* name;
    const char* group;
    const char* surplusHours; // "Dönemlik Çalışma Fazlası" Saat
    const char* surplusDays;  // and Gün
};

struct PersonEntry {
    const char* card;
    const char* name;
    const char* surname;
    const char* group;
    QDate hired;
    double salary;
};

// README's day group.
inline constexpr GroupEntry kDayGroup{"Merkez", "225:00", "08:00", "00:00", "06:00", "20:00", "Gündüz"};
inline constexpr TableEntry kDayTable{"Normal Gün",
                                      "06:00",
                                      "06:00",
                                      "08:00",
                                      "17:00",
                                      "08:05",
                                      "07:30",
                                      "17:00",
                                      "17:30",
                                      {"08:00", "17:00", "00:00", "08:00"},
                                      {"17:30", "06:00", "00:30", "06:00"},
                                      "08:00",
                                      "Öğle",
                                      {"12:00", "13:00"},
                                      false};
inline constexpr PeriodEntry kDayPeriod{"Aralık 2026", "Merkez", "19:00", "1"};

inline const QList<int> kMondayToFriday{1, 2, 3, 4, 5};
inline const QList<int> kEveryDay{1, 2, 3, 4, 5, 6, 7};
inline const QList<int> kWeekend{6, 7};

// "Terminal Tanımları" is the administrator's.
class AdministratorSession : public TestSession {
public:
    using TestSession::TestSession;
    bool isAdministrator() const override { return true; }
};

class FirstMonthFixture : public ::testing::Test {
protected:
    static inline const QDate kFirst{2026, 12, 1};
    static inline const QDate kLast{2026, 12, 31};

    FirstMonthFixture();

    void defineCommon();
    void typeGroup(const GroupEntry& group);
    void typeTable(const TableEntry& table);
    // "Hafta Tatili" on the holidays and the table on the workdays (weekdays 1 Monday to 7
    // Sunday) of the group's shift, all of 2026.
    void typePlan(const GroupEntry& group, const QString& table, const QList<int>& workdays,
                  const QList<int>& holidays = kWeekend);
    void typePeriod(const PeriodEntry& period);
    void addPerson(const PersonEntry& person);

    // A line of the terminal's transfer file.
    static QByteArray line(const char* card, const QDate& day, const char* time, bool exit);
    // The lines as the terminal's transfer file, through "Transfer": its counts of
    // "Aktarılan Kayıt Sayısı" and "Tekrar Eden Kart".
    struct Imported {
        int accepted = 0;
        int repeated = 0;
    };
    Imported importLines(const QByteArray& lines);
    // The daily run of the month; its log.
    QString runTimesheet();
    void runWages();
    // The person's wage row of the month.
    ResultSet wagesOf(const QString& card);
    // The person's one wage row of the month: its normal hours, days and pay, no overtime, the
    // period's adjustment, and the pay as the month's net.
    void expectPaid(const char* card, const char* hours, int days, double pay, const char* adjustment);

    FixtureTest db;
    ScriptedMessageService messages;
    AdministratorSession session{messages};
    QString root = db.folder().path();
    AppContext context{db.dmod(), messages, session, root, {}};
};

// The personnel browser over twenty persons and the card's three tabs.
#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QTabWidget>

#include <cmath>
#include <tuple>

#include "core/data/app_context.h"
#include "masterdata/organisation/payroll_field.h"
#include "personnel/register/personnel_browser.h"
#include "personnel/register/personnel_card_window.h"
#include "tests/screenshots/screenshot_folder.h"
#include "tests/support/fixture_database.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/test_session.h"

namespace {

// The card is kept as text but also converted to a number for PS, so it must consist of digits.
// The flag left decides whether the person gets a leaving date.
struct PersonRow {
    const char* card;
    const char* name;
    const char* surname;
    int group;
    int department;
    double salary;
    bool left;
};

// Twenty persons of two groups; two of them have left.
const PersonRow kPersons[] = {
    {"1001", "Ahmet", "Yılmaz", 1, 1, 32000, false},   {"1002", "Ayşe", "Kaya", 1, 2, 30500, false},
    {"1003", "Mehmet", "Demir", 1, 1, 31000, false},   {"1004", "Fatma", "Çelik", 2, 3, 29800, false},
    {"1005", "Mustafa", "Şahin", 2, 3, 29800, true},   {"1006", "Emine", "Yıldız", 1, 2, 30500, false},
    {"1007", "Ali", "Yıldırım", 1, 1, 33000, false},   {"1008", "Hatice", "Öztürk", 2, 3, 29800, false},
    {"1009", "Hüseyin", "Aydın", 1, 1, 31500, false},  {"1010", "Zeynep", "Özdemir", 1, 2, 30000, false},
    {"1011", "İbrahim", "Arslan", 2, 3, 29800, false}, {"1012", "Elif", "Doğan", 1, 1, 32500, false},
    {"1013", "Hasan", "Kılıç", 1, 1, 31000, true},     {"1014", "Merve", "Aslan", 2, 3, 29800, false},
    {"1015", "Osman", "Çetin", 1, 2, 30500, false},    {"1016", "Şule", "Kara", 1, 1, 31000, false},
    {"1017", "Murat", "Koç", 2, 3, 29800, false},      {"1018", "Gül", "Kurt", 1, 2, 30000, false},
    {"1019", "Kemal", "Özkan", 1, 1, 34000, false},    {"1020", "Sevgi", "Şimşek", 2, 3, 29800, false},
};

// Holds everything a window needs through its context. Members are constructed in the order they
// are declared and destroyed in reverse: session uses messages, and context uses db, messages and
// session, so context has to stay last.
struct Scene {
    explicit Scene(ScreenshotFolder& folder) : folder(folder) {}
    // A message box would otherwise pass unnoticed, because the scripted service takes it instead
    // of the screen. Its text becomes a failure here and makes the program end with status 1. The
    // members are still alive while this body runs.
    ~Scene()
    {
        if (!messages.shown().isEmpty())
            folder.fail(QStringLiteral("a window showed: ") + messages.texts().join(u'\n'));
    }

    void run(const QString& sql, const QVariantList& params = {}) { db.dmod().RunStatement(sql, params); }

    ScreenshotFolder& folder;
    FixtureTest db;
    ScriptedMessageService messages;
    TestSession session{messages};
    AppContext context{db.dmod(), messages, session, QString(), {}};
};

// Adds the organisation tables first, then payroll fields, periods, persons and punches. The
// persons refer to the earlier rows by fixed codes, so a changed code has to be changed in both
// places.
void addRegister(Scene& s)
{
    s.run(QStringLiteral("insert into GRUP (KOD, AD, TSAAT) values (1, 'Merkez', 10800)"));
    s.run(QStringLiteral("insert into GRUP (KOD, AD, TSAAT) values (2, 'Depo', 10800)"));
    s.run(QStringLiteral("insert into BOLUM (KOD, AD) values (1, 'Üretim')"));
    s.run(QStringLiteral("insert into BOLUM (KOD, AD) values (2, 'Muhasebe')"));
    s.run(QStringLiteral("insert into BOLUM (KOD, AD) values (3, 'Sevkiyat')"));
    s.run(QStringLiteral("insert into GOREV (KOD, AD) values (1, 'Operatör')"));
    s.run(QStringLiteral("insert into DURUM (KOD, AD) values (1, 'Daimi')"));
    s.run(QStringLiteral("insert into SERVIS (KOD, AD) values (1, 'Servis 1')"));
    s.run(QStringLiteral("insert into FIRMA (KOD, AD, AKTIF) values (1, 'Kepla Tekstil', '1')"));
    // The first entry names std::tuple so that the element type can be deduced; the second is then
    // converted to the same type.
    for (const auto& [name, shortName, kind] :
         {std::tuple{"Normal Çalışma", "NÇ", "N"}, {"Fazla Mesai", "FM", "M"}}) {
        PayrollField field;
        field.name = QString::fromUtf8(name);
        field.shortName = QString::fromUtf8(shortName);
        field.kind = QString::fromLatin1(kind);
        PayrollFields::insert(s.db.dmod(), field);
    }
    const QDate today = QDate::currentDate();
    // Periods and punches follow the current month, so they fit whatever day the pictures are
    // drawn on.
    const QDate first(today.year(), today.month(), 1);
    for (int group : {1, 2}) {
        // The group number is also the period's code. The last day is found by going one month on
        // and one day back: 1 February 2026 leads to 1 March and then to 28 February. The month
        // name is always Turkish, whatever the machine's locale, and group 2 adds " Depo".
        s.run(QStringLiteral("insert into DONEM (KOD, AD, BASTAR, BITTAR, GRUP) values (?, ?, ?, ?, ?)"),
              {group,
               QLocale(QLocale::Turkish).toString(first, QStringLiteral("MMMM yyyy")) +
                   (group == 1 ? QString() : QStringLiteral(" Depo")),
               first, first.addMonths(1).addDays(-1), group});
    }
    for (const PersonRow& p : kPersons) {
        const QString card = QString::fromLatin1(p.card);
        // Fourteen placeholders stand among literals, so the values must keep the order of the
        // columns: seven before the four fixed codes and seven after them. ICTARIH is null unless
        // the person has left. NSUCRET is the salary divided by 180, rounded to two decimals:
        // 32000 / 1.8 is 17777.78, rounded to 17778, and divided by 100 gives 177.78.
        s.run(QStringLiteral(
                  "insert into KIMLIK (PS, PKNO, SICILNO, AD, SOYAD, GRUP, BOLUM, GOREV, DURUM, SERVIS, "
                  "SIRKET, IGTARIH, ICTARIH, MAAS, NSUCRET, DTARIH, NCVTAR, EVTAR, ESDRM, UYRUK, MEDHAL, "
                  "KGB, CINSIYET, EGTDURUM, YDIL, ASDURUM, IL, ILCE, DYER, GSM, EVTEL, ADRES, SSKNO, "
                  "UKNO, FN1, FV1) "
                  "values (?, ?, ?, ?, ?, ?, ?, 1, 1, 1, 1, ?, ?, ?, ?, ?, ?, ?, 1, 'T.C', 'Evli', "
                  "'A Rh(+)', 'E', 'Lise', 'İngilizce', 'Yaptı', 'Bursa', 'Osmangazi', 'Bursa', "
                  "'(532)555 10 20', '(224)444 55 66', 'Atatürk Cad. 5 Osmangazi / Bursa', "
                  "'1234567890123', '12345678901', 'Dolap No', 'B-17')"),
              {card.toLongLong(), card, QStringLiteral("S-") + card, QString::fromUtf8(p.name),
               QString::fromUtf8(p.surname), p.group, p.department, QDate(2019, 3, 4),
               p.left ? QVariant(QDate(2025, 11, 28)) : QVariant(), p.salary,
               std::round(p.salary / 1.8) / 100.0, QDate(1988, 4, 23), QDate(2006, 5, 12),
               QDate(2010, 9, 1)});
    }
    // The first person's punches of this month.
    for (int day = 0; day < 6 && first.addDays(day) <= today; ++day) {
        const QDate date = first.addDays(day);
        // The loop stops at today, so no punch lies in the future: on the 3rd of a month there are
        // three rows, from the 6th on six. The minutes repeat the clock texts, 7 * 60 + 58 = 478
        // and 17 * 60 + 4 = 1024.
        s.run(QStringLiteral(
                  "insert into GIRCIK (SIRA, PKNO, GTARIH, GSAAT, GDAKIKA, GTUR, CTARIH, CSAAT, CDAKIKA, "
                  "CTUR) values (?, '1001', ?, '07:58', 478, 'N', ?, '17:04', 1024, 'N')"),
              {day + 1, date, date});
    }
}

} // namespace

// Draws the browser on two tabs, hides it and then draws the card window on three, all over the
// same register.
void shootPersonnelWindows(ScreenshotFolder& folder)
{
    Scene s(folder);
    addRegister(s);
    TPersonelF browser(s.context);
    browser.resize(1200, 720);
    browser.show();
    // Lets pending layout and paint events run before the window is saved.
    QCoreApplication::processEvents();
    folder.save(browser, QStringLiteral("personnel_browser"));
    browser.PageControl1->setCurrentIndex(1);
    folder.save(browser, QStringLiteral("personnel_browser_entry_exit"));
    browser.hide();

    CardListPosition list;
    for (const PersonRow& p : kPersons)
        list.cardNos << QString::fromLatin1(p.card);
    // Opens the card at the first entry, 1001, the one person for whom addRegister adds punches.
    list.current = 0;
    TPerEkDuzF card(s.context, false, list);
    card.show();
    QCoreApplication::processEvents();
    // Each picture name stands at the index of its tab, so reordering the tabs means reordering
    // these names, and the loop's limit of 3 must match their number.
    const char* const tabs[] = {"personnel_card_work", "personnel_card_identity", "personnel_card_other"};
    for (int i = 0; i < 3; ++i) {
        card.PageControl1->setCurrentIndex(i);
        QCoreApplication::processEvents();
        folder.save(card, QString::fromLatin1(tabs[i]));
    }
    card.hide();
}

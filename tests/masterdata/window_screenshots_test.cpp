/*
 * Seeds a test database with a handful of definitions, opens six master data windows one after
 * another and saves PNG pictures of them. SetUp decides whether anything runs at all and inserts
 * the rows shared by the windows; the test body adds the rows particular to one window just before
 * constructing it. Each window lives in its own block, so it is destroyed before the next one is
 * built. The rounding window is taken twice, which makes seven files.
 */
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTabWidget>

#include "masterdata/kit/definition_kit.h"
#include "masterdata/payrules/pass_card_window.h"
#include "masterdata/payrules/pay_period_window.h"
#include "masterdata/payrules/penalty_window.h"
#include "masterdata/payrules/rounding_window.h"
#include "masterdata/worktime/holidays_window.h"
#include "masterdata/worktime/yearly_plan_window.h"
#include "tests/masterdata/masterdata_fixture.h"

// Pictures of the six windows with a few rows, for the documentation. Written only when
// TULVANEX_SHOTS names a folder.
namespace {

class WindowScreenshots : public MasterdataTest {
protected:
    void SetUp() override
    {
        m_folder = qEnvironmentVariable("TULVANEX_SHOTS");
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so without a folder
        // no rows are inserted and no window is opened.
        if (m_folder.isEmpty())
            GTEST_SKIP() << "TULVANEX_SHOTS is not set";
        QDir().mkpath(m_folder);
        addPayrollField(1, QStringLiteral("Normal Çalışma"));
        addPayrollField(2, QStringLiteral("Fazla Mesai"));
        addPayrollField(3, QStringLiteral("Hafta Tatili"));
        addPayrollField(4, QStringLiteral("Yıllık İzin"));
        addGroup(1, QStringLiteral("Merkez"), {QStringLiteral("Gündüz"), QStringLiteral("Gece")});
        addGroup(2, QStringLiteral("Depo"));
        addHourTable(1, QStringLiteral("Normal Gün"));
        addHourTable(2, QStringLiteral("Cumartesi"));
        // HSURE is in minutes, 450 being 07:30. HSBALAN holds a payroll field code, so 3 needs the
        // field added above under that code.
        run(QStringLiteral("insert into TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) values "
                           "(1, 'Hafta Tatili', 450, 3, 1, '1')"));
        run(QStringLiteral("insert into TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) values "
                           "(2, 'Ulusal Bayram', 450, 3, 1, '4')"));
        run(QStringLiteral("insert into TATIL (KOD, AD, HSURE, HSBALAN, SSKSURE, HTUR) values "
                           "(3, 'Yıllık İzin', 450, 4, 1, '2')"));
    }

    // The events are processed between show and grab so that pending layout and paint work is done
    // before the picture is taken. A failed ASSERT leaves only this helper: the test is marked
    // failed, but the remaining windows are still tried.
    void shoot(QWidget& window, const char* name)
    {
        window.show();
        QCoreApplication::processEvents();
        const QPixmap shot = window.grab();
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(
            shot.save(m_folder + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png")));
        window.hide();
    }

    QString m_folder;
};

TEST_F(WindowScreenshots, SixWindows)
{
    {
        Ttatilf window(context);
        shoot(window, "holidays");
    }
    {
        WeekdayNames weekend;
        // Index 0 is Monday, so 6 is Sunday.
        weekend[6] = QStringLiteral("Hafta Tatili");
        const QDate today = QDate::currentDate();
        // The range moves with the current date, so the yearly plan picture differs from one day
        // of running to another.
        fillGroupHolidays(dmod(), 1, today.addDays(-14), today.addDays(28), weekend);
        TPlanf window(context);
        window.holidayLookups[6]->setName(QStringLiteral("Hafta Tatili"));
        window.holidayLookups[5]->setName(QStringLiteral("Hafta Tatili"));
        shoot(window, "yearly_plan");
    }
    {
        // The dates are bound as parameters instead of being written into the SQL text.
        run(QStringLiteral(
                "insert into DONEM (KOD, AD, BASTAR, BITTAR, ACESAAT, SSKACE, EBALAN, ACFSAAT, SSKACF, "
                "CBALAN, GRUP) values (1, 'Ocak 2026', ?, ?, 450, 1, 1, 120, 0, 2, 1)"),
            {QDate(2026, 1, 1), QDate(2026, 1, 31)});
        run(QStringLiteral(
                "insert into DONEM (KOD, AD, BASTAR, BITTAR, ACESAAT, SSKACE, EBALAN, ACFSAAT, SSKACF, "
                "CBALAN, GRUP) values (2, 'Şubat 2026', ?, ?, 0, 0, 1, 0, 0, 2, 1)"),
            {QDate(2026, 2, 1), QDate(2026, 2, 28)});
        Tdonemf window(context);
        shoot(window, "pay_periods");
    }
    {
        run(QStringLiteral(
            "insert into MKART (KART, TOLERANS, KTUR, MAK, ALAN, ITUR, MAZERET, ISURE, ITIP, CIKIS) "
            "values ('90001', 5, 'İzin Kartı', 120, 4, 'Ücretli', 'Görevli', 120, 'S', '-1')"));
        run(QStringLiteral(
            "insert into MKART (KART, TOLERANS, KTUR, MAK, ALAN, ITUR, MAZERET, ISURE, ITIP, CIKIS) "
            "values ('90002', 5, 'İzin Kartı', 450, 4, 'Ücretsiz', 'Hasta', 450, 'T', '0')"));
        TMKartF window(context);
        shoot(window, "pass_cards");
    }
    {
        // There is no column list, so the values must follow the table's column order and count.
        // Times come in pairs of text and minutes since midnight that have to agree: 07:45 is 7 *
        // 60 + 45 = 465.
        run(QStringLiteral(
            "insert into SAATYUV values (1, '07:45', 465, '08:15', 495, '08:00', 480, '08:01', 481, "
            "'G')"));
        run(QStringLiteral(
            "insert into SAATYUV values (2, '17:00', 1020, '17:20', 1040, '17:00', 1020, '17:01', "
            "1021, 'C')"));
        TYuvarlaF window(context);
        shoot(window, "rounding_rules");
        // Tab indexes start at 0, so this turns the same window to its second page for another
        // picture.
        window.PageControl1->setCurrentIndex(1);
        shoot(window, "rounding_rules_punches");
    }
    {
        run(QStringLiteral("insert into GCEZA values (1, 2, 0, 1, 1)"));
        TDevcezaF window(context);
        shoot(window, "penalty_deductions");
    }
}

} // namespace

// The two settings windows: their start state and what "Önizleme" hands the report window.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "core/report/report.h"
#include "core/report/report_dataset.h"
#include "core/report/report_window.h"
#include "core/ui/date_field.h"
#include "payroll/reports/general_payroll_window.h"
#include "payroll/reports/pay_slip_window.h"
#include "personnel/filters/report_filter_panel.h"
#include "tests/payroll/reports/payroll_reports_fixture.h"
#include "tests/payroll/reports/report_preview.h"

namespace {

// The windows open on the current month while the fixture's wage rows are of January and February
// 2026, so the tests that expect rows set the dates first.
class PayrollReportWindowsTest : public PayrollReportsTest {
protected:
    // Clicks "Önizleme" and works the report window it opens; false when none opened.
    static bool preview(PayrollReportSettings& window, const std::function<void(TfrmReportView&)>& work)
    {
        return previewOf(window.dxButton1, work);
    }

    static QStringList cards(const ReportDataset* rows)
    {
        QStringList out;
        // A report without a dataset gives an empty list instead of a null access.
        for (int r = 0; rows && r < rows->rowCount(); ++r)
            out << rows->value(r, "PKNO").toString();
        return out;
    }

    static void january(PayrollReportSettings& window)
    {
        // The query takes only wage rows whose period equals the two dates, so both must be set to
        // the fixture's exact period.
        window.DateTimePicker1->setDate(QDate(2026, 1, 1));
        window.DateTimePicker2->setDate(QDate(2026, 1, 31));
    }
};

TEST_F(PayrollReportWindowsTest, OpenWithTheCurrentMonthByCardAndNoListChosen)
{
    TGenelBordroAF window(context);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(window.DateTimePicker1->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(window.DateTimePicker2->date(), QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_TRUE(window.spkno->isChecked());
    // Index -1 means no choice; the preview then uses the same template as entry 0, as the next
    // test shows.
    EXPECT_EQ(window.cmbSelectReport->currentIndex(), -1);
    EXPECT_EQ(window.windowTitle(), "Genel Maaş Bordrosu Ayarları");
    EXPECT_EQ(TPusulaAF(context).windowTitle(), "Personel Maaş Pusulası Ayarları");
}

TEST_F(PayrollReportWindowsTest, PreviewShowsTheChosenTemplateOverThePeriodsRows)
{
    const struct {
        int choice;
        const char* templateFile;
    } cases[] = {
        {-1, "GenelBordro.fr3"}, {0, "GenelBordro.fr3"}, {1, "MaasBordro.fr3"}, {2, "MesaiBordro.fr3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateFile);
        TGenelBordroAF window(context);
        january(window);
        window.cmbSelectReport->setCurrentIndex(c.choice);
        // This order gives 4712, 4711, 4713, unlike the default order by card, so the list below
        // proves that the choice reaches the query.
        QTest::mouseClick(window.ssad, Qt::LeftButton);
        EXPECT_TRUE(preview(window, [&](TfrmReportView& report) {
            EXPECT_TRUE(report.report().path().endsWith(QString("Report/") + c.templateFile));
            EXPECT_EQ(cards(report.report().master()), QStringList({"4712", "4711", "4713"}));
            // Three persons with two payroll fields and one extra kind each.
            EXPECT_EQ(report.report().detail()->rowCount(), 9);
            EXPECT_EQ(report.report().variables().value("BASTAR").toDate(), QDate(2026, 1, 1));
            EXPECT_EQ(report.report().variables().value("BITTAR").toDate(), QDate(2026, 1, 31));
        }));
    }
}

TEST_F(PayrollReportWindowsTest, PaySlipsFollowTheFilter)
{
    TPusulaAF window(context);
    january(window);
    // 4711 has a January wage row as well, so its absence from the result comes from these two
    // entries.
    window.filter->MaskEdit1->setText("4712");
    window.filter->MaskEdit2->setText("4713");
    EXPECT_TRUE(preview(window, [&](TfrmReportView& report) {
        EXPECT_TRUE(report.report().path().endsWith("Report/Pusula.fr3"));
        EXPECT_EQ(cards(report.report().master()), QStringList({"4712", "4713"}));
    }));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

TEST_F(PayrollReportWindowsTest, ARefusedCardTextOpensNoReport)
{
    TPusulaAF window(context);
    january(window);
    window.filter->MaskEdit1->setText("12a");
    // The callback is empty because no window may open; the refusal has to show exactly one
    // message instead.
    EXPECT_FALSE(preview(window, [](TfrmReportView&) {}));
    EXPECT_EQ(messages.shown().size(), 1);
}

TEST_F(PayrollReportWindowsTest, ATypedDateThatDoesNotExistOpensNoReport)
{
    TPusulaAF window(context);
    window.show();
    window.activateWindow();
    // Keyboard focus depends on the window being active, so the test stops here if it does not
    // become so.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.DateTimePicker2->setFocus();
    // Selects the date already in the field, so that the typed digits replace it.
    QTest::keyClick(window.DateTimePicker2, Qt::Key_A, Qt::ControlModifier);
    // 31 February 2026, typed without separators.
    QTest::keyClicks(window.DateTimePicker2, "31022026");
    EXPECT_FALSE(preview(window, [](TfrmReportView&) {}));
    // Stops the test on an empty list, on which last() must not be called.
    ASSERT_FALSE(messages.texts().isEmpty());
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Geçersiz tarih"));
    // After the refused preview the focus is in the faulty field, where the date can be corrected
    // at once.
    EXPECT_TRUE(window.DateTimePicker2->hasFocus());
}

} // namespace

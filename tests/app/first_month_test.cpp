// README.md's "The first month" as a clerk follows it: the definitions typed into their windows,
// a person with a salary, a month of full attendance imported from the terminal's file, the
// daily and the wage run. A month of full attendance pays the monthly salary.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "attendance/import/import_window.h"
#include "attendance/layouts/terminal_layout_window.h"
#include "core/ui/amount_field.h"
#include "core/ui/clock_field.h"
#include "core/ui/date_field.h"
#include "core/ui/duration_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/number_field.h"
#include "masterdata/organisation/code_table_page.h"
#include "masterdata/organisation/definitions_window.h"
#include "masterdata/organisation/payroll_field_page.h"
#include "masterdata/payrules/pay_period_window.h"
#include "masterdata/worktime/holidays_window.h"
#include "masterdata/worktime/work_group_window.h"
#include "masterdata/worktime/working_hour_window.h"
#include "masterdata/worktime/yearly_plan_window.h"
#include "payroll/timesheet/timesheet_run_window.h"
#include "personnel/register/personnel_card_window.h"
#include "tests/support/fixture_database.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/test_session.h"

namespace {

const QDate kFirst(2026, 12, 1);
const QDate kLast(2026, 12, 31);

// "Terminal Tanımları" is the administrator's.
class AdministratorSession : public TestSession {
public:
    using TestSession::TestSession;
    bool isAdministrator() const override { return true; }
};

class FirstMonthTest : public ::testing::Test {
protected:
    FirstMonthTest() { QDir(root).mkpath(QStringLiteral("Temp")); }

    void define()
    {
        {
            using Page = Ttanimlamalarf::Page;
            Ttanimlamalarf w(context, Page::bordro);
            const char* const fields[][4] = {{"Normal Çalışma", "NC", "Normal Çalışma (N)", "0"},
                                             {"Fazla Mesai", "FM", "Fazla Mesai (M)", "50"}};
            for (const auto& [name, shortName, kind, factor] : fields) {
                w.dxButton26Click();
                w.bordro->Edit13->setText(QString::fromUtf8(name));
                w.bordro->Edit14->setText(QString::fromUtf8(shortName));
                w.bordro->ComboBox2->setCurrentText(QString::fromUtf8(kind));
                w.bordro->MaskEdit1->setText(QString::fromUtf8(factor));
                w.bordro->ComboBox3->setCurrentText(QStringLiteral("Normal Çalışma"));
                w.dxButton25Click();
            }
            w.PageControl1Change(int(Page::bolum));
            w.dxButton5Click();
            w.bolum->nameEdit->setText(QStringLiteral("Üretim"));
            w.dxButton6Click();
        }
        {
            Tgrupf w(context);
            w.FormShow();
            w.bsSkinButton2Click();
            w.Edit1->setText(QStringLiteral("Merkez"));
            w.MaskEdit11->setText(QStringLiteral("225:00"));
            w.MaskEdit12->setText(QStringLiteral("08:00"));
            w.dayTurnFields[0]->setText(QStringLiteral("00:00"));
            w.startFields[0]->setText(QStringLiteral("06:00"));
            w.endFields[0]->setText(QStringLiteral("20:00"));
            w.shiftNameFields[0]->setText(QStringLiteral("Gündüz"));
            w.bsSkinButton1Click();
        }
        {
            Tpuanbilgif w(context);
            w.dxButton2Click();
            w.Edit1->setText(QStringLiteral("Normal Gün"));
            const std::pair<ClockField*, const char*> clocks[] = {
                {w.Gdsaat, "06:00"},  {w.meGunBit, "06:00"}, {w.igs, "08:00"},   {w.dcs, "17:00"},
                {w.ggt, "08:05"},     {w.egt, "07:30"},      {w.ect, "17:00"},   {w.gct, "17:30"},
                {w.bs[0], "08:00"},   {w.bts[0], "17:00"},   {w.bs[1], "17:30"}, {w.bts[1], "06:00"},
                {w.mbas[0], "12:00"}, {w.mbit[0], "13:00"}};
            for (const auto& [field, text] : clocks)
                field->setText(QString::fromLatin1(text));
            const std::pair<DurationField*, const char*> durations[] = {
                {w.minFields[0], "00:00"}, {w.makFields[0], "08:00"}, {w.minFields[1], "00:30"},
                {w.makFields[1], "06:00"}, {w.Devamsizlik, "08:00"},  {w.sskesure, "00:00"}};
            for (const auto& [field, text] : durations)
                field->setText(QString::fromLatin1(text));
            w.csb[0]->setName(QStringLiteral("Normal Çalışma"));
            w.csb[1]->setName(QStringLiteral("Fazla Mesai"));
            w.sskbalan->setName(QStringLiteral("Normal Çalışma"));
            w.mad[0]->setText(QStringLiteral("Öğle"));
            w.dxButton1Click();
        }
        {
            Ttatilf w(context);
            w.FormShow();
            w.dxButton5Click();
            w.Edit1->setText(QStringLiteral("Hafta Tatili"));
            w.MaskEdit2->setText(QStringLiteral("07:30"));
            w.ComboBox2->setName(QStringLiteral("Normal Çalışma"));
            w.RadioButton5->setChecked(true);
            w.dxButton6Click();
        }
        {
            TPlanf w(context);
            w.AnaGrupAdi->setCurrentText(QStringLiteral("Merkez"));
            w.AltGrupAdi->setCurrentText(QStringLiteral("Gündüz"));
            w.holidayLookups[5]->setName(QStringLiteral("Hafta Tatili"));
            w.holidayLookups[6]->setName(QStringLiteral("Hafta Tatili"));
            w.DateTimePicker1->setDate(QDate(2026, 1, 1));
            w.DateTimePicker2->setDate(QDate(2026, 12, 31));
            messages.answerNext(MessageService::Answer::Yes);
            w.dxButton3Click();
            for (int day = 0; day < 5; ++day)
                w.workLookups[size_t(day)]->setName(QStringLiteral("Normal Gün"));
            w.DateTimePicker3->setDate(QDate(2026, 1, 1));
            w.DateTimePicker4->setDate(QDate(2026, 12, 31));
            messages.answerNext(MessageService::Answer::Yes);
            w.dxButton4Click();
            EXPECT_EQ(messages.shown().size(), 2); // the two questions
            messages.clear();
        }
        {
            Tdonemf w(context);
            w.FormShow();
            w.dxButton6Click();
            w.Edit1->setText(QStringLiteral("Aralık 2026"));
            w.DateTimePicker1->setDate(kFirst);
            w.DateTimePicker2->setDate(kLast);
            w.ComboBox6->setName(QStringLiteral("Merkez"));
            w.Combobox1->setName(QStringLiteral("Normal Çalışma"));
            w.Combobox2->setName(QStringLiteral("Normal Çalışma"));
            w.MaskEdit4->setText(QStringLiteral("19:00"));
            w.MaskEdit5->setText(QStringLiteral("1"));
            w.dxButton1Click();
        }
        {
            Tsaatayarf w(context);
            w.dxButton5Click();
            w.edtTermAd->setText(QStringLiteral("Pendrake"));
            const std::pair<QLineEdit*, const char*> layout[] = {
                {w.Edit1, "11"},  {w.Edit2, "4"},  {w.Edit3, "18"},     {w.Edit4, "4"},     {w.Edit5, "23"},
                {w.Edit6, "2"},   {w.Edit7, "26"}, {w.Edit8, "2"},      {w.Edit9, "16"},    {w.Edit10, "1"},
                {w.Edit11, "29"}, {w.Edit12, "2"}, {w.MaskEdit1, "32"}, {w.MaskEdit2, "2"}, {w.Edit13, "1"},
                {w.Edit14, "3"},  {w.Edit15, "1"}, {w.Edit16, "2"}};
            for (const auto& [field, text] : layout)
                field->setText(QString::fromLatin1(text));
            w.Edit17->setText(root + QStringLiteral("/Pendrake/AccessFile.txt"));
            w.Edit18->setText(root + QStringLiteral("/Pendrake/Pendrake"));
            w.CheckBox1->setChecked(true);
            w.dxButton6Click();
        }
        ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    }

    void addPerson()
    {
        TPerEkDuzF w(context, true);
        w.pkno->setText(QStringLiteral("1001"));
        w.adi->setText(QStringLiteral("Ayşe"));
        w.soyadi->setText(QStringLiteral("Yılmaz"));
        w.grup->setName(QStringLiteral("Merkez"));
        w.bolum->setName(QStringLiteral("Üretim"));
        w.igtarih->setDate(QDate(2026, 11, 2));
        w.eMaas->setValue(30000);
        w.eMaasExit();
        w.dxButton1Click();
        ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
    }

    // Every working day from 07:55 to 17:05, as the terminal writes it.
    void importFullAttendance()
    {
        QByteArray lines;
        for (QDate day = kFirst; day <= kLast; day = day.addDays(1)) {
            if (day.dayOfWeek() > 5)
                continue;
            const QByteArray date = day.toString(QStringLiteral("yyyy/MM/dd")).toLatin1();
            lines += "001,0000001001,1," + date + ",07:55:12\r\n";
            lines += "001,0000001001,2," + date + ",17:05:40\r\n";
        }
        QDir(root).mkpath(QStringLiteral("Pendrake"));
        QFile file(root + QStringLiteral("/Pendrake/AccessFile.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
        file.close();

        Taktarf w(context);
        w.show();
        w.dxButton1Click();
        EXPECT_EQ(w.StaticText1->text(), QStringLiteral("46"));
        w.close();
    }

    void runAndWait(THesapF& w, void (THesapF::*click)())
    {
        QSignalSpy ended(&w, &THesapF::runEnded);
        (w.*click)();
        ASSERT_TRUE(ended.wait(60000));
    }

    FixtureTest db;
    ScriptedMessageService messages;
    AdministratorSession session{messages};
    QString root = db.folder().path();
    AppContext context{db.dmod(), messages, session, root, {}};
};

TEST_F(FirstMonthTest, AMonthOfFullAttendancePaysTheMonthlySalary)
{
    define();
    addPerson();
    importFullAttendance();
    THesapF w(context);
    w.DateTimePicker1->setDate(kFirst);
    w.DateTimePicker2->setDate(kLast);
    runAndWait(w, &THesapF::dxButton1Click);
    w.DateTimePicker3->setDate(kFirst);
    w.DateTimePicker4->setDate(kLast);
    runAndWait(w, &THesapF::dxButton2Click);
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();

    const ResultSet wages =
        db.dmod().read(QStringLiteral("select NCSAAT, NCGUN, NCUCRET, FMUCRET, AYS, NCMAAS from UCRETLER "
                                      "where PKNO = '1001'"));
    ASSERT_EQ(wages.rowCount(), 1);
    EXPECT_EQ(wages.value(0, QStringLiteral("NCSAAT")).toString(), QStringLiteral("225:00"));
    EXPECT_EQ(wages.value(0, QStringLiteral("NCGUN")).toInt(), 30);
    EXPECT_DOUBLE_EQ(wages.value(0, QStringLiteral("NCUCRET")).toDouble(), 30000);
    EXPECT_DOUBLE_EQ(wages.value(0, QStringLiteral("FMUCRET")).toDouble(), 0);
    EXPECT_EQ(wages.value(0, QStringLiteral("AYS")).toString(), QStringLiteral("-19:00"));
    EXPECT_DOUBLE_EQ(wages.value(0, QStringLiteral("NCMAAS")).toDouble(), 30000);
}

} // namespace

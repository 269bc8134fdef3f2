/*
 * Carries out the steps of a first month by filling the real windows and calling their click
 * handlers, so the records pass through the same code as a clerk's input. The steps build on each
 * other by name: common definitions come first, then group and table, plan and period, persons,
 * import, timesheet run and wage run. They share one database, one context and one message
 * recorder. Most typing steps require that recorder to be empty at their end, so a message left by
 * one step fails a later one.
 */
#include "tests/app/first_month_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>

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

namespace {

// The literals hold Turkish letters in UTF-8; reading them as Latin-1 would turn "Gündüz" into a
// name no lookup finds.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Starts a run and waits up to 60 seconds for runEnded. wait() reports only a signal that arrives
// while it is waiting, so the run has to end from the event loop, not inside the click. A timeout
// ends this helper alone; the caller carries on with the test marked as failed.
void runAndWait(THesapF& w, void (THesapF::*click)())
{
    QSignalSpy ended(&w, &THesapF::runEnded);
    (w.*click)();
    ASSERT_TRUE(ended.wait(60000));
}

} // namespace

FirstMonthFixture::FirstMonthFixture()
{
    // root is already set here, since members are initialised before the constructor body. mkpath
    // also succeeds when the folder exists.
    QDir(root).mkpath(QStringLiteral("Temp"));
}

// Types the definitions that later steps pick by name. The payroll fields come first because the
// holiday below already refers to "Normal Çalışma". Each window has its own block and is gone
// before the next one opens.
void FirstMonthFixture::defineCommon()
{
    {
        using Page = Ttanimlamalarf::Page;
        Ttanimlamalarf w(context, Page::bordro);
        // Each row gives name, short name, kind and factor, in the order they are typed below.
        const char* const fields[][4] = {{"Normal Çalışma", "NC", "Normal Çalışma (N)", "0"},
                                         {"Fazla Mesai", "FM", "Fazla Mesai (M)", "50"}};
        for (const auto& [name, shortName, kind, factor] : fields) {
            w.dxButton26Click();
            w.bordro->Edit13->setText(text(name));
            w.bordro->Edit14->setText(text(shortName));
            w.bordro->ComboBox2->setCurrentText(text(kind));
            w.bordro->MaskEdit1->setText(text(factor));
            w.bordro->ComboBox3->setCurrentText(QStringLiteral("Normal Çalışma"));
            w.dxButton25Click();
        }
        w.PageControl1Change(int(Page::bolum));
        w.dxButton5Click();
        // addPerson selects this name for every person.
        w.bolum->nameEdit->setText(QStringLiteral("Üretim"));
        w.dxButton6Click();
    }
    {
        Ttatilf w(context);
        // The window is never shown, so its show handler has to be called by hand.
        w.FormShow();
        w.dxButton5Click();
        w.Edit1->setText(QStringLiteral("Hafta Tatili"));
        // The hours of a weekend day: eight such days in December 2026 add 60:00 to the month.
        w.MaskEdit2->setText(QStringLiteral("07:30"));
        w.ComboBox2->setName(QStringLiteral("Normal Çalışma"));
        w.RadioButton5->setChecked(true);
        w.dxButton6Click();
    }
    {
        Tsaatayarf w(context);
        w.dxButton5Click();
        w.edtTermAd->setText(QStringLiteral("Pendrake"));
        // Each start position, counted from 1, is followed by a width, matching what line()
        // writes. In "001,0000001001,1,2026/12/01,07:55:12" the card 1001 starts at 11 with width
        // 4, the year at 18, the month at 23, the day at 26, the direction at 16, the hour at 29
        // and the minute at 32. Edit15 and Edit16 hold the direction codes, 1 for entry and 2 for
        // exit. Change this table and line() together.
        const std::pair<QLineEdit*, const char*> layout[] = {
            {w.Edit1, "11"},  {w.Edit2, "4"},  {w.Edit3, "18"},     {w.Edit4, "4"},     {w.Edit5, "23"},
            {w.Edit6, "2"},   {w.Edit7, "26"}, {w.Edit8, "2"},      {w.Edit9, "16"},    {w.Edit10, "1"},
            {w.Edit11, "29"}, {w.Edit12, "2"}, {w.MaskEdit1, "32"}, {w.MaskEdit2, "2"}, {w.Edit13, "1"},
            {w.Edit14, "3"},  {w.Edit15, "1"}, {w.Edit16, "2"}};
        for (const auto& [field, value] : layout)
            field->setText(QString::fromLatin1(value));
        // importLines writes to this same path; the two have to agree.
        w.Edit17->setText(root + QStringLiteral("/Pendrake/AccessFile.txt"));
        w.Edit18->setText(root + QStringLiteral("/Pendrake/Pendrake"));
        w.CheckBox1->setChecked(true);
        w.dxButton6Click();
    }
    // Failed saves are noticed through their messages. ASSERT leaves only this function, so the
    // calling test still runs its next step.
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

void FirstMonthFixture::typeGroup(const GroupEntry& group)
{
    Tgrupf w(context);
    w.FormShow();
    w.bsSkinButton2Click();
    w.Edit1->setText(text(group.name));
    w.MaskEdit11->setText(text(group.periodHours));
    w.MaskEdit12->setText(text(group.dailyHours));
    // Only the first slot of each shift array is filled, as GroupEntry describes a single shift.
    w.dayTurnFields[0]->setText(text(group.dayTurn));
    w.startFields[0]->setText(text(group.start));
    w.endFields[0]->setText(text(group.end));
    w.shiftNameFields[0]->setText(text(group.shift));
    w.bsSkinButton1Click();
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

void FirstMonthFixture::typeTable(const TableEntry& table)
{
    Tpuanbilgif w(context);
    w.dxButton2Click();
    w.Edit1->setText(text(table.name));
    // Slot 0 of the bands is normal work and slot 1 overtime. The first two entries of a band are
    // clock times and the last two durations: overtime in kDayTable runs from 17:30 to 06:00, with
    // a minimum of 00:30 and a maximum of 06:00.
    const std::pair<ClockField*, const char*> clocks[] = {{w.Gdsaat, table.dayStart},
                                                          {w.meGunBit, table.dayEnd},
                                                          {w.igs, table.start},
                                                          {w.dcs, table.end},
                                                          {w.ggt, table.lateEntry},
                                                          {w.egt, table.earlyEntry},
                                                          {w.ect, table.earlyExit},
                                                          {w.gct, table.lateExit},
                                                          {w.bs[0], table.normal[0]},
                                                          {w.bts[0], table.normal[1]},
                                                          {w.bs[1], table.overtime[0]},
                                                          {w.bts[1], table.overtime[1]},
                                                          {w.mbas[0], table.breakTimes[0]},
                                                          {w.mbit[0], table.breakTimes[1]}};
    for (const auto& [field, value] : clocks)
        field->setText(text(value));
    const std::pair<DurationField*, const char*> durations[] = {
        {w.minFields[0], table.normal[2]},   {w.makFields[0], table.normal[3]},
        {w.minFields[1], table.overtime[2]}, {w.makFields[1], table.overtime[3]},
        {w.Devamsizlik, table.required},     {w.sskesure, "00:00"}};
    for (const auto& [field, value] : durations)
        field->setText(text(value));
    // The index ties each payroll field to the band with the same index above; both names must
    // have been stored by defineCommon.
    w.csb[0]->setName(QStringLiteral("Normal Çalışma"));
    w.csb[1]->setName(QStringLiteral("Fazla Mesai"));
    w.sskbalan->setName(QStringLiteral("Normal Çalışma"));
    w.mad[0]->setText(text(table.breakName));
    w.chGunKay->setChecked(table.nextDay);
    w.dxButton1Click();
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

void FirstMonthFixture::typePlan(const GroupEntry& group, const QString& table, const QList<int>& workdays,
                                 const QList<int>& holidays)
{
    TPlanf w(context);
    w.AnaGrupAdi->setCurrentText(text(group.name));
    w.AltGrupAdi->setCurrentText(text(group.shift));
    // Weekdays count from 1 and the lookups from 0, so Saturday and Sunday, 6 and 7, fill slots 5
    // and 6.
    for (int day : holidays)
        w.holidayLookups[size_t(day - 1)]->setName(QStringLiteral("Hafta Tatili"));
    w.DateTimePicker1->setDate(QDate(2026, 1, 1));
    w.DateTimePicker2->setDate(QDate(2026, 12, 31));
    // Queued before the click, because the question is asked while the handler runs.
    messages.answerNext(MessageService::Answer::Yes);
    w.dxButton3Click();
    for (int day : workdays)
        w.workLookups[size_t(day - 1)]->setName(table);
    w.DateTimePicker3->setDate(QDate(2026, 1, 1));
    w.DateTimePicker4->setDate(QDate(2026, 12, 31));
    messages.answerNext(MessageService::Answer::Yes);
    w.dxButton4Click();
    EXPECT_EQ(messages.shown().size(), 2); // the two questions
    // The questions were expected. Left in place, they would fail the next step's check for an
    // empty recorder.
    messages.clear();
}

void FirstMonthFixture::typePeriod(const PeriodEntry& period)
{
    Tdonemf w(context);
    w.FormShow();
    w.dxButton6Click();
    w.Edit1->setText(text(period.name));
    w.DateTimePicker1->setDate(kFirst);
    w.DateTimePicker2->setDate(kLast);
    w.ComboBox6->setName(text(period.group));
    w.Combobox1->setName(QStringLiteral("Normal Çalışma"));
    w.Combobox2->setName(QStringLiteral("Normal Çalışma"));
    // What the period takes off a full month. For December 2026, 23 days of 8:00 and 8 of 7:30
    // make 244:00; less 19:00 that is 225:00, and 31 days less 1 are 30.
    w.MaskEdit4->setText(text(period.surplusHours));
    w.MaskEdit5->setText(text(period.surplusDays));
    w.dxButton1Click();
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

void FirstMonthFixture::addPerson(const PersonEntry& person)
{
    TPerEkDuzF w(context, true);
    w.pkno->setText(text(person.card));
    w.adi->setText(text(person.name));
    w.soyadi->setText(text(person.surname));
    w.grup->setName(text(person.group));
    w.bolum->setName(QStringLiteral("Üretim"));
    w.igtarih->setDate(person.hired);
    w.eMaas->setValue(person.salary);
    // Setting the value in code moves no focus, so the handler for leaving the field is called
    // explicitly.
    w.eMaasExit();
    w.dxButton1Click();
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.texts().join('\n').toStdString();
}

QByteArray FirstMonthFixture::line(const char* card, const QDate& day, const char* time, bool exit)
{
    // The card is padded on the left with zeros to ten characters, so 1001 becomes 0000001001 and
    // the layout reads its last four. A card longer than four characters would be cut by that
    // layout.
    return QStringLiteral("001,%1,%2,%3,%4\r\n")
        .arg(QString::fromLatin1(card), 10, QLatin1Char('0'))
        .arg(exit ? 2 : 1)
        .arg(day.toString(QStringLiteral("yyyy/MM/dd")), QString::fromLatin1(time))
        .toLatin1();
}

FirstMonthFixture::Imported FirstMonthFixture::importLines(const QByteArray& lines)
{
    QDir(root).mkpath(QStringLiteral("Pendrake"));
    QFile file(root + QStringLiteral("/Pendrake/AccessFile.txt"));
    // Appending keeps the lines already in the file, and creates the file on the first call.
    EXPECT_TRUE(file.open(QIODevice::Append));
    file.write(lines);
    // Closing flushes the buffered lines, which the import would otherwise not see.
    file.close();

    Taktarf w(context);
    w.show();
    w.dxButton1Click();
    w.close();
    // The counts are read from the window's labels, which outlive close() because the window is a
    // local object. A label that is not a number would give 0.
    return {w.StaticText1->text().toInt(), w.StaticText4->text().toInt()};
}

QString FirstMonthFixture::runTimesheet()
{
    THesapF w(context);
    w.DateTimePicker1->setDate(kFirst);
    w.DateTimePicker2->setDate(kLast);
    runAndWait(w, &THesapF::dxButton1Click);
    // Copied out before the window is destroyed on return.
    return w.Memo1->toPlainText();
}

void FirstMonthFixture::runWages()
{
    // The wage run has its own pair of dates and its own button in the window that also runs the
    // timesheet.
    THesapF w(context);
    w.DateTimePicker3->setDate(kFirst);
    w.DateTimePicker4->setDate(kLast);
    runAndWait(w, &THesapF::dxButton2Click);
}

ResultSet FirstMonthFixture::wagesOf(const QString& card)
{
    // Both period dates must match exactly, so a row for part of the month is not found.
    return db.dmod().read(QStringLiteral("select NCSAAT, NCGUN, NCUCRET, FMUCRET, AYS, NCMAAS from UCRETLER "
                                         "where PKNO = ? and BASTAR = ? and BITTAR = ?"),
                          {card, kFirst, kLast});
}

// Checks one person's result. On 30000 a month, 225:00 hours make 133.33 an hour, and 173:00 hours
// then pay 30000 / 225 * 173 = 23066.67. The comparison allows only floating-point noise, so the
// stored pay has to be rounded to two decimals.
void FirstMonthFixture::expectPaid(const char* card, const char* hours, int days, double pay,
                                   const char* adjustment)
{
    const ResultSet wages = wagesOf(QString::fromLatin1(card));
    // No row or a duplicate stops the check before row 0 is read.
    ASSERT_EQ(wages.rowCount(), 1);
    EXPECT_EQ(wages.value(0, QStringLiteral("NCSAAT")).toString(), QLatin1String(hours));
    EXPECT_EQ(wages.value(0, QStringLiteral("NCGUN")).toInt(), days);
    EXPECT_DOUBLE_EQ(wages.value(0, QStringLiteral("NCUCRET")).toDouble(), pay);
    EXPECT_DOUBLE_EQ(wages.value(0, QStringLiteral("FMUCRET")).toDouble(), 0);
    // An empty adjustment is expected for a person the period does not apply to; a null column
    // also reads as empty text.
    EXPECT_EQ(wages.value(0, QStringLiteral("AYS")).toString(), QLatin1String(adjustment));
    EXPECT_DOUBLE_EQ(wages.value(0, QStringLiteral("NCMAAS")).toDouble(), pay);
}

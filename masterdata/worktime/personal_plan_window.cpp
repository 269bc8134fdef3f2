/*
 * Shows and edits the day plans of one person on two tabs, one for holiday kinds and one for
 * working-hour tables. Each tab is a PlanPage with its own grid, weekday lookups, date range and
 * buttons, and the dialog supplies the database work. A fill checks right, person and dates, then
 * runs through the page's runFill, while the deletes share confirmDelete. After a confirmed delete
 * or a successful fill only that tab's grid is read again, since the two plans live in separate
 * tables.
 */
#include "masterdata/worktime/personal_plan_window.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/ui/date_field.h"
#include "core/ui/row_grid.h"
#include "core/ui/typed_field.h"
#include "core/ui/window_parts.h"
#include "masterdata/kit/code_names.h"
#include "masterdata/kit/definition_table.h"
#include "masterdata/worktime/plan_page.h"

namespace {

// Checked when the window is opened and again before each fill or delete.
const QString kRight = QStringLiteral("YPLAN");
const QString kCaption = QStringLiteral("Uyarı");
const QString kHolidayFill = QStringLiteral(
    "Seçmiş olduğunuz tarihler arasındaki tatil tanımlamalrı silinecek ve yerine seçmiş olduğunuz "
    "tatil tanımlamaları aktarılacak. İşlemi onaylıyor musunuz ?");
const QString kWorkFill = QStringLiteral(
    "Seçmiş olduğunuz tarihler arasındaki mesai tabolusu tanımlamaları silinecekve yerine seçmiş "
    "olduğunuz mesai tablosu tanımlamaları eklenecek. İşlemi onaylıyor musunuz ?");
// The delete questions follow the person's quoted name.
const QString kHolidayDay =
    QStringLiteral(" İsimli personelin seçili tarihdeki tatilini silmek istediğinizden emin misiniz ?");
const QString kAllHolidays =
    QStringLiteral(" İsimli personelin tüm tatil tanımlamalarını silmek istediğinizden emin misiniz ?");
const QString kWorkDay =
    QStringLiteral(" İsimli personelin seçili tarihdeki planını silmek istediğinizden emin misiniz ?");
const QString kAllWork =
    QStringLiteral(" İsimli personelin tüm çalışma planını silmek istediğinizden emin misiniz ?");

// The field gets a copy of the text, so it displays the person without being tied to the record.
QLineEdit* readOnlyField(const QString& text, QWidget* parent)
{
    auto* field = new QLineEdit(text, parent);
    field->setReadOnly(true);
    return field;
}

} // namespace

// The person is copied, so the window stays with the same person whatever happens to the caller's
// object. The context is kept by reference and must outlive the window.
TPerPlanF::TPerPlanF(AppContext& context, const PlanPerson& person, QWidget* parent)
    : QDialog(parent), m_context(context), m_person(person)
{
    setWindowTitle(QStringLiteral("Süreli Personel Kaydırma"));

    bsSkinDBEdit1 = readOnlyField(person.cardNo, this);
    bsSkinDBEdit2 = readOnlyField(person.name, this);
    bsSkinDBEdit3 = readOnlyField(person.surname, this);
    auto* top = new QHBoxLayout;
    // The labels are UTF-8 bytes and need fromUtf8 to keep letters such as "ı" in "Adı". Each pair
    // gets its own form layout, which places the three side by side.
    const std::pair<const char*, QLineEdit*> fields[] = {
        {"Kart No", bsSkinDBEdit1}, {"Adı", bsSkinDBEdit2}, {"Soyadı", bsSkinDBEdit3}};
    for (const auto& [label, field] : fields) {
        auto* form = new QFormLayout;
        form->addRow(QString::fromUtf8(label), field);
        top->addLayout(form);
    }

    PageControl1 = new QTabWidget(this);
    m_holidays = new PlanPage(context.messages, QStringLiteral("Tatil Tablosu"), PageControl1);
    m_work = new PlanPage(context.messages, QStringLiteral("Çalışma Tablosu"), PageControl1);
    PageControl1->addTab(m_holidays, QStringLiteral("Tatil Planı"));
    PageControl1->addTab(m_work, QStringLiteral("Çalışma Planı"));
    // These members are second names for widgets the two pages created, not new widgets. They must
    // be assigned before the connections below, which use them.
    DBGrid1 = m_holidays->grid;
    holidayLookups = m_holidays->lookups;
    DateTimePicker1 = m_holidays->first;
    DateTimePicker2 = m_holidays->last;
    dxButton3 = m_holidays->fill;
    tSil = m_holidays->remove;
    ttSil = m_holidays->removeAll;
    Gauge1 = m_holidays->gauge;
    DBGrid2 = m_work->grid;
    workLookups = m_work->lookups;
    DateTimePicker3 = m_work->first;
    DateTimePicker4 = m_work->last;
    dxButton4 = m_work->fill;
    pSil = m_work->remove;
    ptSil = m_work->removeAll;
    Gauge2 = m_work->gauge;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(PageControl1, 1);
    resize(780, 520);

    connect(dxButton3, &QPushButton::clicked, this, &TPerPlanF::dxButton3Click);
    connect(dxButton4, &QPushButton::clicked, this, &TPerPlanF::dxButton4Click);
    connect(tSil, &QPushButton::clicked, this, &TPerPlanF::tSilClick);
    connect(ttSil, &QPushButton::clicked, this, &TPerPlanF::ttSilClick);
    connect(pSil, &QPushButton::clicked, this, &TPerPlanF::pSilClick);
    connect(ptSil, &QPushButton::clicked, this, &TPerPlanF::ptSilClick);
    // Comes last because it fills the pages and grids created above.
    FormCreate();
}

void TPerPlanF::FormCreate()
{
    QStringList kinds;
    QStringList tables;
    // Both lists are read in one reported step. If it fails, the pages are still reset, with
    // whatever had been read by then.
    runReported(m_context.messages, [&] {
        kinds = codeTableNames(m_context.dmod, CodeTable{kHolidayKindTable});
        tables = codeTableNames(m_context.dmod, CodeTable{kHourTableTable});
    });
    m_holidays->reset(kinds, QDate::currentDate());
    m_work->reset(tables, QDate::currentDate());
    loadHolidayGrid();
    loadWorkGrid();
}

void TPerPlanF::dxButton3Click()
{
    if (!m_context.session.CheckUserRight(kRight) || m_person.cardNo.isEmpty() ||
        !typedFieldsHoldValues({DateTimePicker1, DateTimePicker2}))
        return;
    // The range and names are taken before runFill, so the confirmation and the fill work with the
    // values present when the button was pressed.
    const QDate first = DateTimePicker1->date();
    const QDate last = DateTimePicker2->date();
    const WeekdayNames names = m_holidays->names();
    // The callback refers to local variables, so it is valid only during this call. When runFill
    // answers false the grid is left as it is.
    if (m_holidays->runFill(kCaption, kHolidayFill, first, last, [&](const auto& progress) {
            fillPersonalHolidays(m_context.dmod, m_person.cardNo, first, last, names, progress);
        }))
        loadHolidayGrid();
}

void TPerPlanF::dxButton4Click()
{
    // The same steps as the holiday fill, but with the second tab's dates, lookups and plan table.
    // Keep the two in step when changing the guards.
    if (!m_context.session.CheckUserRight(kRight) || m_person.cardNo.isEmpty() ||
        !typedFieldsHoldValues({DateTimePicker3, DateTimePicker4}))
        return;
    const QDate first = DateTimePicker3->date();
    const QDate last = DateTimePicker4->date();
    const WeekdayNames names = m_work->names();
    if (m_work->runFill(kCaption, kWorkFill, first, last, [&](const auto& progress) {
            fillPersonalWorkPlan(m_context.dmod, m_person.cardNo, first, last, names, progress);
        }))
        loadWorkGrid();
}

void TPerPlanF::tSilClick()
{
    if (!confirmDelete(DBGrid1, kHolidayDay))
        return;
    // confirmDelete has made sure that the grid has a current row, so there is a day to read. The
    // date is copied before the reload replaces the rows.
    const QDate day = m_holidays->currentDay()->date;
    runReported(m_context.messages,
                [&] { removePlanDay(m_context.dmod, personalHolidayPlan(m_person.cardNo), day); });
    loadHolidayGrid();
}

void TPerPlanF::ttSilClick()
{
    // A current row is required here too, so an empty grid brings no question. The delete itself
    // goes by card number and also removes days the grid leaves out because their code names
    // nothing.
    if (!confirmDelete(DBGrid1, kAllHolidays))
        return;
    runReported(m_context.messages,
                [&] { removePlan(m_context.dmod, personalHolidayPlan(m_person.cardNo)); });
    loadHolidayGrid();
}

void TPerPlanF::pSilClick()
{
    if (!confirmDelete(DBGrid2, kWorkDay))
        return;
    // Must read from m_work, the page that owns DBGrid2, because that is the grid just checked.
    const QDate day = m_work->currentDay()->date;
    runReported(m_context.messages,
                [&] { removePlanDay(m_context.dmod, personalWorkPlan(m_person.cardNo), day); });
    loadWorkGrid();
}

void TPerPlanF::ptSilClick()
{
    if (!confirmDelete(DBGrid2, kAllWork))
        return;
    runReported(m_context.messages, [&] { removePlan(m_context.dmod, personalWorkPlan(m_person.cardNo)); });
    loadWorkGrid();
}

bool TPerPlanF::confirmDelete(const RowGrid<PlanDay>* grid, const QString& text)
{
    // The order matters: the question comes last, so it appears only when the right, a card number
    // and a selected row are all there.
    return m_context.session.CheckUserRight(kRight) && !m_person.cardNo.isEmpty() && grid->hasCurrentRow() &&
           m_context.messages.askYesNo(kCaption, personalPlanQuestion(m_person, text));
}

void TPerPlanF::loadHolidayGrid()
{
    // Without a card number no read takes place, and the empty list clears the grid. A failed read
    // shows an empty grid as well.
    QList<PlanDay> days;
    if (!m_person.cardNo.isEmpty())
        runReported(m_context.messages, [&] { days = personalHolidayRows(m_context.dmod, m_person.cardNo); });
    m_holidays->showDays(days, QDate::currentDate());
}

void TPerPlanF::loadWorkGrid()
{
    QList<PlanDay> days;
    if (!m_person.cardNo.isEmpty())
        runReported(m_context.messages,
                    [&] { days = personalWorkPlanRows(m_context.dmod, m_person.cardNo); });
    m_work->showDays(days, QDate::currentDate());
}

bool openPersonalPlan(AppContext& context, const PlanPerson& person, QWidget* parent)
{
    if (!context.session.CheckUserRight(kRight) || person.cardNo.isEmpty())
        return false;
    // exec blocks until the window is closed, so a local object is enough. The answer true means
    // that it was shown, not that anything was changed.
    TPerPlanF window(context, person, parent);
    window.exec();
    return true;
}

/*
 * Shows the personnel list beside the details of its current person and builds the window's
 * controls in code. A change of current row reaches ShowPersonDetails, which stores the person's
 * card number and names in members, reads his card, loads his periods, sets the tabs' ranges and
 * then fills the five range tabs. Those steps depend on that order, because the tab loaders read
 * the members and ranges set before them. Edit and delete handlers work on a grid's current row or
 * on its listed rows, and then load the same tab or the whole list again. Database work runs
 * inside runReported with the message service, and the results go into locals that are shown
 * afterwards. The report items share one path, which picks the rows by report kind and takes the
 * range from the matching tab.
 */
#include "personnel/register/personnel_browser.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "attendance/records/entry_exit_add_window.h"
#include "attendance/records/entry_exit_correct_window.h"
#include "core/audit/audit_log.h"
#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/platform/turkish_format.h"
#include "core/report/report_dataset_from_query.h"
#include "core/report/report_variables.h"
#include "core/report/show_report.h"
#include "core/ui/date_field.h"
#include "core/ui/row_grid.h"
#include "core/ui/typed_field.h"
#include "core/ui/window_parts.h"
#include "masterdata/worktime/personal_plan_window.h"
#include "payroll/items/installment_window.h"
#include "payroll/items/leave_correction_window.h"
#include "payroll/items/leave_entry_window.h"
#include "payroll/items/payment_window.h"
#include "personnel/filters/personnel_filter_window.h"
#include "personnel/register/payments_view.h"
#include "personnel/register/person_details_view.h"
#include "personnel/register/personnel_card.h"
#include "personnel/register/personnel_card_store.h"
#include "personnel/register/personnel_card_window.h"
#include "personnel/register/range_tab_page.h"

namespace {

// Serves both as the window title and as the caption handed to runReported; the yes/no questions
// use the other caption.
const QString kCaption = QStringLiteral("Personel Bilgileri");
const QString kQuestionCaption = QStringLiteral("Uyarı");

// The timesheet's time columns: centred and bold, the payroll fields and the absences lime,
// the SSK days black (AddTimesheetColumn).
class TimesheetColumns : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Takes the index of the last lime column, counted from 0 with the date column included. The
    // start value 0 colours nothing, since column 0 is left out before the comparison.
    void setLimeColumns(int last) { m_lastLime = last; }

protected:
    // The base call has to come first, because it fills the option from the model and would
    // overwrite the alignment, font and colour set here. Column 0, the date, returns early with
    // the ordinary look. With 4 payroll fields and 3 absences the last lime column is 7, so
    // columns 1 to 7 are lime and column 8, the SSK days, is centred and bold in the palette's own
    // colour.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == 0)
            return;
        option->displayAlignment = Qt::AlignCenter;
        option->font.setBold(true);
        if (index.column() <= m_lastLime)
            option->palette.setColor(QPalette::Text, QColor(0, 0xC0, 0));
    }

private:
    int m_lastLime = 0;
};

QString date(const QDate& day)
{
    return TurkishFormat::shortDate(day);
}

} // namespace

// The order of building matters: details must exist before makePersonPage places it, PageControl1
// before makeTabs adds pages to it, and the buttons and tabs made by those two before the
// connections at the end use them. No data is loaded here; that waits for the first show.
TPersonelF::TPersonelF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(kCaption);

    MainMenu1 = new QMenuBar(this);
    QMenu* reports = MainMenu1->addMenu(QStringLiteral("Raporlar"));
    AyrntlKiiselBordro2 = reports->addAction(QStringLiteral("Ayrıntılı Kişisel Bordro"));
    AyrntlKiiselBordroYazdrTm1 = reports->addAction(QStringLiteral("Ayrıntılı Kişisel Bordro Yazdır (Tümü)"));
    reports->addSeparator();
    PersonelBilgiFormu1 = reports->addAction(QStringLiteral("Personel Bilgi Formu"));
    PersonelBilgiFormuBo1 = reports->addAction(QStringLiteral("Personel Bilgi Formu (Boş)"));
    reports->addSeparator();
    GirikRaporu1 = reports->addAction(QStringLiteral("Giriş Çıkış Raporu"));
    zinBilgiFormu1 = reports->addAction(QStringLiteral("İzin Bilgi Formu"));
    KazanveKesintiRaporu1 = reports->addAction(QStringLiteral("Kazanç ve Kesinti Raporu"));
    QMenu* actions = MainMenu1->addMenu(QStringLiteral("İşlemler"));
    SreliPersonelPlan1 = actions->addAction(QStringLiteral("Süreli Personel Planı"));
    PersonelListesiFilitreleme1 = actions->addAction(QStringLiteral("Personel Listesi Filitreleme"));

    // The list with its search and orders.
    DBGrid1 = new RowGrid<PersonnelList::Person>(this);
    DBGrid1->setColumns(
        {{QStringLiteral("Kart No"), [](const PersonnelList::Person& p) { return p.cardNo; }},
         {QStringLiteral("Adı"), [](const PersonnelList::Person& p) { return p.name; }},
         {QStringLiteral("Soyadı"), [](const PersonnelList::Person& p) { return p.surname; }}});
    // Persons who have left are drawn in red (bsSkinDBGrid1DrawColumnCell).
    DBGrid1->setRowColour([](const PersonnelList::Person& p) { return p.left ? QColor(Qt::red) : QColor(); });
    DBGrid1->setColumnWidth(0, 90);
    DBGrid1->setColumnWidth(1, 110);
    cAramaAlani = new QComboBox(this);
    cAramaAlani->addItems({QStringLiteral("Ad"), QStringLiteral("Soyad"), QStringLiteral("Kart No")});
    // No search field is chosen at the start. isimKeyPress then leaves the search's own default
    // field in place, as it also does for the first entry, "Ad".
    cAramaAlani->setCurrentIndex(-1);
    isim = new QLineEdit(this);
    isim->setMaxLength(20);
    auto* search = new QGroupBox(QStringLiteral("Arama Alanı"), this);
    auto* searchLayout = new QHBoxLayout(search);
    searchLayout->addWidget(cAramaAlani);
    searchLayout->addWidget(isim, 1);
    RadioButton1 = new QRadioButton(QStringLiteral("Kart No"), this);
    RadioButton2 = new QRadioButton(QStringLiteral("Ad- Soyad"), this);
    RadioButton3 = new QRadioButton(QStringLiteral("Soyad - Ad"), this);
    RadioButton1->setChecked(true);
    auto* orders = new QGroupBox(QStringLiteral("Sıralama"), this);
    auto* orderLayout = new QHBoxLayout(orders);
    // The group keeps the three radio buttons exclusive, so currentOrder can test the first two
    // and take the third for granted.
    auto* orderGroup = new QButtonGroup(orders);
    for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3}) {
        orderGroup->addButton(radio);
        orderLayout->addWidget(radio);
    }
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(DBGrid1, 1);
    leftLayout->addWidget(search);
    leftLayout->addWidget(orders);

    // This one object supplies two parts of the window: itself as the content of the first page,
    // and its summary(), placed above the tabs so that it stays visible whichever tab is open.
    details = new PersonDetailsView(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(makePersonPage(), QStringLiteral("Personel Bilgileri"));
    makeTabs();

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(details->summary());
    rightLayout->addWidget(PageControl1, 1);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(right);
    // The right side alone has a stretch factor, so widening the window gives the extra width to
    // the details and leaves the list at its size.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({330, 800});

    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    bsSkinStatusPanel1 = new QLabel(status);
    bsSkinStatusPanel2 = new QLabel(status);
    bsSkinStatusPanel3 = new QLabel(status);
    bsSkinStatusPanel4 = new QLabel(status);
    for (QLabel* panel : {bsSkinStatusPanel1, bsSkinStatusPanel2, bsSkinStatusPanel3, bsSkinStatusPanel4})
        status->addWidget(panel, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    // A QDialog has no menu bar of its own as a main window has, so the layout holds it above the
    // content.
    layout->setMenuBar(MainMenu1);
    layout->addWidget(splitter, 1);
    layout->addWidget(status);
    resize(1180, 720);

    // Moving through the list is what drives the right side. The slot compares card numbers first,
    // so a signal for the person already shown costs no database reads.
    connect(DBGrid1, &DefinitionGrid::currentRowChanged, this, &TPersonelF::bsSkinDBEdit1Change);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TPersonelF::DBGrid1DblClick);
    // The clicked signal comes from the user and not from setChecked, so checking a button in code
    // does not reload the list.
    for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3})
        connect(radio, &QRadioButton::clicked, this, &TPersonelF::RadioButton1Click);
    connect(isim, &QLineEdit::returnPressed, this, &TPersonelF::isimKeyPress);
    connect(dxButton1, &QPushButton::clicked, this, &TPersonelF::dxButton1Click);
    connect(dxButton2, &QPushButton::clicked, this, &TPersonelF::dxButton2Click);
    connect(dxButton3, &QPushButton::clicked, this, &TPersonelF::dxButton3Click);
    connect(dxButton19, &QPushButton::clicked, this, &TPersonelF::PersonelBilgiFormu1Click);
    // QComboBox::activated is sent for a choice made by the user and not for a change made in
    // code. SelectCurrentPeriod can therefore preset the periods without setting off a load for
    // each tab; ShowPersonDetails does that loading itself.
    connect(entryExitTab->period, &QComboBox::activated, this, &TPersonelF::DBLookupComboBox1Click);
    connect(leaveTab->period, &QComboBox::activated, this, &TPersonelF::DBLookupComboBox2Click);
    connect(extraTab->period, &QComboBox::activated, this, &TPersonelF::DBLookupComboBox3Click);
    connect(timesheetTab->period, &QComboBox::activated, this, &TPersonelF::DBLookupComboBox4Click);
    connect(paymentsTab->period, &QComboBox::activated, this, &TPersonelF::DBLookupComboBox5Change);
    connect(entryExitTab->list, &QPushButton::clicked, this, &TPersonelF::dxButton4Click);
    connect(leaveTab->list, &QPushButton::clicked, this, &TPersonelF::dxButton13Click);
    connect(extraTab->list, &QPushButton::clicked, this, &TPersonelF::dxButton14Click);
    connect(timesheetTab->list, &QPushButton::clicked, this, &TPersonelF::dxButton20Click);
    connect(dxButton7, &QPushButton::clicked, this, &TPersonelF::dxButton7Click);
    connect(dxButton5, &QPushButton::clicked, this, &TPersonelF::dxButton5Click);
    connect(dxButton6, &QPushButton::clicked, this, &TPersonelF::dxButton6Click);
    connect(dxButton8, &QPushButton::clicked, this, &TPersonelF::dxButton8Click);
    connect(dxButton9, &QPushButton::clicked, this, &TPersonelF::dxButton9Click);
    connect(dxButton12, &QPushButton::clicked, this, &TPersonelF::dxButton12Click);
    connect(dxButton10, &QPushButton::clicked, this, &TPersonelF::dxButton10Click);
    connect(dxButton11, &QPushButton::clicked, this, &TPersonelF::dxButton11Click);
    connect(dxButton15, &QPushButton::clicked, this, &TPersonelF::dxButton15Click);
    connect(dxButton16, &QPushButton::clicked, this, &TPersonelF::dxButton16Click);
    connect(dxButton21, &QPushButton::clicked, this, &TPersonelF::dxButton21Click);
    connect(dxButton17, &QPushButton::clicked, this, &TPersonelF::dxButton17Click);
    connect(dxButton18, &QPushButton::clicked, this, &TPersonelF::dxButton18Click);
    connect(AyrntlKiiselBordro2, &QAction::triggered, this, &TPersonelF::AyrntlKiiselBordro2Click);
    connect(AyrntlKiiselBordroYazdrTm1, &QAction::triggered, this,
            &TPersonelF::AyrntlKiiselBordroYazdrTm1Click);
    connect(PersonelBilgiFormu1, &QAction::triggered, this, &TPersonelF::PersonelBilgiFormu1Click);
    connect(PersonelBilgiFormuBo1, &QAction::triggered, this, &TPersonelF::PersonelBilgiFormuBo1Click);
    connect(GirikRaporu1, &QAction::triggered, this, &TPersonelF::GirikRaporu1Click);
    connect(zinBilgiFormu1, &QAction::triggered, this, &TPersonelF::zinBilgiFormu1Click);
    connect(KazanveKesintiRaporu1, &QAction::triggered, this, &TPersonelF::KazanveKesintiRaporu1Click);
    connect(SreliPersonelPlan1, &QAction::triggered, this, &TPersonelF::SreliPersonelPlan1Click);
    // The menu item shares the slot of a double click on the list: both open the list filter, not
    // the person's card.
    connect(PersonelListesiFilitreleme1, &QAction::triggered, this, &TPersonelF::DBGrid1DblClick);
}

// Needs details to exist already. Adding it to the layout moves it from the window to the page,
// which owns it from then on.
QWidget* TPersonelF::makePersonPage()
{
    auto* page = new QWidget(this);
    dxButton1 = makeButton(QStringLiteral("Yeni"), page);
    dxButton2 = makeButton(QStringLiteral("Değiştir"), page);
    dxButton3 = makeButton(QStringLiteral("Sil"), page);
    dxButton19 = makeButton(QStringLiteral("Per. Bilg."), page);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {dxButton1, dxButton2, dxButton3, dxButton19})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(details, 1);
    layout->addLayout(buttons);
    return page;
}

// Builds the five range tabs in the order in which they appear after the person's page. Each gets
// its content, its buttons and its place in PageControl1. The tabs' combo boxes and list buttons
// are connected later, in the constructor.
void TPersonelF::makeTabs()
{
    MessageService& messages = m_context.messages;

    entryExitTab = new RangeTabPage(messages, true, this);
    DBGrid2 = new RowGrid<PersonTabs::EntryExitRecord>(entryExitTab);
    using Record = PersonTabs::EntryExitRecord;
    // One row holds an entry and its exit, so "Saat", "Tür" and "Tuş" appear twice: the first set
    // belongs to the entry date before it, the second to the exit date.
    DBGrid2->setColumns({{QStringLiteral("Giriş Tarihi"), [](const Record& r) { return date(r.entryDate); }},
                         {QStringLiteral("Saat"), [](const Record& r) { return r.entryTime; }},
                         {QStringLiteral("Tür"), [](const Record& r) { return r.entryKind; }},
                         {QStringLiteral("Tuş"), [](const Record& r) { return r.entryKey; }},
                         {QStringLiteral("Çıkış Tarihi"), [](const Record& r) { return date(r.exitDate); }},
                         {QStringLiteral("Saat"), [](const Record& r) { return r.exitTime; }},
                         {QStringLiteral("Tür"), [](const Record& r) { return r.exitKind; }},
                         {QStringLiteral("Tuş"), [](const Record& r) { return r.exitKey; }}});
    entryExitTab->setContent(DBGrid2);
    dxButton7 = makeButton(QStringLiteral("Yeni"), entryExitTab);
    dxButton5 = makeButton(QStringLiteral("Değiştir"), entryExitTab);
    dxButton6 = makeButton(QStringLiteral("Sil"), entryExitTab);
    dxButton8 = makeButton(QStringLiteral("Tümünü Sil"), entryExitTab);
    for (QPushButton* b : {dxButton7, dxButton5, dxButton6, dxButton8})
        entryExitTab->addButton(b);
    PageControl1->addTab(entryExitTab, QStringLiteral("Giriş ve Çıkışlar"));

    leaveTab = new RangeTabPage(messages, true, this);
    DBGrid3 = new RowGrid<PersonTabs::Leave>(leaveTab);
    using Leave = PersonTabs::Leave;
    DBGrid3->setColumns({{QStringLiteral("Tarih"), [](const Leave& l) { return date(l.date); }},
                         {QStringLiteral("Baş. Saat"), [](const Leave& l) { return l.start; }},
                         {QStringLiteral("Bit. Saat"), [](const Leave& l) { return l.end; }},
                         {QStringLiteral("Süre"), [](const Leave& l) { return l.duration; }},
                         {QStringLiteral("Tip"), [](const Leave& l) { return l.type; }},
                         {QStringLiteral("Mazeret"), [](const Leave& l) { return l.reason; }}});
    leaveTab->setContent(DBGrid3);
    dxButton9 = makeButton(QStringLiteral("Yeni"), leaveTab);
    dxButton12 = makeButton(QStringLiteral("Değiştir"), leaveTab);
    dxButton10 = makeButton(QStringLiteral("Sil"), leaveTab);
    dxButton11 = makeButton(QStringLiteral("Tümünü Sil"), leaveTab);
    for (QPushButton* b : {dxButton9, dxButton12, dxButton10, dxButton11})
        leaveTab->addButton(b);
    PageControl1->addTab(leaveTab, QStringLiteral("İzinler"));

    extraTab = new RangeTabPage(messages, true, this);
    DBGrid4 = new RowGrid<PersonTabs::ExtraItem>(extraTab);
    using Item = PersonTabs::ExtraItem;
    DBGrid4->setColumns(
        {{QStringLiteral("İşlem Tar."), [](const Item& i) { return date(i.date); }},
         {QStringLiteral("Ver. Tar."), [](const Item& i) { return date(i.payDate); }},
         {QStringLiteral("Türü"), [](const Item& i) { return i.kindName; }},
         {QStringLiteral("Miktar"), [](const Item& i) { return TurkishFormat::moneyWithZero(i.amount); }},
         {QStringLiteral("Açıklama"), [](const Item& i) { return i.note; }}});
    extraTab->setContent(DBGrid4);
    dxButton15 = makeButton(QStringLiteral("Yeni"), extraTab);
    dxButton16 = makeButton(QStringLiteral("Değiştir"), extraTab);
    dxButton17 = makeButton(QStringLiteral("Sil"), extraTab);
    dxButton18 = makeButton(QStringLiteral("Tümünü Sil"), extraTab);
    for (QPushButton* b : {dxButton15, dxButton16, dxButton17, dxButton18})
        extraTab->addButton(b);
    PageControl1->addTab(extraTab, QStringLiteral("Kazanç ve Kesintiler"));

    timesheetTab = new RangeTabPage(messages, true, this);
    DBGrid5 = new RowGrid<PersonTabs::TimesheetDay>(timesheetTab);
    // The delegate stays on the grid for good, while the columns are left unset here because they
    // depend on the payroll fields read from the database. ListTimesheetTab sets them and relies
    // on the delegate being a TimesheetColumns.
    DBGrid5->setItemDelegate(new TimesheetColumns(DBGrid5));
    timesheetTab->setContent(DBGrid5);
    PageControl1->addTab(timesheetTab, QStringLiteral("Puantaj Bilgileri"));

    // The one tab made with false. This class neither reads nor sets a date range on it; its
    // figures follow the chosen period alone.
    paymentsTab = new RangeTabPage(messages, false, this);
    paymentsTab->setContent(makePaymentsContent());
    dxButton21 = makeButton(QStringLiteral("Ödeme Yap"), paymentsTab);
    paymentsTab->addButton(dxButton21);
    PageControl1->addTab(paymentsTab, QStringLiteral("Ödemeler"));
}

// Builds the grid of payroll lines and the read-only wage boxes. ShowPaymentsTab fills both;
// nothing is typed here.
QWidget* TPersonelF::makePaymentsContent()
{
    auto* content = new QWidget(this);
    StringGrid1 = new QTableWidget(0, 4, content);
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Bordro Alanları"), QStringLiteral("Gün"),
                                            QStringLiteral("Saat"), QStringLiteral("Ücret")});
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(StringGrid1->fontMetrics().height() + 6);
    StringGrid1->setColumnWidth(0, 170);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);

    auto* wages = new QGroupBox(QStringLiteral("Ücretler"), content);
    auto* grid = new QGridLayout(wages);
    grid->setVerticalSpacing(2);
    // Each call appends the new box to wageFields, so the order of creation is the order in which
    // ShowPaymentsTab writes the totals. A row added, removed or moved in the table below needs
    // the same change in the list of totals there.
    const auto field = [&]() {
        auto* edit = new QLineEdit(wages);
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        wageFields << edit;
        return edit;
    };
    // Each number is the count of boxes in the row. Together they make 15 (3, then eight single
    // ones, then 2, 1 and 1), the same as the number of totals in ShowPaymentsTab. The first row
    // takes time, days and wage, and "Mesai Hakedişi" takes time and wage.
    const QList<std::pair<QString, int>> rows{{QStringLiteral("Normal Çalışma Toplamı"), 3},
                                              {QStringLiteral("Ek Kesinti"), 1},
                                              {QStringLiteral("Ek Kazanç"), 1},
                                              {QStringLiteral("Yol Ücreti"), 1},
                                              {QStringLiteral("Yemek Ücreti"), 1},
                                              {QStringLiteral("Devreden"), 1},
                                              {QStringLiteral("Hakedilen"), 1},
                                              {QStringLiteral("Ödenen"), 1},
                                              {QStringLiteral("Kalan"), 1},
                                              {QStringLiteral("Mesai Hakedişi"), 2},
                                              {QStringLiteral("Ödenen Mesai"), 1},
                                              {QStringLiteral("Kalan Mesai"), 1}};
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(new QLabel(rows[r].first, wages), r, 0);
        // The boxes are pushed to the right so that the last one of each row ends in column 3.
        // With 3 boxes the columns are 1, 2 and 3, with 2 they are 2 and 3, and a single box lands
        // in 3.
        for (int i = 0; i < rows[r].second; ++i)
            grid->addWidget(field(), r, 3 - rows[r].second + 1 + i);
    }
    OdenecekTutar = new QLineEdit(content);
    OdenecekTutar->setReadOnly(true);
    OdenecekTutar->setAlignment(Qt::AlignRight);
    auto* net = new QFormLayout;
    net->addRow(QStringLiteral("Ödenecek Net Tutar"), OdenecekTutar);
    auto* side = new QVBoxLayout;
    side->addWidget(wages);
    side->addLayout(net);
    side->addStretch(1);
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(side);
    return content;
}

// A spontaneous show event comes from the window system, for example when a minimised window is
// restored. It is skipped so that the list is not reloaded and the current row is not lost; a show
// made by the program loads the list afresh.
void TPersonelF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TPersonelF::FormShow()
{
    RefreshPersonnelList();
}

// Null when the list has no current row, so callers test it first. The pointer refers to the
// grid's data and should not be kept across a reload of the list.
const PersonnelList::Person* TPersonelF::currentPerson() const
{
    return DBGrid1->currentRow();
}

QStringList TPersonelF::counterTexts() const
{
    return {bsSkinStatusPanel1->text(), bsSkinStatusPanel2->text(), bsSkinStatusPanel3->text(),
            bsSkinStatusPanel4->text()};
}

// The third radio button is not asked: when neither of the first two is checked, the order is by
// surname and name.
PersonnelList::Order TPersonelF::currentOrder() const
{
    if (RadioButton1->isChecked())
        return PersonnelList::Order::CardNo;
    if (RadioButton2->isChecked())
        return PersonnelList::Order::NameSurname;
    return PersonnelList::Order::SurnameName;
}

// Loads the persons and the counters with the same filter and search, so that the status bar
// agrees with the list. The filter lives in m_listFilter and applies to later reloads too, whereas
// the search is an argument and is not stored here: a later call without one shows the filtered
// list without the search.
void TPersonelF::RefreshPersonnelList(const std::optional<PersonnelList::Search>& search)
{
    QList<PersonnelList::Person> persons;
    PersonnelList::Counts counts;
    runReported(
        m_context.messages,
        [&] {
            persons = PersonnelList::load(m_context.dmod, m_listFilter, currentOrder(), search);
            counts = PersonnelList::counts(m_context.dmod, m_listFilter, search);
        },
        kCaption);
    // m_persons and the grid's rows are set from the same list in the same order. goToCard and
    // openCard depend on this when they use an index of one as a source row of the other.
    m_persons = persons;
    m_counts = counts;
    DBGrid1->setRows(persons);
    const QStringList texts = PersonnelList::counterTexts(counts);
    bsSkinStatusPanel1->setText(texts[0]);
    bsSkinStatusPanel2->setText(texts[1]);
    bsSkinStatusPanel3->setText(texts[2]);
    bsSkinStatusPanel4->setText(texts[3]);
    // Called directly and not through bsSkinDBEdit1Change, which would do nothing if the same card
    // number were current again. After an edit the number can be unchanged while the person's data
    // is new.
    ShowPersonDetails();
}

// Looks the card number up in m_persons and uses its index as the grid's source row. A number that
// is not in the list, for example because the filter leaves that person out, does not move the
// current row.
void TPersonelF::goToCard(const QString& cardNo)
{
    for (int r = 0; r < m_persons.size(); ++r) {
        if (m_persons[r].cardNo == cardNo) {
            DBGrid1->setCurrentSourceRow(r);
            break;
        }
    }
    // Brings the right side in line with the current row in case the selection above has not done
    // so. If it has, the card numbers already match and this does nothing.
    bsSkinDBEdit1Change();
}

// Reloads the details only when the card number differs from the one shown. No current person
// counts as an empty number, so going from an empty list to an empty list loads nothing.
void TPersonelF::bsSkinDBEdit1Change()
{
    const PersonnelList::Person* person = currentPerson();
    if ((person ? person->cardNo : QString()) != m_shownCardNo)
        ShowPersonDetails();
}

// Fills the right side for the current person, or empties it when there is none. m_shownCardNo and
// the two names are set before anything is loaded, because the tab loaders and the edit windows
// take the person from these members.
void TPersonelF::ShowPersonDetails()
{
    const PersonnelList::Person* person = currentPerson();
    m_shownCardNo = person ? person->cardNo : QString();
    m_firstName = person ? person->name : QString();
    m_surname = person ? person->surname : QString();
    // Stays empty without a person or when the read yields no card; the details are then cleared,
    // so the card of the person shown before does not remain.
    std::optional<PersonnelCard> card;
    QByteArray photo;
    if (person) {
        runReported(
            m_context.messages,
            [&] {
                card = PersonnelCards::read(m_context.dmod, person->cardNo);
                photo = PersonnelCards::photo(m_context.dmod, person->cardNo);
            },
            kCaption);
    }
    if (card)
        details->showPerson(*card, photo);
    else
        details->clear();
    dxButton2->setEnabled(!m_persons.isEmpty());
    dxButton3->setEnabled(!m_persons.isEmpty());
    // The order is needed: the periods must be in the tabs before one can be chosen, and the
    // ranges must be set before the tabs are listed, since each loader reads its range from its
    // own tab.
    LoadGroupPeriods();
    SelectCurrentPeriod();
    ListEntryExitTab();
    ListLeaveTab();
    ListExtraTab();
    ListTimesheetTab();
    ShowPaymentsTab();
}

// Gives the same periods to all five tabs and keeps them in m_periods, where a chosen code is
// looked up later. The local list starts empty, so a person without periods does not inherit those
// of the person before him.
void TPersonelF::LoadGroupPeriods()
{
    QList<PersonPeriods::Period> periods;
    if (!m_shownCardNo.isEmpty()) {
        runReported(
            m_context.messages, [&] { periods = PersonPeriods::ofPerson(m_context.dmod, m_shownCardNo); },
            kCaption);
    }
    m_periods = periods;
    for (RangeTabPage* tab : {entryExitTab, leaveTab, extraTab, timesheetTab, paymentsTab})
        tab->setPeriods(periods);
}

// Chooses the period that contains today on all five tabs, or no period when none does. The four
// tabs with dates also get their range from rangeOf, which is called with an empty period too and
// is given today for that case. Today is read once, so the choice and the ranges cannot fall on
// different days around midnight.
void TPersonelF::SelectCurrentPeriod()
{
    const QDate today = QDate::currentDate();
    const std::optional<PersonPeriods::Period> current = PersonPeriods::containing(m_periods, today);
    const std::optional<qint64> code = current ? std::optional<qint64>(current->code) : std::nullopt;
    for (RangeTabPage* tab : {entryExitTab, leaveTab, extraTab, timesheetTab, paymentsTab})
        tab->choosePeriod(code);
    for (RangeTabPage* tab : {entryExitTab, leaveTab, extraTab, timesheetTab})
        tab->setRange(PersonPeriods::rangeOf(current, today));
}

// The common path of the four period boxes with dates: the chosen code is looked up in m_periods,
// its range goes into the tab's date fields, and then the tab's own loader runs. The range has to
// be set first because the loader reads it back from the tab. With no code chosen, rangeOf gets an
// empty period and today's date.
void TPersonelF::ApplyTabPeriod(RangeTabPage* tab, void (TPersonelF::*list)())
{
    const std::optional<qint64> code = tab->chosenPeriod();
    const std::optional<PersonPeriods::Period> period =
        code ? PersonPeriods::withCode(m_periods, *code) : std::nullopt;
    tab->setRange(PersonPeriods::rangeOf(period, QDate::currentDate()));
    (this->*list)();
}

void TPersonelF::DBLookupComboBox1Click()
{
    ApplyTabPeriod(entryExitTab, &TPersonelF::ListEntryExitTab);
}

void TPersonelF::DBLookupComboBox2Click()
{
    ApplyTabPeriod(leaveTab, &TPersonelF::ListLeaveTab);
}

void TPersonelF::DBLookupComboBox3Click()
{
    ApplyTabPeriod(extraTab, &TPersonelF::ListExtraTab);
}

void TPersonelF::DBLookupComboBox4Click()
{
    ApplyTabPeriod(timesheetTab, &TPersonelF::ListTimesheetTab);
}

// No range to set here, since ShowPaymentsTab reads the chosen period itself.
void TPersonelF::DBLookupComboBox5Change()
{
    ShowPaymentsTab();
}

// Lists by the typed dates, whether or not they match the chosen period. Nothing is loaded unless
// the check of both date fields succeeds, and the rows already shown then stay. The other three
// list buttons work the same way.
void TPersonelF::dxButton4Click()
{
    if (typedFieldsHoldValues({entryExitTab->from, entryExitTab->to}))
        ListEntryExitTab();
}

void TPersonelF::dxButton13Click()
{
    if (typedFieldsHoldValues({leaveTab->from, leaveTab->to}))
        ListLeaveTab();
}

void TPersonelF::dxButton14Click()
{
    if (typedFieldsHoldValues({extraTab->from, extraTab->to}))
        ListExtraTab();
}

void TPersonelF::dxButton20Click()
{
    if (typedFieldsHoldValues({timesheetTab->from, timesheetTab->to}))
        ListTimesheetTab();
}

// Callers pass the buttons that need a row, such as edit and delete. The "Yeni" buttons are left
// out, so a first record can be added to an empty list.
void TPersonelF::enableRowButtons(const QList<QPushButton*>& buttons, bool hasRows)
{
    for (QPushButton* button : buttons)
        button->setEnabled(hasRows);
}

void TPersonelF::ListEntryExitTab()
{
    QList<PersonTabs::EntryExitRecord> records;
    // Keeps the range the rows were listed for. The date fields can be changed afterwards without
    // listing again, and dxButton8Click must name the range of the visible rows in its question
    // and audit text, not the newly typed one.
    m_entryExitRange = entryExitTab->range();
    if (!m_shownCardNo.isEmpty()) {
        runReported(
            m_context.messages,
            [&] { records = PersonTabs::entryExitRecords(m_context.dmod, m_shownCardNo, m_entryExitRange); },
            kCaption);
    }
    DBGrid2->setRows(records);
    enableRowButtons({dxButton5, dxButton6, dxButton8}, !records.isEmpty());
}

void TPersonelF::ListLeaveTab()
{
    QList<PersonTabs::Leave> rows;
    m_leaveRange = leaveTab->range();
    if (!m_shownCardNo.isEmpty()) {
        runReported(
            m_context.messages,
            [&] { rows = PersonTabs::leaves(m_context.dmod, m_shownCardNo, m_leaveRange); }, kCaption);
    }
    DBGrid3->setRows(rows);
    enableRowButtons({dxButton12, dxButton10, dxButton11}, !rows.isEmpty());
}

// The extra items are looked up by the person's value and not by his card number, so this loader
// takes the current list row where the others use m_shownCardNo.
void TPersonelF::ListExtraTab()
{
    QList<PersonTabs::ExtraItem> items;
    m_extraRange = extraTab->range();
    if (const PersonnelList::Person* person = currentPerson()) {
        runReported(
            m_context.messages,
            [&] { items = PersonTabs::extraItems(m_context.dmod, person->value, m_extraRange); }, kCaption);
    }
    DBGrid4->setRows(items);
    enableRowButtons({dxButton16, dxButton17, dxButton18}, !items.isEmpty());
}

// Builds the columns anew on each call: the date, one for each payroll field, one for each absence
// title, then the SSK days. The fields come from the database together with the rows, so headings
// and values of one load belong together.
void TPersonelF::ListTimesheetTab()
{
    PersonTabs::Timesheet sheet;
    runReported(
        m_context.messages,
        [&] {
            // Without a person the fields are still read, so the grid keeps its headings over an
            // empty list of days.
            sheet = m_shownCardNo.isEmpty()
                        ? PersonTabs::Timesheet{PersonTabs::timesheetFields(m_context.dmod), {}}
                        : PersonTabs::timesheet(m_context.dmod, m_shownCardNo, timesheetTab->range());
        },
        kCaption);
    using Day = PersonTabs::TimesheetDay;
    QList<RowGrid<Day>::Column> columns{{QStringLiteral("Tarih"), [](const Day& d) { return date(d.date); }}};
    // The index is captured by value because the function is kept in the column and runs long
    // after the loop has ended. value(i) gives an empty text where a day has nothing at that
    // index.
    for (int i = 0; i < sheet.fields.size(); ++i)
        columns.append({sheet.fields[i].shortName, [i](const Day& d) { return d.fieldTimes.value(i); }});
    const QStringList& titles = PersonTabs::absenceTitles();
    for (int i = 0; i < titles.size(); ++i)
        columns.append({titles[i], [i](const Day& d) { return d.absenceTimes.value(i); }});
    columns.append({QStringLiteral("SSK"), [](const Day& d) { return d.sskDays; }});
    DBGrid5->setColumns(columns);
    // The cast holds because makeTabs installs a TimesheetColumns on this grid; another delegate
    // there would make it undefined behaviour. The fields and titles fill columns 1 to their sum,
    // so the sum itself is the index of the last lime column: 5 fields and 4 titles give 9, and
    // SSK follows at 10.
    static_cast<TimesheetColumns*>(DBGrid5->itemDelegate())
        ->setLimeColumns(int(sheet.fields.size() + titles.size()));
    DBGrid5->setRows(sheet.days);
    DBGrid5->setColumnWidth(0, 90);
    // Starts at 1 so that the wider date column set above is kept.
    for (int c = 1; c < columns.size(); ++c)
        DBGrid5->setColumnWidth(c, 52);
}

// Shows the payroll lines, the wage totals and the net amount of the chosen period. With no period
// chosen an empty one is passed to the view, and without a person emptyView supplies what is
// shown. The view starts out blank, so figures of the previous person are overwritten in either
// case.
void TPersonelF::ShowPaymentsTab()
{
    PaymentsView::View view;
    runReported(
        m_context.messages,
        [&] {
            const std::optional<qint64> code = paymentsTab->chosenPeriod();
            const std::optional<PersonPeriods::Period> period =
                code ? PersonPeriods::withCode(m_periods, *code) : std::nullopt;
            view = m_shownCardNo.isEmpty() ? PaymentsView::emptyView(m_context.dmod)
                                           : PaymentsView::view(m_context.dmod, m_shownCardNo, period);
        },
        kCaption);
    // A smaller count drops the surplus rows of the previous view together with their items.
    StringGrid1->setRowCount(int(view.lines.size()));
    for (int r = 0; r < view.lines.size(); ++r) {
        const PaymentsView::Line& line = view.lines[r];
        const QStringList texts{line.caption, line.days, line.time, line.wage};
        for (int c = 0; c < texts.size(); ++c) {
            // The table takes ownership in setItem and deletes the item that was in the cell
            // before, so refilling the grid does not leak.
            auto* item = new QTableWidgetItem(texts[c]);
            // Columns 2 and 3, the time and the wage, are aligned to the right; the caption and
            // the days keep the default alignment.
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            StringGrid1->setItem(r, c, item);
        }
    }
    const PaymentsView::Totals& t = view.totals;
    // The order must follow the creation of the boxes in makePaymentsContent, row by row and from
    // left to right. Index 0 to 2 fill the first row, 3 is "Ek Kesinti", 11 and 12 are the two
    // boxes of "Mesai Hakedişi", and 14 is "Kalan Mesai".
    const QStringList totals{
        t.normalTime, t.normalDays,   t.normalWage,   t.extraDeductions, t.extraEarnings,
        t.travel,     t.meal,         t.carriedOver,  t.earned,          t.paid,
        t.remaining,  t.overtimeTime, t.overtimeWage, t.overtimePaid,    t.overtimeRemaining};
    // value(i) returns an empty text for an index past the end, so a box without a total is
    // blanked and the access stays in bounds.
    for (int i = 0; i < wageFields.size(); ++i)
        wageFields[i]->setText(totals.value(i));
    OdenecekTutar->setText(view.netAmount);
}

// The order is applied by PersonnelList::load, so changing it means loading the list again; the
// rows in memory are not sorted here.
void TPersonelF::RadioButton1Click()
{
    RefreshPersonnelList();
}

// Runs on Enter. Index 1 searches by surname and index 2 by card number; index 0, and -1 while
// nothing is chosen, keep the default field of Search. The text is passed on as typed, even when
// it is empty.
void TPersonelF::isimKeyPress()
{
    PersonnelList::Search search;
    search.text = isim->text();
    if (cAramaAlani->currentIndex() == 1)
        search.field = PersonnelList::SearchField::Surname;
    else if (cAramaAlani->currentIndex() == 2)
        search.field = PersonnelList::SearchField::CardNo;
    RefreshPersonnelList(search);
}

// The filter window gets the current filter and its result replaces it, so the choice holds for
// later reloads. The list is loaded again whatever the window returned.
void TPersonelF::DBGrid1DblClick()
{
    m_listFilter = choosePersonnelFilter(m_context, m_listFilter, this);
    RefreshPersonnelList();
}

// Opens the card window for a new or the current person, with the card numbers in the order of the
// list and the position of the current one. Afterwards the whole list is reloaded, as a save can
// change names, order and counters, and the row of the last saved card is chosen if it is in the
// list.
void TPersonelF::openCard(bool newCard)
{
    CardListPosition list;
    for (const PersonnelList::Person& p : m_persons)
        list.cardNos << p.cardNo;
    // A position in cardNos, valid because the grid's source rows follow m_persons.
    list.current = DBGrid1->currentSourceRow();
    QString saved;
    {
        TPerEkDuzF card(m_context, newCard, list, this);
        card.exec();
        // Must be read inside the block: the window is destroyed at its end, before the list is
        // reloaded.
        saved = card.LastSavedCardNo();
    }
    RefreshPersonnelList();
    goToCard(saved);
}

void TPersonelF::dxButton1Click()
{
    // The right is checked before anything else is evaluated, and without it the card does not
    // open. The other handlers that change records from a tab start in the same way with their own
    // right names.
    if (m_context.session.CheckUserRight(QStringLiteral("PERBILGI")))
        openCard(true);
}

void TPersonelF::dxButton2Click()
{
    if (m_context.session.CheckUserRight(QStringLiteral("PERBILGI")) && currentPerson())
        openCard(false);
}

// Deletes the current person after a question. The audit entry is written only if runReported
// returns true, so a failed deletion leaves no record of one. The list is reloaded in both cases
// and shows what is really stored.
void TPersonelF::dxButton3Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("PERBILGI")))
        return;
    const PersonnelList::Person* person = currentPerson();
    if (!person ||
        !m_context.messages.askYesNo(
            kQuestionCaption, QStringLiteral("Seçili olan personelin kimlik bilgileri ile birlikte tüm "
                                             "bilgileri silinecek.\nBu işlemin geri dönüşümü yoktur. "
                                             "Yinede devam etmek istiyormusunuz ?")))
        return;
    // A copy, so that the deletion and the audit text that follows it do not depend on a row owned
    // by the grid.
    const PersonnelList::Person deleted = *person;
    if (runReported(
            m_context.messages, [&] { PersonnelCards::deletePerson(m_context.dmod, deleted.cardNo); },
            kCaption))
        WriteAuditLog(m_context, akPersonnelCard,
                      PersonnelCards::deletedPersonAuditText(deleted.cardNo, deleted.name, deleted.surname));
    RefreshPersonnelList();
}

// The window is limited to the person shown. The tab is listed again after it closes, whether or
// not something was saved, because the result of exec is not looked at.
void TPersonelF::dxButton7Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("GIRCIK")) || m_shownCardNo.isEmpty())
        return;
    {
        Tgceklef window(m_context, this);
        window.chooseOnly({m_shownCardNo, m_firstName, m_surname});
        window.exec();
    }
    ListEntryExitTab();
}

void TPersonelF::dxButton5Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("GIRCIK")))
        return;
    const PersonTabs::EntryExitRecord* record = DBGrid2->currentRow();
    if (!record)
        return;
    // Remembered before the window opens, since the reload afterwards replaces the rows and with
    // them the current one.
    const int position = DBGrid2->currentSourceRow();
    // Filled by position, so the order must match the members of EditedPair: kinds, card number,
    // minutes, sequence, dates, with the entry before the exit in each pair. Swapping two values
    // of the same type would still compile.
    const ManualEntry::EditedPair pair{record->entryKind,   record->exitKind,   record->cardNo,
                                       record->entryMinute, record->exitMinute, record->sequence,
                                       record->entryDate,   record->exitDate};
    {
        Tgcduzeltf window(
            m_context,
            ManualEntry::correctionStart(pair, m_firstName, m_surname, record->entryTime, record->exitTime),
            this);
        window.exec();
    }
    ListEntryExitTab();
    // Goes back to the same place in the list, not necessarily to the same record. The limit
    // covers a shorter list: with position 4 and 4 rows left, row 3 is chosen. An empty list gives
    // -1.
    DBGrid2->setCurrentSourceRow(std::min(position, DBGrid2->rowCount() - 1));
}

void TPersonelF::dxButton6Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("GIRCIK")))
        return;
    const PersonTabs::EntryExitRecord* current = DBGrid2->currentRow();
    if (!current || !m_context.messages.askYesNo(kQuestionCaption,
                                                 PersonTabs::entryExitDeleteQuestion(m_firstName, m_surname)))
        return;
    // Copied because both the deletion and the audit text need the record, and the reload at the
    // end replaces the grid's rows.
    const PersonTabs::EntryExitRecord record = *current;
    if (runReported(
            m_context.messages, [&] { PersonTabs::deleteEntryExitRecord(m_context.dmod, record); }, kCaption))
        WriteAuditLog(m_context, akAttendance, PersonTabs::entryExitDeleteAuditText(record));
    ListEntryExitTab();
}

// Deletes the rows that are listed and does not query the range again, so records that came into
// the range after the listing are left alone. The question and the audit text name
// m_entryExitRange, the range of that listing.
void TPersonelF::dxButton8Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("GIRCIK")))
        return;
    const QList<PersonTabs::EntryExitRecord> records = DBGrid2->rows();
    if (records.isEmpty() ||
        !m_context.messages.askYesNo(
            kQuestionCaption, PersonTabs::entryExitsDeleteQuestion(m_firstName, m_surname, m_entryExitRange)))
        return;
    if (runReported(
            m_context.messages, [&] { PersonTabs::deleteEntryExitRecords(m_context.dmod, records); },
            kCaption))
        WriteAuditLog(m_context, akAttendance, PersonTabs::entryExitsDeleteAuditText(m_entryExitRange));
    ListEntryExitTab();
}

void TPersonelF::dxButton9Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("IZIN")) || m_shownCardNo.isEmpty())
        return;
    {
        TIzinEkleF window(m_context, this);
        window.chooseOnly({m_shownCardNo, m_firstName, m_surname});
        window.exec();
    }
    ListLeaveTab();
}

void TPersonelF::dxButton12Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("IZIN")))
        return;
    const PersonTabs::Leave* leave = DBGrid3->currentRow();
    if (!leave)
        return;
    {
        // The leave is identified by the card number of the person shown and the leave's sequence;
        // the window gets these and not the values in the grid.
        TIzinDuzeltF window(m_context, {m_shownCardNo, m_firstName, m_surname}, leave->sequence, this);
        window.exec();
    }
    ListLeaveTab();
}

void TPersonelF::dxButton10Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("IZIN")))
        return;
    const PersonTabs::Leave* leave = DBGrid3->currentRow();
    if (!leave ||
        !m_context.messages.askYesNo(kQuestionCaption,
                                     QStringLiteral("Seçili olan izni silmek istediğinizden emin misiniz ?")))
        return;
    // Taken out of the row first; deleteLeaves expects a list, so a single leave goes in as a list
    // of one. The same function serves dxButton11Click with all listed leaves.
    const qint64 sequence = leave->sequence;
    runReported(
        m_context.messages, [&] { PersonTabs::deleteLeaves(m_context.dmod, m_shownCardNo, {sequence}); },
        kCaption);
    ListLeaveTab();
}

void TPersonelF::dxButton11Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("IZIN")))
        return;
    // Collects what the grid shows, so the deletion covers the visible leaves and not the whole
    // history of the person. An empty list ends the handler before the question is asked.
    QList<qint64> sequences;
    for (const PersonTabs::Leave& leave : DBGrid3->rows())
        sequences << leave.sequence;
    if (sequences.isEmpty() ||
        !m_context.messages.askYesNo(
            kQuestionCaption, QStringLiteral("Görünen tüm izinleri silmek istediğinizden emin misiniz ?")))
        return;
    runReported(
        m_context.messages, [&] { PersonTabs::deleteLeaves(m_context.dmod, m_shownCardNo, sequences); },
        kCaption);
    ListLeaveTab();
}

// Opens the window for a new item when item is empty and for editing otherwise. The card is read
// here because the list rows do not supply the hire and leave dates used below. If the read yields
// no card, both dates are passed as empty texts and the window still opens.
void TPersonelF::openExtraItem(const std::optional<Installments::Stored>& item)
{
    std::optional<PersonnelCard> card;
    runReported(
        m_context.messages, [&] { card = PersonnelCards::read(m_context.dmod, m_shownCardNo); }, kCaption);
    // The leave date is optional on the card itself, so it is tested separately: a person who has
    // not left has a hire date and an empty leave date.
    const TAvansDuzeltF::Person person{m_shownCardNo, m_firstName, m_surname,
                                       card ? date(card->hireDate) : QString(),
                                       card && card->leaveDate ? date(*card->leaveDate) : QString()};
    {
        TAvansDuzeltF window(m_context, person, item, this);
        window.exec();
    }
    ListExtraTab();
}

void TPersonelF::dxButton15Click()
{
    if (m_context.session.CheckUserRight(QStringLiteral("EKKK")) && !m_shownCardNo.isEmpty())
        openExtraItem(std::nullopt);
}

void TPersonelF::dxButton16Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("EKKK")))
        return;
    // The row is turned into Stored by position: id, kind name, date, pay date, amount, note. The
    // two dates stand side by side and have the same type in the grid's row, so their order needs
    // care.
    if (const PersonTabs::ExtraItem* item = DBGrid4->currentRow())
        openExtraItem(Installments::Stored{item->id, item->kindName, item->date, item->payDate, item->amount,
                                           item->note});
}

void TPersonelF::dxButton21Click()
{
    if (m_shownCardNo.isEmpty())
        return;
    // The same lookup as in ShowPaymentsTab, so the payment is entered for the period whose
    // figures are on the screen. Without a chosen period the window gets none.
    const std::optional<qint64> code = paymentsTab->chosenPeriod();
    const std::optional<PersonPeriods::Period> period =
        code ? PersonPeriods::withCode(m_periods, *code) : std::nullopt;
    {
        TOdemeF window(m_context, {m_shownCardNo, m_firstName, m_surname},
                       period ? std::optional<Payments::Period>({period->start, period->end}) : std::nullopt,
                       this);
        window.exec();
    }
    // The totals shown, such as paid and remaining, depend on the payments, so they are worked out
    // again after the window closes.
    ShowPaymentsTab();
}

void TPersonelF::dxButton17Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("EKKK")))
        return;
    const PersonTabs::ExtraItem* item = DBGrid4->currentRow();
    if (!item ||
        !m_context.messages.askYesNo(
            kQuestionCaption,
            QStringLiteral("Seçili olan Ek Kazanç veya Kesintiyi silmek istediğinizden emin misiniz ?")))
        return;
    // Extra items are deleted by id alone, unlike leaves, which also need the card number.
    const qint64 id = item->id;
    runReported(
        m_context.messages, [&] { PersonTabs::deleteExtraItems(m_context.dmod, {id}); }, kCaption);
    ListExtraTab();
}

void TPersonelF::dxButton18Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("EKKK")))
        return;
    // The ids come from the rows in the grid, so the deletion is limited to the items listed for
    // the range, although the question speaks of selected ones.
    QList<qint64> ids;
    for (const PersonTabs::ExtraItem& item : DBGrid4->rows())
        ids << item.id;
    if (ids.isEmpty() ||
        !m_context.messages.askYesNo(
            kQuestionCaption,
            QStringLiteral("Seçili olan tüm Ek Kazanç ve Kesintileri silmek istediğinizden emin misiniz ?")))
        return;
    runReported(
        m_context.messages, [&] { PersonTabs::deleteExtraItems(m_context.dmod, ids); }, kCaption);
    ListExtraTab();
}

// The common path of the personal reports: right, current person, rows, then the template of the
// kind. If runReported returns false, no report is opened, so a half-loaded one is not shown.
void TPersonelF::showReport(PersonalReports::Kind kind, const PersonPeriods::DateRange& range)
{
    if (!m_context.session.CheckUserRight(QStringLiteral("RAPOR")))
        return;
    const PersonnelList::Person* person = currentPerson();
    // Without a current person the report runs with an empty card number and the value 0; the
    // blank card needs no person.
    const PersonalReports::Person who{person ? person->cardNo : QString(), person ? person->value : 0};
    ResultSet master;
    ResultSet detail;
    ReportVariables variables;
    if (!runReported(
            m_context.messages,
            [&] {
                master = PersonalReports::rows(m_context.dmod, kind, who, range);
                // Only the payroll report has a second dataset, the field times of each day. For
                // the other kinds detail stays empty and a null pointer is passed in its place.
                if (kind == PersonalReports::Kind::Payroll)
                    detail = PersonalReports::payrollFieldRows(m_context.dmod, who.cardNo, range);
                variables = PersonalReports::variables(m_context.dmod, kind, who, range);
            },
            kCaption))
        return;
    // The datasets are locals whose addresses go to ::showReport, so they must stay alive until
    // that call returns. The leading :: is needed there to reach the global function and not this
    // member of the same name.
    const ReportDataset masterRows = reportDatasetOf(master);
    const ReportDataset detailRows = reportDatasetOf(detail);
    // The blank card gets a null pointer in place of an empty dataset, so the template is opened
    // without rows to print.
    const bool empty = kind == PersonalReports::Kind::BlankCard;
    ::showReport(this, m_context.messages, m_context.programRoot, PersonalReports::templateName(kind),
                 empty ? nullptr : &masterRows,
                 kind == PersonalReports::Kind::Payroll ? &detailRows : nullptr, variables,
                 m_context.session.isAdministrator());
}

void TPersonelF::AyrntlKiiselBordro2Click()
{
    // Takes the range from the date fields at this moment. Dates typed without pressing the list
    // button therefore apply to the report, although the grid still shows the earlier range. The
    // other three range reports do the same with their tabs.
    showReport(PersonalReports::Kind::Payroll, timesheetTab->range());
}

void TPersonelF::AyrntlKiiselBordroYazdrTm1Click()
{
    // The right check alone: the item prints nothing yet.
    m_context.session.CheckUserRight(QStringLiteral("RAPOR"));
}

void TPersonelF::PersonelBilgiFormu1Click()
{
    // Also the slot of the "Per. Bilg." button on the person's page. The card does not belong to a
    // range tab, so an empty range is passed.
    showReport(PersonalReports::Kind::Card, {});
}

void TPersonelF::PersonelBilgiFormuBo1Click()
{
    showReport(PersonalReports::Kind::BlankCard, {});
}

void TPersonelF::GirikRaporu1Click()
{
    showReport(PersonalReports::Kind::EntryExit, entryExitTab->range());
}

void TPersonelF::zinBilgiFormu1Click()
{
    showReport(PersonalReports::Kind::Leave, leaveTab->range());
}

void TPersonelF::KazanveKesintiRaporu1Click()
{
    showReport(PersonalReports::Kind::Extras, extraTab->range());
}

// Opens the plan window even when no person is current; it then receives an empty PlanPerson.
void TPersonelF::SreliPersonelPlan1Click()
{
    const PersonnelList::Person* person = currentPerson();
    openPersonalPlan(m_context,
                     person ? PlanPerson{person->cardNo, person->name, person->surname} : PlanPerson{}, this);
}

/*
 * Builds the personnel list window and keeps its grid in step with the filter controls. The
 * controls' signals end in requery(), which collects a fresh Filter from the widgets, has
 * PersonnelListQuery read the rows and hands them to showRows(). That method stores them in
 * m_rows, the one copy that the grid, the count in the status bar and the report share. A month of
 * hiring or leaving is not remembered: it applies only to the read that its "Göster" button
 * starts. Whenever a read cannot be made or fails, the list is emptied, so no rows of an earlier
 * filter stay on screen.
 */
#include "payroll/reports/personnel_list_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/report/report_dataset_from_query.h"
#include "core/report/report_variables.h"
#include "core/report/show_report.h"
#include "core/ui/row_grid.h"
#include "core/ui/window_parts.h"
#include "payroll/reports/personnel_list_columns.h"
#include "payroll/reports/report_select_window.h"
#include "payroll/reports/settings_window_parts.h"
#include "personnel/filters/card_range.h"
#include "personnel/filters/report_filter_panel.h"

namespace {

// Doubles as list entry and as the mark that chosen() compares with, so lists that chosen() reads
// must offer this very text.
const QString kAll = QStringLiteral("Tümü");
const QString kFirstYear = QStringLiteral("1990");

// The chosen entry; empty for none or "Tümü".
QString chosen(const QComboBox* list)
{
    return list->currentIndex() < 0 || list->currentText() == kAll ? QString() : list->currentText();
}

// The position counts: the index plus 1 is taken as the month number, so "Ocak" at 0 is month 1
// and the blank at 12 becomes 13.
QStringList monthNames()
{
    QStringList names;
    for (const char* name : {"Ocak", "Şubat", "Mart", "Nisan", "Mayıs", "Haziran", "Temmuz", "Ağustos",
                             "Eylül", "Ekim", "Kasım", "Aralık"})
        names << QString::fromUtf8(name);
    names << QString(); // no month: "Göster" with it refuses
    return names;
}

QStringList years(int last)
{
    QStringList out;
    // Both ends are included; a last year before 1990 gives an empty list.
    for (int year = kFirstYear.toInt(); year <= last; ++year)
        out << QString::number(year);
    return out;
}

} // namespace

// Controls are created first, then connected, and FormCreate() runs last, because it reads the
// filter widgets and fills the grid and the status label.
TPerListF::TPerListF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Personel Listesi"));

    // Page "Seçenekeler".
    auto* options = new QWidget(this);
    auto* optionsLayout = new QHBoxLayout(options);
    auto* fields = new QFormLayout;
    auto edit = [&](int length) {
        auto* e = new QLineEdit(options);
        e->setMaxLength(length);
        return e;
    };
    Kartno = edit(10);
    SicilNo = edit(10);
    Ad = edit(15);
    Soyad = edit(20);
    QStringList ages{kAll};
    // The chosen number is used as a minimum age, so 25 lists persons of about 25 and older.
    for (int age = 10; age <= 25; ++age)
        ages << QString::number(age);
    Yas = makeChoiceList(ages, options);
    Cinsiyet = makeChoiceList({kAll, QStringLiteral("Erkek"), QStringLiteral("Bayan")}, options);
    // Here and in the lists for education, blood group, marital status and language, the entry's
    // own text is bound in the query. Rewording an entry changes the value searched for, and it
    // must equal what the register stores.
    Asdurum = makeChoiceList(
        {kAll, QStringLiteral("Yaptı"), QStringLiteral("Tecilli"), QStringLiteral("Muaf")}, options);
    // Read by position in requery(), not by text: 1 is holders, 2 is non-holders.
    Ehliyet = makeChoiceList({kAll, QStringLiteral("Olanlar"), QStringLiteral("Olmayanlar")}, options);
    Egtdurum = makeChoiceList({kAll, QStringLiteral("İlkÖğretim"), QStringLiteral("Lise"),
                               QStringLiteral("Önlisans"), QStringLiteral("Lisans"),
                               QStringLiteral("Y. Lisans"), QStringLiteral("Okuyor"), QStringLiteral("Yok")},
                              options);
    KGB = makeChoiceList({kAll, QStringLiteral("0 Rh(+)"), QStringLiteral("0 Rh(-)"),
                          QStringLiteral("A Rh(+)"), QStringLiteral("A Rh(-)"), QStringLiteral("B Rh(+)"),
                          QStringLiteral("B Rh(-)"), QStringLiteral("AB Rh(+)"), QStringLiteral("AB Rh(-)")},
                         options);
    Medhal = makeChoiceList({kAll, QStringLiteral("Evli"), QStringLiteral("Bekar"), QStringLiteral("Dul")},
                            options);
    Ydil = makeChoiceList({kAll, QStringLiteral("İngilizce"), QStringLiteral("Almanca"),
                           QStringLiteral("Fransızca"), QStringLiteral("Diğer"), QStringLiteral("Yok")},
                          options);
    fields->addRow(QStringLiteral("Kart No"), Kartno);
    fields->addRow(QStringLiteral("Sicil No"), SicilNo);
    fields->addRow(QStringLiteral("Adı"), Ad);
    fields->addRow(QStringLiteral("Soyadı"), Soyad);
    fields->addRow(QStringLiteral("Yaş"), Yas);
    fields->addRow(QStringLiteral("Cinsiyet"), Cinsiyet);
    auto* lists = new QFormLayout;
    lists->addRow(QStringLiteral("Askerlik"), Asdurum);
    lists->addRow(QStringLiteral("Ehliyet"), Ehliyet);
    lists->addRow(QStringLiteral("Eğitim Durumu"), Egtdurum);
    lists->addRow(QStringLiteral("Kan Grubu"), KGB);
    lists->addRow(QStringLiteral("Medeni Hali"), Medhal);
    lists->addRow(QStringLiteral("Yabancı Dil"), Ydil);

    const RadioGroup order =
        makeRadioGroup(QStringLiteral("Sıralama Şekli"),
                       {QStringLiteral("Kart No"), QStringLiteral("Adı - Soyadı"),
                        QStringLiteral("İşe Giriş Tarihi"), QStringLiteral("Sicil Numarası")},
                       options, true);
    // The buttons follow the caption order, and the member numbers skip 3: the third button is
    // RadioButton4, the hiring date.
    RadioButton1 = order.buttons[0];
    RadioButton2 = order.buttons[1];
    RadioButton4 = order.buttons[2];
    RadioButton5 = order.buttons[3];

    const QStringList yearList = years(QDate::currentDate().year());
    // The pointers are taken by reference, so each call fills four members of the window. They
    // must be set before the connects further down use them.
    auto monthBox = [&](const QString& title, QComboBox*& month, QComboBox*& year, QPushButton*& show,
                        QPushButton*& all) {
        auto* box = new QGroupBox(title, options);
        auto* boxLayout = new QGridLayout(box);
        month = makeChoiceList(monthNames(), box);
        year = makeChoiceList(yearList, box);
        show = makeButton(QStringLiteral("Göster"), box);
        all = makeButton(QStringLiteral("Tümü"), box);
        boxLayout->addWidget(month, 0, 0);
        boxLayout->addWidget(year, 0, 1);
        boxLayout->addWidget(show, 1, 0);
        boxLayout->addWidget(all, 1, 1);
        return box;
    };
    auto* hiring = monthBox(QStringLiteral("İşe Giriş Tarihi"), GirAy, GirYil, dxButton4, bsSkinButton1);
    auto* leaving = monthBox(QStringLiteral("İşten Ayrılış Tarihi"), CikAy, CikYil, dxButton5, bsSkinButton2);
    auto* right = new QVBoxLayout;
    right->addWidget(order.box);
    right->addWidget(hiring);
    right->addWidget(leaving);
    optionsLayout->addLayout(fields);
    optionsLayout->addLayout(lists);
    optionsLayout->addLayout(right);

    // Page "Filitreler".
    auto* filters = new QWidget(this);
    auto* filtersLayout = new QVBoxLayout(filters);
    filter = new ReportFilterPanel(
        context, {.codeMode = LookupCodeMode::ListRow, .cardFilter = CardFilter::None}, filters);
    // The order must match the groupings array in requery(), which turns the chosen index into a
    // Grouping.
    cGrupla = makeChoiceList({QStringLiteral("Hiçbiri"), QStringLiteral("Bölüme Göre Grupla"),
                              QStringLiteral("Gruba Göre Grupla"), QStringLiteral("Servise Göre Grupla"),
                              QStringLiteral("Göreve Göre Grupla"), QStringLiteral("Duruma Göre Grupla"),
                              QStringLiteral("Firmaya Göre Grupla")},
                             filters);
    auto* grouping = new QFormLayout;
    grouping->addRow(QStringLiteral("Gruplama"), cGrupla);
    filtersLayout->addWidget(filter);
    filtersLayout->addLayout(grouping);
    filtersLayout->addStretch(1);

    auto* pages = new QTabWidget(this);
    pages->addTab(options, QStringLiteral("Seçenekeler"));
    pages->addTab(filters, QStringLiteral("Filitreler"));

    DBGrid1 = new RowGrid<QVariantList>(this);
    dxButton1 = makeButton(QStringLiteral("Rapor"), this);
    auto* status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    StatusBar1 = new QLabel(status);
    status->addWidget(StatusBar1, 1);
    status->addPermanentWidget(dxButton1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(status);
    resize(1180, 700);

    // textChanged fires with every keystroke, so each typed character reads the register again.
    for (QLineEdit* e : {Kartno, SicilNo, Ad, Soyad})
        connect(e, &QLineEdit::textChanged, this, &TPerListF::KartnoChange);
    // activated reports only a choice made by the user, also when the same entry is picked again;
    // setting an index from code starts no read.
    for (QComboBox* list : {Yas, Cinsiyet, Asdurum, Ehliyet, Egtdurum, KGB, Medhal, Ydil})
        connect(list, &QComboBox::activated, this, &TPerListF::KartnoChange);
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton4, RadioButton5})
        connect(button, &QRadioButton::clicked, this, &TPerListF::KartnoChange);
    // The panel's lookups share the same path as the controls above, and a change there also drops
    // a month that was shown.
    connect(filter, &ReportFilterPanel::lookupChanged, this, &TPerListF::grupClick);
    connect(dxButton4, &QPushButton::clicked, this, &TPerListF::dxButton4Click);
    connect(dxButton5, &QPushButton::clicked, this, &TPerListF::dxButton5Click);
    connect(bsSkinButton1, &QPushButton::clicked, this, &TPerListF::bsSkinButton1Click);
    connect(bsSkinButton2, &QPushButton::clicked, this, &TPerListF::bsSkinButton2Click);
    connect(dxButton1, &QPushButton::clicked, this, &TPerListF::dxButton1Click);

    FormCreate();
}

// The lookups and m_visible must be ready before the first requery(): it asks the panel for its
// condition, and showRows() applies the column flags.
void TPerListF::FormCreate()
{
    filter->LoadFilterLookups();
    m_visible = PersonnelListColumns::visibility(m_context.programRoot);
    requery(std::nullopt);
    const QDate today = QDate::currentDate();
    // The month and year lists have no connection of their own, so presetting them leaves the full
    // list on screen until "Göster" is clicked.
    for (QComboBox* month : {GirAy, CikAy})
        month->setCurrentIndex(today.month() - 1);
    for (QComboBox* year : {GirYil, CikYil})
        year->setCurrentIndex(year->findText(QString::number(today.year())));
}

// Passing no month means that any change to these controls after "Göster" returns to all months,
// with the other filters still in force.
void TPerListF::KartnoChange()
{
    requery(std::nullopt);
}

void TPerListF::grupClick()
{
    requery(std::nullopt);
}

// The month is added to the other filters, and it replaces a month of leaving shown before, since
// a Filter holds a single month.
void TPerListF::dxButton4Click()
{
    showMonth(PersonnelListQuery::Month::Kind::Hiring, GirAy, GirYil);
}

void TPerListF::dxButton5Click()
{
    showMonth(PersonnelListQuery::Month::Kind::Leaving, CikAy, CikYil);
}

// Does the same as the leaving "Tümü": with one month at most in force, either button clears it.
// The other filters stay.
void TPerListF::bsSkinButton1Click()
{
    requery(std::nullopt);
}

void TPerListF::bsSkinButton2Click()
{
    requery(std::nullopt);
}

void TPerListF::dxButton1Click()
{
    // The right is asked before the chooser opens, so a user without it sees neither chooser nor
    // report.
    if (!m_context.session.CheckUserRight(QStringLiteral("RAPOR")))
        return;
    {
        // The inner block destroys the chooser before the report opens. The result of exec() is
        // not consulted; the report uses m_reportTemplate as it stands afterwards.
        TfrmReportSelect chooser(m_reportTemplate, this);
        chooser.exec();
    }
    // Made from the rows on screen without reading again, so the report has the same persons in
    // the same order. It carries the whole result, including fields whose grid columns are hidden.
    // The dataset is local, so the pointer given to showReport() is valid only until this method
    // ends.
    const ReportDataset data = reportDatasetOf(m_rows);
    showReport(this, m_context.messages, m_context.programRoot, m_reportTemplate, &data, nullptr, {},
               m_context.session.isAdministrator());
}

void TPerListF::showMonth(PersonnelListQuery::Month::Kind kind, const QComboBox* monthList,
                          const QComboBox* yearList)
{
    // "Şubat" and "2024" become index 1 plus 1 and 2024, that is February 2024. No chosen month
    // gives index -1, hence month 0, which is refused like the blank entry's 13.
    const std::optional<PersonnelListQuery::Month> month =
        PersonnelListQuery::month(kind, yearList->currentText().toInt(), monthList->currentIndex() + 1);
    if (!month) {
        m_context.messages.error(windowTitle(), QStringLiteral("Geçersiz tarih"));
        // The list is emptied along with the message, so the previous rows cannot pass for the
        // result of the refused month.
        showRows({});
        return;
    }
    requery(month);
}

// Starts from a default Filter each time, so a control set back to "Tümü" or emptied leaves
// nothing behind from the last read.
void TPerListF::requery(const std::optional<PersonnelListQuery::Month>& month)
{
    using namespace PersonnelListQuery;
    Filter f;
    // An empty card field means no card condition, whereas text that yields no number stops the
    // read. This check runs on every keystroke too, so a wrong character is reported as soon as it
    // is typed.
    if (!Kartno->text().isEmpty()) {
        f.cardNo = cardBoundValue(Kartno->text());
        if (!f.cardNo) {
            m_context.messages.error(kInvalidCardCaption, invalidCardMessage(kSingleCardLabel));
            showRows({});
            return;
        }
    }
    f.registryNo = SicilNo->text();
    f.name = Ad->text();
    f.surname = Soyad->text();
    // "Tümü" comes back from chosen() as empty text, which toInt() turns into 0, and age 0 adds no
    // condition.
    f.age = chosen(Yas).toInt();
    const QString sex = chosen(Cinsiyet);
    // Anything chosen other than "Erkek" counts as "K", which holds as long as the list offers
    // just two sexes; a third entry would need a case here.
    f.sex = sex.isEmpty()                   ? QString()
            : sex == QLatin1String("Erkek") ? QStringLiteral("E")
                                            : QStringLiteral("K");
    f.military = chosen(Asdurum);
    f.licence = Ehliyet->currentIndex() == 1   ? Licence::Holders
                : Ehliyet->currentIndex() == 2 ? Licence::NonHolders
                                               : Licence::All;
    f.education = chosen(Egtdurum);
    f.bloodGroup = chosen(KGB);
    f.maritalStatus = chosen(Medhal);
    f.language = chosen(Ydil);
    f.month = month;
    // The card number is the fallback, so RadioButton1 need not be asked.
    f.order = RadioButton2->isChecked()   ? Order::Name
              : RadioButton4->isChecked() ? Order::HiringDate
              : RadioButton5->isChecked() ? Order::RegistryNo
                                          : Order::CardNo;
    constexpr Grouping groupings[] = {Grouping::None,    Grouping::Department, Grouping::Group,
                                      Grouping::Service, Grouping::Position,   Grouping::Status,
                                      Grouping::Company};
    const int grouping = cGrupla->currentIndex();
    // Index 3, "Servise Göre Grupla", gives Grouping::Service. The range check covers -1 for no
    // selection and an entry added to the list without a partner in the array.
    f.grouping = grouping >= 0 && grouping < int(std::size(groupings)) ? groupings[grouping] : Grouping::None;
    // "k" must be the alias that PersonnelListQuery gives KIMLIK, because this condition is put
    // into that statement. No value at all, unlike an empty condition, means the panel could not
    // form one, and the read is not tried.
    const std::optional<SqlCondition> units = filter->condition(QStringLiteral("k"));
    if (!units) {
        showRows({});
        return;
    }
    f.units = *units;
    ResultSet read;
    // The rows go to a local first and reach the window only after a successful read.
    if (!runReported(
            m_context.messages,
            [&] { read = PersonnelListQuery::rows(m_context.dmod, f, QDate::currentDate()); },
            windowTitle())) {
        showRows({});
        return;
    }
    showRows(std::move(read));
}

void TPerListF::showRows(ResultSet rows)
{
    m_rows = std::move(rows);
    // The grid's columns are set up once, from the first result that has any. If the first read
    // fails, the empty result has no columns and the setup waits for a later one.
    if (!m_columnsSet && m_rows.columnCount() > 0) {
        QList<RowGrid<QVariantList>::Column> columns;
        for (const PersonnelListColumns::Column& column : PersonnelListColumns::all()) {
            // The position found here is kept in the cell function for all later results. This
            // holds because the select list is the same for every filter; making it depend on a
            // choice would shift the cells.
            const int index = m_rows.column(column.field);
            const PersonnelListColumns::Kind kind = column.kind;
            columns.append(
                RowGrid<QVariantList>::Column{column.title, [index, kind](const QVariantList& row) {
                                                  // value() answers a null QVariant for a position
                                                  // outside the row, so such a cell is empty.
                                                  return PersonnelListColumns::text(row.value(index), kind);
                                              }});
        }
        DBGrid1->setColumns(columns);
        m_columnsSet = true;
    }
    DBGrid1->setRows(m_rows.rows());
    // Flag c fits grid column c because both were made by walking PersonnelListColumns::all().
    // Hiding acts on the grid alone; m_rows keeps every field.
    for (int c = 0; c < m_visible.size(); ++c)
        DBGrid1->setColumnHidden(c, !m_visible[c]);
    StatusBar1->setText(QStringLiteral(" Listelenen Personel Sayısı : ") +
                        QString::number(m_rows.rowCount()));
}

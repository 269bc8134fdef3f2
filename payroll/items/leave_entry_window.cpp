/*
 * Lets the user filter persons, gather some of them in a second list and write the same leave for
 * the whole selection. The filters feed RefreshPersonList, which fills DBGrid1; the move buttons
 * and double clicks change m_chosen, and showChosen draws the second grid from it. m_chosen is the
 * selection that counts, the grid merely its picture. On "Ekle" the form becomes a
 * LeaveEntry::Request, which is checked and then written in one transaction while the progress bar
 * counts the cards. The dialog closes after a successful write and otherwise stays open.
 */
#include "payroll/items/leave_entry_window.h"
#include "payroll/items/leave_refusal_view.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/ui/clock_field.h"
#include "core/ui/date_field.h"
#include "core/ui/duration_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/row_grid.h"
#include "core/ui/window_parts.h"
#include "masterdata/organisation/payroll_field.h"
#include "payroll/items/leave_entry.h"
#include "personnel/filters/org_unit_lookups.h"
#include "personnel/filters/org_units.h"

namespace {

const QString kCaption = QStringLiteral("Personel İzin Girişi");

} // namespace

// Builds the widgets with their defaults, lays them out, connects the signals and loads the data
// last. The order matters: the slots reach for widgets that must exist by then.
TIzinEkleF::TIzinEkleF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(kCaption);
    using Person = PersonChoice::Person;
    DBGrid1 = new RowGrid<Person>(this);
    DBGrid1->setColumns({{QStringLiteral("Kart No"), [](const Person& p) { return p.cardNo; }},
                         {QStringLiteral("Adı"), [](const Person& p) { return p.firstName; }},
                         {QStringLiteral("Soyadı"), [](const Person& p) { return p.surname; }}});
    auto* filter = new QGroupBox(QStringLiteral("Filitreleme"), this);
    grup = new NameLookup(filter);
    bolum = new NameLookup(filter);
    gorev = new NameLookup(filter);
    servis = new NameLookup(filter);
    durum = new NameLookup(filter);
    firma = new NameLookup(filter);
    auto* employment = new QGroupBox(QStringLiteral("Çalışma Bilgileri"), filter);
    employment->setLayout(new QHBoxLayout);
    auto* employmentButtons = new QButtonGroup(employment);
    RadioButton5 = radioIn(employment, employmentButtons, QStringLiteral("Tümü"));
    RadioButton6 = radioIn(employment, employmentButtons, QStringLiteral("Çalışanlar"));
    RadioButton7 = radioIn(employment, employmentButtons, QStringLiteral("Ayrılanlar"));
    RadioButton5->setChecked(true);
    auto* filters = new QGridLayout(filter);
    const QList<std::pair<QString, NameLookup*>> labelled{
        {QStringLiteral("Grubu"), grup},   {QStringLiteral("Bölümü"), bolum},
        {QStringLiteral("Görevi"), gorev}, {QStringLiteral("Servisi"), servis},
        {QStringLiteral("Durum"), durum},  {QStringLiteral("Firma"), firma}};
    // Three label and lookup pairs to a row, each pair two columns wide: index 4, "Durum", gets
    // row 1, its label in column 2 and its lookup in column 3.
    for (int i = 0; i < labelled.size(); ++i) {
        filters->addWidget(new QLabel(labelled[i].first, filter), i / 3, (i % 3) * 2);
        filters->addWidget(labelled[i].second, i / 3, (i % 3) * 2 + 1);
    }
    // The employment choice lies below the two rows of lookups and spans their six columns.
    filters->addWidget(employment, 2, 0, 1, 6);

    dxButton3 = makeButton(QStringLiteral(">"), this);
    dxButton4 = makeButton(QStringLiteral(">>"), this);
    dxButton5 = makeButton(QStringLiteral("<"), this);
    dxButton6 = makeButton(QStringLiteral("<<"), this);
    // Starts with one row, which showChosen keeps even when nobody is chosen.
    bsSkinStringGrid1 = new QTableWidget(1, 3, this);
    bsSkinStringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Kart No"), QStringLiteral("Adı"), QStringLiteral("Soyadı")});
    bsSkinStringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bsSkinStringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Gives both grids the same row height, so the lists line up side by side.
    bsSkinStringGrid1->verticalHeader()->setDefaultSectionSize(
        DBGrid1->verticalHeader()->defaultSectionSize());
    bsSkinStringGrid1->horizontalHeader()->setStretchLastSection(true);

    auto* pay = new QGroupBox(QStringLiteral("İzin Tipi"), this);
    pay->setLayout(new QHBoxLayout);
    auto* payButtons = new QButtonGroup(pay);
    RadioButton1 = radioIn(pay, payButtons, QStringLiteral("Ücretli"));
    RadioButton2 = radioIn(pay, payButtons, QStringLiteral("Ücretsiz"));
    RadioButton2->setChecked(true);
    auto* length = new QGroupBox(QStringLiteral("Süre"), this);
    length->setLayout(new QHBoxLayout);
    auto* lengthButtons = new QButtonGroup(length);
    RadioButton3 = radioIn(length, lengthButtons, QStringLiteral("Saatlik İzin"));
    RadioButton4 = radioIn(length, lengthButtons, QStringLiteral("Tam Günlük İzin"));
    RadioButton3->setChecked(true);

    DateTimePicker1 = new DateField(context.messages, this);
    DateTimePicker2 = new DateField(context.messages, this);
    MaskEdit1 = new ClockField(context.messages, this);
    MaskEdit2 = new ClockField(context.messages, this);
    MaskEdit3 = new DurationField(context.messages, 2, this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    ComboBox1->addItems(LeaveEntry::reasons());
    ComboBox1->lineEdit()->setMaxLength(15); // MAZERET
    ComboBox1->setEditText(QStringLiteral("Belirtin"));
    DBLookupComboBox1 = new NameLookup(this);
    dxButton1 = makeButton(QStringLiteral("Ekle"), this);
    Gauge1 = new QProgressBar(this);
    keepPlaceWhenHidden(Gauge1);
    Gauge1->hide();

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {dxButton3, dxButton4, dxButton5, dxButton6})
        moves->addWidget(b);
    moves->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(DBGrid1, 1);
    lists->addLayout(moves);
    lists->addWidget(bsSkinStringGrid1, 1);
    auto* fields = new QGridLayout;
    const QList<std::pair<QString, QWidget*>> rows{{QStringLiteral("Başlangıç Tarihi"), DateTimePicker1},
                                                   {QStringLiteral("Bitiş Tarihi"), DateTimePicker2},
                                                   {QStringLiteral("Başlangıç Saati"), MaskEdit1},
                                                   {QStringLiteral("Bitiş Saati"), MaskEdit2},
                                                   {QStringLiteral("Hakedilen Süre"), MaskEdit3},
                                                   {QStringLiteral("Mazaret"), ComboBox1},
                                                   {QStringLiteral("Ekleneceği Alan"), DBLookupComboBox1}};
    // Two pairs to a row: index 3, "Bitiş Saati", gets row 1 with its label in column 2 and its
    // field in column 3. The seventh entry stands alone in row 3.
    for (int i = 0; i < rows.size(); ++i) {
        fields->addWidget(new QLabel(rows[i].first, this), i / 2, (i % 2) * 2);
        fields->addWidget(rows[i].second, i / 2, (i % 2) * 2 + 1);
    }
    auto* options = new QVBoxLayout;
    options->addWidget(pay);
    options->addWidget(length);
    options->addWidget(dxButton1);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(fields, 1);
    bottom->addLayout(options);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filter);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);
    layout->addWidget(Gauge1);
    // Both grids show their three columns whole and many persons at once.
    resize(900, 680);

    // A changed choice reads the person list again at once. The event filter on the same lookups
    // adds the keys handled in eventFilter.
    for (NameLookup* lookup : lookups()) {
        connect(lookup, &QComboBox::currentIndexChanged, this, &TIzinEkleF::RefreshPersonList);
        lookup->installEventFilter(this);
    }
    // clicked instead of toggled: one choice by the user gives one refresh, whereas toggled would
    // fire for the button left and for the one entered, reading the list twice.
    for (QRadioButton* radio : {RadioButton5, RadioButton6, RadioButton7})
        connect(radio, &QRadioButton::clicked, this, &TIzinEkleF::RefreshPersonList);
    // toggled also follows a change made by code; the slot touches no data, so a second run costs
    // nothing.
    for (QRadioButton* radio : {RadioButton3, RadioButton4})
        connect(radio, &QRadioButton::toggled, this, &TIzinEkleF::bsSkinCheckRadioBox3Click);
    connect(dxButton3, &QPushButton::clicked, this, &TIzinEkleF::dxButton3Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TIzinEkleF::dxButton3Click);
    connect(dxButton4, &QPushButton::clicked, this, &TIzinEkleF::dxButton4Click);
    connect(dxButton5, &QPushButton::clicked, this, &TIzinEkleF::dxButton5Click);
    connect(bsSkinStringGrid1, &QAbstractItemView::doubleClicked, this, &TIzinEkleF::dxButton5Click);
    connect(dxButton6, &QPushButton::clicked, this, &TIzinEkleF::dxButton6Click);
    connect(dxButton1, &QPushButton::clicked, this, &TIzinEkleF::dxButton1Click);

    // FormCreate
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    // The lookups get their names before the first person list is read, as the list depends on
    // what they have chosen.
    LoadPersonLookups();
    RefreshPersonList();
    QStringList fieldNames;
    // If this read fails, the window still opens; the list of payroll fields is then incomplete or
    // empty.
    runReported(
        m_context.messages,
        [&] {
            for (const PayrollField& field : PayrollFields::list(m_context.dmod))
                fieldNames << field.name;
        },
        kCaption);
    DBLookupComboBox1->setNames(fieldNames);
    // RadioButton3 was checked before its signal was connected, so the first enabled state has to
    // be set by this direct call.
    bsSkinCheckRadioBox3Click();
    showChosen();
}

// The order is a contract with chosenOrgUnitNames and setOrgUnitNames, which work by position. It
// differs from the order on screen, where "Servisi" stands before "Durum"; swapping the two here
// would filter one unit by the name of the other.
QList<NameLookup*> TIzinEkleF::lookups() const
{
    // In the order of the organisation units.
    return {grup, bolum, gorev, durum, servis, firma};
}

// The organisation lookups clear with a Backspace, a blank or a full stop; Delete leaves them.
bool TIzinEkleF::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first, since the static_cast below is valid for key events only.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (auto* lookup = qobject_cast<NameLookup*>(watched)) {
            // Returning true ends the event here, so the full stop does not reach the lookup as
            // typed text.
            if (key->text() == QLatin1String(".")) {
                lookup->clearChoice();
                return true;
            }
            // Swallowed without an action, which keeps the choice. Backspace and a blank are not
            // handled here and go on to the lookup itself.
            if (key->key() == Qt::Key_Delete)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Fills the six organisation lookups with one load. After a failure the lists are passed on as
// they are, so the window stays usable without those filters.
void TIzinEkleF::LoadPersonLookups()
{
    OrgUnitLists lists;
    runReported(
        m_context.messages, [&] { lists = loadOrgUnitLists(m_context.dmod, OrgOrder::ByCode); }, kCaption);
    setOrgUnitNames(lookups(), lists);
}

// Reads the persons for the present filters into DBGrid1. The chosen persons are left alone, so a
// selection can be gathered under several filters one after the other.
void TIzinEkleF::RefreshPersonList()
{
    const std::array<QString, 6> names = chosenOrgUnitNames(lookups());
    // "Tümü" needs no test of its own: it is what remains when neither of the other two is
    // checked.
    const LeaveEntry::Employment employment = RadioButton6->isChecked()   ? LeaveEntry::Employment::Employed
                                              : RadioButton7->isChecked() ? LeaveEntry::Employment::Left
                                                                          : LeaveEntry::Employment::All;
    QList<PersonChoice::Person> persons;
    // After a failure the grid is emptied, as rows from the previous filter would pass for the
    // result of the new one.
    if (!runReported(
            m_context.messages, [&] { persons = LeaveEntry::persons(m_context.dmod, names, employment); },
            kCaption))
        persons.clear();
    DBGrid1->setRows(persons);
}

// Changes the selection first and draws it afterwards; code that touches m_chosen has to call
// showChosen as well, or the grid shows an old state.
void TIzinEkleF::AddChosenPerson(const PersonChoice::Person& person)
{
    m_chosen.add(person);
    showChosen();
}

void TIzinEkleF::RemoveChosenPerson()
{
    // The table row serves as the position in m_chosen, which works because showChosen draws the
    // persons in their order there. The value can be -1 without a current cell, or 0 on the empty
    // row.
    m_chosen.removeAt(bsSkinStringGrid1->currentRow());
    showChosen();
}

// Fixes the dialog to one person: the selection is replaced, then the ways to change it are
// closed.
void TIzinEkleF::chooseOnly(const PersonChoice::Person& person)
{
    m_chosen.clear();
    AddChosenPerson(person);
    // The parent of grup is the filter box; disabling it also disables the lookups and the
    // employment buttons inside. With the two grids disabled, their double clicks no longer move
    // persons either.
    for (QWidget* w : std::initializer_list<QWidget*>{dxButton3, dxButton4, dxButton5, dxButton6, DBGrid1,
                                                      bsSkinStringGrid1, grup->parentWidget()})
        w->setEnabled(false);
}

// Draws the second grid anew from m_chosen. The table owns its items, and setItem deletes the one
// it replaces, so repeated calls do not pile up items.
void TIzinEkleF::showChosen()
{
    // Row 1 stays, empty while nobody is chosen.
    const QList<PersonChoice::Person>& persons = m_chosen.persons();
    bsSkinStringGrid1->setRowCount(std::max(1, int(persons.size())));
    // Row 0 is blanked first: when the last person has been removed, the loop below does not run
    // and the old name would stay visible.
    for (int c = 0; c < 3; ++c)
        bsSkinStringGrid1->setItem(0, c, new QTableWidgetItem);
    for (int r = 0; r < persons.size(); ++r) {
        const QStringList texts{persons[r].cardNo, persons[r].firstName, persons[r].surname};
        for (int c = 0; c < texts.size(); ++c)
            bsSkinStringGrid1->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
}

void TIzinEkleF::dxButton3Click()
{
    // No person is current in an empty grid or before a row is picked; the click then does
    // nothing.
    if (const PersonChoice::Person* person = DBGrid1->currentRow())
        AddChosenPerson(*person);
}

// Adds to m_chosen directly and draws once at the end, where AddChosenPerson would draw the whole
// grid again for each person.
void TIzinEkleF::dxButton4Click()
{
    for (const PersonChoice::Person& person : DBGrid1->rows())
        m_chosen.add(person);
    showChosen();
}

void TIzinEkleF::dxButton5Click()
{
    RemoveChosenPerson();
}

void TIzinEkleF::dxButton6Click()
{
    m_chosen.clear();
    showChosen();
}

// Opens the fields that belong to the chosen length. The last day is closed for an hourly leave
// because LeaveEntry::days then takes the first day alone.
void TIzinEkleF::bsSkinCheckRadioBox3Click()
{
    const bool hourly = RadioButton3->isChecked();
    DateTimePicker2->setEnabled(!hourly);
    MaskEdit3->setEnabled(!hourly);
    MaskEdit1->setEnabled(hourly);
    MaskEdit2->setEnabled(hourly);
}

// Checks the right and the fields, builds the request and writes it. The early returns leave both
// the selection and the form as they were.
void TIzinEkleF::dxButton1Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("IZIN")))
        return;
    // Must precede the reading of the fields, which would otherwise take over input that has not
    // become a value.
    if (!typedFieldsHoldValues({DateTimePicker1, DateTimePicker2, MaskEdit1, MaskEdit2, MaskEdit3}))
        return;
    LeaveEntry::Request request;
    request.cards = m_chosen.cards();
    request.times.length =
        RadioButton3->isChecked() ? LeaveTimes::Length::Hourly : LeaveTimes::Length::WholeDay;
    request.times.startMinutes = MaskEdit1->minutes();
    request.times.endMinutes = MaskEdit2->minutes();
    request.times.durationMinutes = MaskEdit3->minutes();
    request.times.payrollFieldName = DBLookupComboBox1->name();
    request.firstDay = DateTimePicker1->date();
    // Passed for an hourly leave too, where LeaveEntry::days does not look at it.
    request.lastDay = DateTimePicker2->date();
    request.paid = RadioButton1->isChecked();
    request.reason = ComboBox1->currentText();
    // Checks the times and the payroll field once for the whole request, as they are the same for
    // every card and day.
    if (const std::optional<LeaveTimes::Refusal> refusal = LeaveTimes::check(request.times)) {
        showLeaveRefusal(m_context.messages, *refusal, {MaskEdit3, MaskEdit1, MaskEdit2, DBLookupComboBox1});
        return;
    }
    // Counts cards, not rows: 2 cards with 5 days each write 10 rows but move the bar 2 steps.
    Gauge1->setRange(0, int(request.cards.size()));
    Gauge1->setValue(0);
    Gauge1->show();
    const bool done = runReported(
        m_context.messages,
        [&] {
            LeaveEntry::InsertLeaveRows(m_context.dmod, request,
                                        [this] { Gauge1->setValue(Gauge1->value() + 1); });
        },
        kCaption);
    // Stands outside the action, so the bar goes away after a reported failure as well.
    Gauge1->hide();
    // After a failure the dialog stays open, and the same request can be tried again without
    // choosing the persons anew.
    if (done)
        accept();
}

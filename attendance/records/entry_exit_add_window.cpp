/*
 * Builds a dialog that adds an entry and an exit for several persons at a time. Six organisation
 * unit lookups filter the left grid, and the move buttons copy persons from it into m_chosen,
 * which the right grid only displays. The add button gathers dates, times, tolerances and the
 * chosen cards into a request, has ManualEntry check it and then lets ManualEntry write the
 * records. A caller can also fix the dialog to a single person with chooseOnly, after which only
 * the dates, times and tolerances are left to fill in.
 */
#include "attendance/records/entry_exit_add_window.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QVBoxLayout>

#include "attendance/records/manual_entry.h"
#include "attendance/records/manual_mark.h"
#include "core/audit/audit_log.h"
#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/ui/clock_field.h"
#include "core/ui/date_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/number_field.h"
#include "core/ui/row_grid.h"
#include "core/ui/window_parts.h"
#include "personnel/filters/org_unit_lookups.h"
#include "personnel/filters/org_units.h"

namespace {

const QString kCaption = QStringLiteral("Giriş Çıkış Ekleme");

} // namespace

Tgceklef::Tgceklef(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(kCaption);
    using Person = PersonChoice::Person;
    DBGrid1 = new RowGrid<Person>(this);
    DBGrid1->setColumns({{QStringLiteral("Kart No"), [](const Person& p) { return p.cardNo; }},
                         {QStringLiteral("Adı"), [](const Person& p) { return p.firstName; }},
                         {QStringLiteral("Soyadı"), [](const Person& p) { return p.surname; }}});
    grup = new NameLookup(this);
    bolum = new NameLookup(this);
    gorev = new NameLookup(this);
    servis = new NameLookup(this);
    durum = new NameLookup(this);
    firma = new NameLookup(this);
    dxButton3 = makeButton(QStringLiteral(">"), this);
    dxButton4 = makeButton(QStringLiteral(">>"), this);
    dxButton5 = makeButton(QStringLiteral("<"), this);
    dxButton6 = makeButton(QStringLiteral("<<"), this);
    bsSkinStringGrid1 = new QTableWidget(0, 3, this);
    bsSkinStringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Kart No"), QStringLiteral("Adı"), QStringLiteral("Soyadı")});
    // Without edit triggers a double click is free for its own handler, which takes the row out of
    // the chosen persons.
    bsSkinStringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bsSkinStringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    bsSkinStringGrid1->verticalHeader()->hide();
    bsSkinStringGrid1->verticalHeader()->setDefaultSectionSize(
        DBGrid1->verticalHeader()->defaultSectionSize());
    bsSkinStringGrid1->horizontalHeader()->setStretchLastSection(true);
    DateTimePicker1 = new DateField(context.messages, this);
    MaskEdit1 = new ClockField(context.messages, this);
    msgtolerans = new NumberField(2, this);
    DateTimePicker2 = new DateField(context.messages, this);
    MaskEdit2 = new ClockField(context.messages, this);
    msctolerans = new NumberField(2, this);
    dxButton1 = makeButton(QStringLiteral("Ekle"), this);
    Gauge1 = new QProgressBar(this);
    keepPlaceWhenHidden(Gauge1);
    Gauge1->hide();

    auto* filters = new QGridLayout;
    const QList<std::pair<QString, NameLookup*>> labelled{
        {QStringLiteral("Grubu"), grup},   {QStringLiteral("Bölümü"), bolum},
        {QStringLiteral("Görevi"), gorev}, {QStringLiteral("Servisi"), servis},
        {QStringLiteral("Durum"), durum},  {QStringLiteral("Firma"), firma}};
    // Three pairs of label and lookup stand in a row, each pair taking two columns: i = 4,
    // "Durum", gives row 1 with the label in column 2 and the lookup in column 3.
    for (int i = 0; i < labelled.size(); ++i) {
        filters->addWidget(new QLabel(labelled[i].first, this), i / 3, (i % 3) * 2);
        filters->addWidget(labelled[i].second, i / 3, (i % 3) * 2 + 1);
    }
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {dxButton3, dxButton4, dxButton5, dxButton6})
        moves->addWidget(b);
    moves->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(DBGrid1, 1);
    lists->addLayout(moves);
    lists->addWidget(bsSkinStringGrid1, 1);
    auto* times = new QGridLayout;
    times->addWidget(new QLabel(QStringLiteral("Giriş Tarihi"), this), 0, 0);
    times->addWidget(DateTimePicker1, 0, 1);
    times->addWidget(new QLabel(QStringLiteral("Giriş Saati"), this), 0, 2);
    times->addWidget(MaskEdit1, 0, 3);
    times->addWidget(new QLabel(QStringLiteral("Tolerans ±"), this), 0, 4);
    times->addWidget(msgtolerans, 0, 5);
    times->addWidget(new QLabel(QStringLiteral("Dakika"), this), 0, 6);
    times->addWidget(new QLabel(QStringLiteral("Çıkış Tarihi"), this), 1, 0);
    times->addWidget(DateTimePicker2, 1, 1);
    times->addWidget(new QLabel(QStringLiteral("Çıkış Saati"), this), 1, 2);
    times->addWidget(MaskEdit2, 1, 3);
    times->addWidget(new QLabel(QStringLiteral("Tolerans ±"), this), 1, 4);
    times->addWidget(msctolerans, 1, 5);
    times->addWidget(new QLabel(QStringLiteral("Dakika"), this), 1, 6);
    times->addWidget(dxButton1, 0, 7, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(lists, 1);
    layout->addLayout(times);
    layout->addWidget(Gauge1);
    // Both grids show their three columns whole and many persons at once.
    resize(860, 560);

    for (NameLookup* lookup : lookups()) {
        connect(lookup, &QComboBox::currentIndexChanged, this, &Tgceklef::RefreshPersonList);
        lookup->installEventFilter(this);
    }
    connect(dxButton3, &QPushButton::clicked, this, &Tgceklef::dxButton3Click);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &Tgceklef::dxButton3Click);
    connect(dxButton4, &QPushButton::clicked, this, &Tgceklef::dxButton4Click);
    connect(dxButton5, &QPushButton::clicked, this, &Tgceklef::dxButton5Click);
    connect(bsSkinStringGrid1, &QAbstractItemView::doubleClicked, this, &Tgceklef::dxButton5Click);
    connect(dxButton6, &QPushButton::clicked, this, &Tgceklef::dxButton6Click);
    connect(dxButton1, &QPushButton::clicked, this, &Tgceklef::dxButton1Click);

    // FormCreate
    m_mark = readManualMark(context.programRoot);
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    LoadPersonLookups();
    RefreshPersonList();
}

// setOrgUnitNames and chosenOrgUnitNames both receive the lookups by position, so this order must
// fit theirs. It differs from the order on screen, where "Servisi" stands before "Durum";
// following the screen here would filter by the wrong unit.
QList<NameLookup*> Tgceklef::lookups() const
{
    // In the order of the organisation units.
    return {grup, bolum, gorev, durum, servis, firma};
}

bool Tgceklef::eventFilter(QObject* watched, QEvent* event)
{
    // The text is compared rather than the key code, so a dot from the numeric keypad counts too.
    // Returning true keeps the key from the lookup, which would otherwise receive it as input
    // after being cleared.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String(".")) {
        if (auto* lookup = qobject_cast<NameLookup*>(watched)) {
            lookup->clearChoice();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tgceklef::LoadPersonLookups()
{
    OrgUnitLists lists;
    // The result is not tested: after a failure and its message, lists stays as constructed, the
    // lookups are set from it and the window can still open.
    runReported(
        m_context.messages, [&] { lists = loadOrgUnitLists(m_context.dmod, OrgOrder::ByName); }, kCaption);
    setOrgUnitNames(lookups(), lists);
}

void Tgceklef::RefreshPersonList()
{
    // A failed read empties the grid, so it does not go on showing persons of an earlier filter.
    // The chosen persons are not touched, which lets them be collected over several filter
    // settings.
    const std::array<QString, 6> names = chosenOrgUnitNames(lookups());
    QList<PersonChoice::Person> persons;
    if (!runReported(
            m_context.messages, [&] { persons = PersonChoice::personsOfUnits(m_context.dmod, names); },
            kCaption))
        persons.clear();
    DBGrid1->setRows(persons);
}

void Tgceklef::AddChosenPerson(const PersonChoice::Person& person)
{
    m_chosen.add(person);
    showChosen();
}

void Tgceklef::chooseOnly(const PersonChoice::Person& person)
{
    // The former choice is dropped first, so that this person's card is the only one in the
    // request. The widgets that could change the choice are then disabled, and nothing here
    // enables them again; dates, times, tolerances and dxButton1 stay usable.
    m_chosen.clear();
    AddChosenPerson(person);
    for (QWidget* w :
         std::initializer_list<QWidget*>{dxButton3, dxButton4, dxButton5, dxButton6, grup, bolum, servis,
                                         firma, gorev, durum, DBGrid1, bsSkinStringGrid1})
        w->setEnabled(false);
}

void Tgceklef::showChosen()
{
    // The grid is rebuilt from m_chosen after each change, so row r shows person r. dxButton5Click
    // removes by that index, and sorting the grid would break the match. setItem takes ownership
    // of the new item and deletes the one it replaces.
    const QList<PersonChoice::Person>& persons = m_chosen.persons();
    bsSkinStringGrid1->setRowCount(int(persons.size()));
    for (int r = 0; r < persons.size(); ++r) {
        const QStringList texts{persons[r].cardNo, persons[r].firstName, persons[r].surname};
        for (int c = 0; c < texts.size(); ++c)
            bsSkinStringGrid1->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
}

void Tgceklef::dxButton3Click()
{
    if (const PersonChoice::Person* person = DBGrid1->currentRow())
        AddChosenPerson(*person);
}

void Tgceklef::dxButton4Click()
{
    for (const PersonChoice::Person& person : DBGrid1->rows())
        m_chosen.add(person);
    showChosen();
}

void Tgceklef::dxButton5Click()
{
    m_chosen.removeAt(bsSkinStringGrid1->currentRow());
    showChosen();
}

void Tgceklef::dxButton6Click()
{
    m_chosen.clear();
    showChosen();
}

void Tgceklef::dxButton1Click()
{
    // The tolerances are not in this list, as they are left to checkAdd, which can refuse them and
    // name their field.
    if (!typedFieldsHoldValues({DateTimePicker1, MaskEdit1, DateTimePicker2, MaskEdit2}))
        return;
    ManualEntry::AddRequest request;
    request.entryDate = DateTimePicker1->date();
    request.entryTime = MaskEdit1->maskedText();
    request.entryTolerance = msgtolerans->text();
    request.exitDate = DateTimePicker2->date();
    request.exitTime = MaskEdit2->maskedText();
    request.exitTolerance = msctolerans->text();
    request.cards = m_chosen.cards();
    // The request is checked before the first write. A refusal carries its message and the field
    // to go to, and the dialog stays open with the input kept.
    if (const std::optional<ManualEntry::Refusal> refusal = ManualEntry::checkAdd(request)) {
        m_context.messages.error(refusal->caption, refusal->text);
        switch (refusal->focus) {
        case ManualEntry::Focus::None:
            break;
        case ManualEntry::Focus::EntryDate:
            DateTimePicker1->setFocus();
            break;
        case ManualEntry::Focus::EntryTime:
            MaskEdit1->setFocus();
            break;
        case ManualEntry::Focus::EntryTolerance:
            msgtolerans->setFocus();
            break;
        case ManualEntry::Focus::ExitTolerance:
            msctolerans->setFocus();
            break;
        }
        return;
    }
    // One step for each card: the progress callback below adds 1 whenever it is called, so with 12
    // cards the range is 0 to 12.
    Gauge1->setRange(0, int(request.cards.size()));
    Gauge1->setValue(0);
    Gauge1->show();
    int added = 0;
    // The random source is handed in as a function, which gives 0 to bound - 1: a bound of 5
    // yields 0 to 4. added is set only when the call returns, so it stays 0 if it throws.
    const bool done = runReported(
        m_context.messages,
        [&] {
            added = ManualEntry::AddEntryExitRecords(
                m_context.dmod, request, m_mark,
                [](int bound) { return QRandomGenerator::global()->bounded(bound); },
                [this] { Gauge1->setValue(Gauge1->value() + 1); });
        },
        kCaption);
    // Hidden before the result is looked at, so the bar goes away after a failure too; the dialog
    // then stays open for another try.
    Gauge1->hide();
    if (!done)
        return;
    // The audit text needs the count that the call returned, so it is written only after a
    // success, and before accept closes the dialog.
    WriteAuditLog(m_context, akAttendance, ManualEntry::addAuditText(added));
    accept();
}

/*
 * Builds the dialog for daily working-hour tables, with a grid of stored tables on the left and
 * the fields of one table on the right, and passes edits to the store. showCurrentTable turns the
 * grid's current row into an entry that showEntry spreads over the fields; fieldEntry gathers the
 * fields back into an entry for insert or change. The DefinitionController tracks whether a new
 * entry is being made and reloads the grid. Store calls run inside runReported, whose result
 * decides whether a write handler goes on. A failed check comes back as a value and is turned into
 * a message by saveChecked.
 */
#include "masterdata/worktime/working_hour_window.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/ui/row_grid.h"
#include "core/ui/window_parts.h"
#include "masterdata/kit/definition_kit.h"
#include "masterdata/worktime/working_hour_store.h"

namespace {

// The right asked for before saving, changing, deleting and deleting all; browsing and starting a
// new entry do not ask for it.
const QString kRight = QStringLiteral("TABLO");
const QString kMissingInput = QStringLiteral("Eksik Bilgi Girişi");

QLabel* header(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

// Creates the widgets, then the controller with its callbacks, then the signal connections.
// FormCreate comes last because it fills the lookups and reloads the grid, which needs all of
// these in place.
Tpuanbilgif::Tpuanbilgif(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Günlük Çalışma Saatleri"));

    // The grid shows just the name, but its rows are whole tables, so the handlers can take the
    // code and the stored name from the current row.
    DBGrid1 = new RowGrid<WorkingHourTable>(this);
    DBGrid1->setColumns(
        {{QStringLiteral("Çalışma Tablosu Adı"), [](const WorkingHourTable& table) { return table.name; }}});
    DBGrid1->setMinimumWidth(200);

    // Qt's default tab order follows the order of construction, so reordering these lines changes
    // how the keyboard moves through the fields.
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(30);
    Gdsaat = new ClockField(m_context.messages, this);
    meGunBit = new ClockField(m_context.messages, this);
    igs = new ClockField(m_context.messages, this);
    ggt = new ClockField(m_context.messages, this);
    egt = new ClockField(m_context.messages, this);
    dcs = new ClockField(m_context.messages, this);
    ect = new ClockField(m_context.messages, this);
    gct = new ClockField(m_context.messages, this);

    auto* name = new QFormLayout;
    name->addRow(QStringLiteral("Tablo Adı"), Edit1);
    auto* day = new QFormLayout;
    day->addRow(QStringLiteral("Gün Başlangıcı"), Gdsaat);
    auto* dayEnd = new QFormLayout;
    dayEnd->addRow(QStringLiteral("Gün Bitişi"), meGunBit);
    auto* entry = new QFormLayout;
    entry->addRow(QStringLiteral("Başlama Saati"), igs);
    entry->addRow(QStringLiteral("Geç Kalma Toleransı"), ggt);
    entry->addRow(QStringLiteral("Erken Gelme Toleransı"), egt);
    auto* exit = new QFormLayout;
    exit->addRow(QStringLiteral("Bitiş Saati"), dcs);
    exit->addRow(QStringLiteral("Erken Çıkma Toleransı"), ect);
    exit->addRow(QStringLiteral("Geç Çıkma Toleransı"), gct);
    auto* times = new QGridLayout;
    times->addLayout(day, 0, 0);
    times->addLayout(dayEnd, 0, 1);
    times->addLayout(entry, 1, 0);
    times->addLayout(exit, 1, 1);
    // The empty third column takes the spare width and keeps the clock fields together on the
    // left.
    times->setColumnStretch(2, 1);

    PageControl1 = new QTabWidget(this);
    // This page must stay at index 0: saveChecked switches to that index to bring the pay bands
    // into view.
    PageControl1->addTab(makeTimesPage(), QStringLiteral("Çalışma Saatleri"));
    PageControl1->addTab(makeBreaksPage(), QStringLiteral("Molalar"));

    // The numbers do not tell the roles: 1 saves a new table, 2 starts or abandons a new entry, 3
    // changes, 4 deletes the current table and 5 deletes all tables.
    dxButton1 = new QPushButton(QStringLiteral("Kaydet"), this);
    dxButton2 = new QPushButton(QStringLiteral("Yeni"), this);
    dxButton3 = new QPushButton(QStringLiteral("Değiştir"), this);
    dxButton4 = new QPushButton(QStringLiteral("Sil"), this);
    dxButton5 = new QPushButton(QStringLiteral("Tümünü Sil"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {dxButton1, dxButton2, dxButton3, dxButton4, dxButton5}) {
        // Push buttons in a QDialog are auto-default, so without this Enter in a field could press
        // one of them instead of moving on.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto* right = new QVBoxLayout;
    right->addLayout(name);
    right->addLayout(times);
    right->addWidget(PageControl1, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(DBGrid1);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // The three buttons that act on stored tables are passed as a group, apart from save and new.
    m_controller = new DefinitionController(context, DBGrid1,
                                            {dxButton1, dxButton2, {dxButton3, dxButton4, dxButton5}}, this);
    // Both callbacks have to be set before FormCreate calls reload.
    m_controller->setLoadRows([this] { DBGrid1->setRows(WorkingHourTables::list(m_context.dmod)); });
    m_controller->setShowRow([this] { showCurrentTable(); });

    connect(DBGrid1, &DefinitionGrid::currentRowChanged, this, &Tpuanbilgif::DBGrid1CellClick);
    connect(dxButton2, &QPushButton::clicked, this, &Tpuanbilgif::dxButton2Click);
    connect(dxButton1, &QPushButton::clicked, this, &Tpuanbilgif::dxButton1Click);
    connect(dxButton3, &QPushButton::clicked, this, &Tpuanbilgif::dxButton3Click);
    connect(dxButton4, &QPushButton::clicked, this, &Tpuanbilgif::dxButton4Click);
    connect(dxButton5, &QPushButton::clicked, this, &Tpuanbilgif::dxButton5Click);
    installEnterMovesFocus(this);

    // Also performs the first load, so the window is filled once construction ends.
    FormCreate();
}

// Fills the widget arrays and members that fieldEntry and showEntry later walk through, so it has
// to run before either is called.
QWidget* Tpuanbilgif::makeTimesPage()
{
    auto* page = new QWidget(this);
    auto* bands = new QGridLayout;
    const QString headers[] = {QStringLiteral("Bordro Alanları"), QStringLiteral("Başlama"),
                               QStringLiteral("Bitiş"), QStringLiteral("Min."), QStringLiteral("Mak.")};
    for (int c = 0; c < 5; ++c)
        bands->addWidget(header(headers[c], page), 0, c);
    // Grid row 0 holds the headers, so band i sits in row i + 1: bands[0] in row 1, bands[5] in
    // row 6. The columns follow the member order of WorkingHourEntry::Band.
    for (int i = 0; i < WorkingHourTable::kBands; ++i) {
        csb[i] = new NameLookup(page);
        bs[i] = new ClockField(m_context.messages, page);
        bts[i] = new ClockField(m_context.messages, page);
        minFields[i] = new DurationField(m_context.messages, 2, page);
        makFields[i] = new DurationField(m_context.messages, 2, page);
        bands->addWidget(csb[i], i + 1, 0);
        bands->addWidget(bs[i], i + 1, 1);
        bands->addWidget(bts[i], i + 1, 2);
        bands->addWidget(minFields[i], i + 1, 3);
        bands->addWidget(makFields[i], i + 1, 4);
    }
    bands->setColumnStretch(0, 1);

    auto* options = new QGroupBox(QStringLiteral(" Hesaplama Seçenekleri "), page);
    // Checked means totalBased in the entry; the box below it carries countToNextDay.
    HesaplamaTuru =
        new QCheckBox(QStringLiteral("Önce Normal Çalışmasını Daha Sonra Fazla Mesaisini Ver"), options);
    chGunKay = new QCheckBox(QStringLiteral("Çalışmayı Bir Sonraki Güne Say"), options);
    sskbalan = new NameLookup(options);
    sskesure = new DurationField(m_context.messages, 2, options);
    // The row reads as one sentence across its widgets: if the chosen payroll field is greater
    // than the given duration, add one full day to the work.
    auto* threshold = new QHBoxLayout;
    threshold->addWidget(sskbalan, 1);
    threshold->addWidget(new QLabel(QStringLiteral("Alanı Büyükse"), options));
    threshold->addWidget(sskesure);
    threshold->addWidget(new QLabel(QStringLiteral("Çalışmaya 1 (Bir) Tam Gün Ekle"), options));
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(HesaplamaTuru);
    optionsLayout->addWidget(chGunKay);
    optionsLayout->addLayout(threshold);

    // Go by the labels here: Devamsizlik holds the required working time (requiredMinutes),
    // DevCeza the absence penalty (absencePenalty). Both are durations, unlike the percentages in
    // the group below.
    Devamsizlik = new DurationField(m_context.messages, 2, page);
    DevCeza = new DurationField(m_context.messages, 2, page);
    auto* absence = new QFormLayout;
    absence->addRow(QStringLiteral("Çalışılması Gereken Süre"), Devamsizlik);
    absence->addRow(QStringLiteral("Devamsızlık Cezası"), DevCeza);

    auto* penalties = new QGroupBox(QStringLiteral("Ceza Kesintileri"), page);
    // These three are plain numbers read as percentages: late arrival, missing time and early
    // exit, in that order.
    Gceza = new NumberField(3, penalties);
    Eksikceza = new NumberField(3, penalties);
    ErCeza = new NumberField(3, penalties);
    auto* penaltyLayout = new QFormLayout(penalties);
    penaltyLayout->addRow(QStringLiteral("Geç Kalma Cezası %"), Gceza);
    penaltyLayout->addRow(QStringLiteral("Eksik Süre Cezası %"), Eksikceza);
    penaltyLayout->addRow(QStringLiteral("Erken Çıkma Cezası %"), ErCeza);

    auto* lower = new QHBoxLayout;
    lower->addLayout(absence);
    lower->addWidget(penalties);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(bands);
    layout->addWidget(options);
    layout->addLayout(lower);
    layout->addStretch(1);
    return page;
}

// Rows are laid out as on the times page: headers in row 0, break i in row i + 1.
QWidget* Tpuanbilgif::makeBreaksPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->addWidget(header(QStringLiteral("Mola Adı"), page), 0, 0);
    grid->addWidget(header(QStringLiteral("Başlama"), page), 0, 1);
    grid->addWidget(header(QStringLiteral("Bitiş"), page), 0, 2);
    for (int i = 0; i < WorkingHourTable::kBreaks; ++i) {
        mad[i] = new QLineEdit(page);
        mad[i]->setMaxLength(20);
        mbas[i] = new ClockField(m_context.messages, page);
        mbit[i] = new ClockField(m_context.messages, page);
        grid->addWidget(mad[i], i + 1, 0);
        grid->addWidget(mbas[i], i + 1, 1);
        grid->addWidget(mbit[i], i + 1, 2);
    }
    grid->setColumnStretch(0, 1);
    // With eight breaks the last one is in row 8, so the stretch goes to the empty row 9 and the
    // breaks stay packed at the top.
    grid->setRowStretch(WorkingHourTable::kBreaks + 1, 1);
    return page;
}

void Tpuanbilgif::FormCreate()
{
    // The result of runReported is not used: if the names could not be read, the list stays empty
    // and the tables are still loaded.
    QStringList names;
    runReported(m_context.messages, [&] { names = WorkingHourTables::payrollFieldNames(m_context.dmod); });
    // Names go in before the reload, because showing a table selects its payroll fields in these
    // lookups by name.
    for (NameLookup* lookup : csb)
        lookup->setNames(names);
    sskbalan->setNames(names);
    m_controller->reload();
}

void Tpuanbilgif::DBGrid1CellClick()
{
    showCurrentTable();
}

// Works as a toggle: a second press during a new entry drops what was typed and shows the grid's
// current table again.
void Tpuanbilgif::dxButton2Click()
{
    if (m_controller->isNewEntry()) {
        m_controller->enterBrowsing();
        showCurrentTable();
        return;
    }
    // The fields keep the shown table: a new table starts as its copy.
    m_controller->enterNewEntry();
    Edit1->setFocus();
}

// Stores the fields as a new table, whichever table they were copied from; the grid's current row
// plays no part.
void Tpuanbilgif::dxButton1Click()
{
    if (!m_controller->checkRight(kRight))
        return;
    // Value-initialised, which is Ok, so it must not be read unless the store call succeeded; the
    // && chain below sees to that.
    WorkingHourCheck check{};
    // The order matters: the typed fields are checked before the store is called, and saveChecked
    // sees the result just when the call went through. A failure at any step leaves the fields as
    // typed and skips the reload.
    if (typedFieldsHoldValues(this) &&
        runReported(m_context.messages,
                    [&] { check = WorkingHourTables::insert(m_context.dmod, fieldEntry()); }) &&
        saveChecked(check))
        m_controller->reload();
    // Reached whether or not the table was stored, but not when the right is missing.
    DBGrid1->setEnabled(true);
}

// Replaces the current table with the contents of the fields; the three conditions run from left
// to right, so the row is known to exist before it is read below.
void Tpuanbilgif::dxButton3Click()
{
    if (!m_controller->checkRight(kRight) || !m_controller->hasCurrentRow() || !typedFieldsHoldValues(this))
        return;
    // Code and name come from the grid row, not from the fields: Edit1 may already hold the new
    // name, and the store needs the old one to let a table keep its own name.
    const qint64 code = DBGrid1->currentRow()->code;
    const QString currentName = DBGrid1->currentRow()->name;
    const WorkingHourEntry entry = fieldEntry();
    WorkingHourCheck check{};
    if (runReported(m_context.messages,
                    [&] { check = WorkingHourTables::change(m_context.dmod, code, currentName, entry); }) &&
        saveChecked(check))
        m_controller->reload();
}

void Tpuanbilgif::dxButton4Click()
{
    // The question is asked last, so the user is not made to confirm a deletion that would be
    // turned down for a missing right or a missing row.
    if (!m_controller->checkRight(kRight) || !m_controller->hasCurrentRow() ||
        !m_controller->confirm(QStringLiteral("Seçili olan kaydı silmek istediğinizden emin misiniz ?")))
        return;
    const qint64 code = DBGrid1->currentRow()->code;
    QStringList uses;
    // A failed call ends here without a reload; an empty list after a successful call means the
    // table was deleted.
    if (!runReported(m_context.messages, [&] { uses = WorkingHourTables::remove(m_context.dmod, code); }))
        return;
    if (!uses.isEmpty())
        m_controller->refuse(Definitions::kInUseCaption, Definitions::inUseMessage(uses));
    // Runs after a refusal too, so the grid is read again in both cases.
    m_controller->reload();
}

void Tpuanbilgif::dxButton5Click()
{
    // No current row is needed, since the deletion covers the whole set.
    if (!m_controller->checkRight(kRight) ||
        !m_controller->confirm(QStringLiteral("Tüm tanımlamalarını silmek istediğinizden emin misiniz ?")))
        return;
    QStringList uses;
    if (!runReported(m_context.messages, [&] { uses = WorkingHourTables::removeAll(m_context.dmod); }))
        return;
    // A single table still named by a plan keeps all of them, hence the separate message for this
    // case.
    if (!uses.isEmpty())
        m_controller->refuse(Definitions::kInUseCaption, Definitions::allInUseMessage(uses));
    m_controller->reload();
}

// Shows the refusal of a failed check; true when the table was stored.
bool Tpuanbilgif::saveChecked(WorkingHourCheck check)
{
    // Each refusal also passes the field it concerns; the caller skips its reload on false, so the
    // typed values stay for correction.
    switch (check) {
    case WorkingHourCheck::Ok:
        return true;
    case WorkingHourCheck::EmptyName:
        m_controller->refuse(
            QStringLiteral("Eksik Alan Adı"),
            QStringLiteral("Puantaj tablosu adı alanını boş bırakamazsınız. Lütffen Puantaj tablosu "
                           "adını giriniz."),
            Edit1);
        break;
    case WorkingHourCheck::NameTaken:
        m_controller->refuse(
            QStringLiteral("Alan Adı Çakışması"),
            QStringLiteral("Puantaj tablosu adı daha önce tanımlanmış. Lütffen Puantaj tablosu adını "
                           "değiştiriniz."),
            Edit1);
        break;
    case WorkingHourCheck::MissingEntryExit:
        // The check does not say which of the six times is blank, so the shift start stands for
        // the group.
        m_controller->refuse(
            kMissingInput,
            QStringLiteral("Giriş - çıkış saatlerini boş bırakamazsınız. Lütfen giriş - çıkış "
                           "saatlerini giriniz."),
            igs);
        break;
    case WorkingHourCheck::NoPayBand:
        // The first band's lookup is on the times page, which may be hidden behind the breaks
        // page, so that page is brought forward before the refusal names the field.
        PageControl1->setCurrentIndex(0);
        m_controller->refuse(
            kMissingInput,
            QStringLiteral("Çalışma saati parametrelerinin tümünü birden boş bırakamazsınız. Lütfen "
                           "enaz bir tane çalışma paremetresi tanımlayınız"),
            csb[0]);
        break;
    }
    return false;
}

// Takes the fields as they stand, including bands and breaks without a name, which
// workingHourTableOf drops later. Both callers run typedFieldsHoldValues first. The entry has no
// code, so change receives that separately.
WorkingHourEntry Tpuanbilgif::fieldEntry() const
{
    WorkingHourEntry e;
    e.name = Edit1->text();
    e.dayStart = Gdsaat->maskedText();
    e.dayEnd = meGunBit->maskedText();
    e.shiftStart = igs->maskedText();
    e.lateEntryTolerance = ggt->maskedText();
    e.earlyEntryTolerance = egt->maskedText();
    e.shiftEnd = dcs->maskedText();
    e.earlyExitTolerance = ect->maskedText();
    e.lateExitTolerance = gct->maskedText();
    // Filled by position, so the values must keep the order of the Band members; swapped start and
    // end texts, or minimum and maximum, would still compile.
    for (int i = 0; i < WorkingHourTable::kBands; ++i)
        e.bands[i] = {csb[i]->name(), bs[i]->maskedText(), bts[i]->maskedText(), minFields[i]->minutes(),
                      makFields[i]->minutes()};
    e.thresholdField = sskbalan->name();
    e.thresholdMinutes = sskesure->minutes();
    for (int i = 0; i < WorkingHourTable::kBreaks; ++i)
        e.breaks[i] = {mad[i]->text(), mbas[i]->maskedText(), mbit[i]->maskedText()};
    e.requiredMinutes = Devamsizlik->minutes();
    e.absencePenalty = DevCeza->minutes();
    e.latePenaltyPercent = Gceza->value();
    e.missingPenaltyPercent = Eksikceza->value();
    e.earlyExitPenaltyPercent = ErCeza->value();
    e.totalBased = HesaplamaTuru->isChecked();
    e.countToNextDay = chGunKay->isChecked();
    return e;
}

// The reverse of fieldEntry: a field added to one belongs in the other. Each field is set without
// condition, so values of the table shown before do not linger.
void Tpuanbilgif::showEntry(const WorkingHourEntry& e)
{
    Edit1->setText(e.name);
    Gdsaat->setClockText(e.dayStart);
    meGunBit->setClockText(e.dayEnd);
    igs->setClockText(e.shiftStart);
    ggt->setClockText(e.lateEntryTolerance);
    egt->setClockText(e.earlyEntryTolerance);
    dcs->setClockText(e.shiftEnd);
    ect->setClockText(e.earlyExitTolerance);
    gct->setClockText(e.lateExitTolerance);
    // Unused bands are written as well, with an empty name, blank times and zero limits.
    for (int i = 0; i < WorkingHourTable::kBands; ++i) {
        csb[i]->setName(e.bands[i].field);
        bs[i]->setClockText(e.bands[i].start);
        bts[i]->setClockText(e.bands[i].end);
        minFields[i]->setMinutes(e.bands[i].minimum);
        makFields[i]->setMinutes(e.bands[i].maximum);
    }
    sskbalan->setName(e.thresholdField);
    sskesure->setMinutes(e.thresholdMinutes);
    for (int i = 0; i < WorkingHourTable::kBreaks; ++i) {
        mad[i]->setText(e.breaks[i].name);
        mbas[i]->setClockText(e.breaks[i].start);
        mbit[i]->setClockText(e.breaks[i].end);
    }
    Devamsizlik->setMinutes(e.requiredMinutes);
    DevCeza->setMinutes(e.absencePenalty);
    Gceza->setValue(e.latePenaltyPercent);
    Eksikceza->setValue(e.missingPenaltyPercent);
    ErCeza->setValue(e.earlyExitPenaltyPercent);
    HesaplamaTuru->setChecked(e.totalBased);
    chGunKay->setChecked(e.countToNextDay);
}

void Tpuanbilgif::showCurrentTable()
{
    // Stays at its blank defaults when the grid has no current row or the payroll names cannot be
    // read, and showEntry then clears the fields.
    WorkingHourEntry entry;
    if (const WorkingHourTable* table = DBGrid1->currentRow())
        runReported(m_context.messages,
                    [&] { entry = WorkingHourTables::entryOfTable(m_context.dmod, *table); });
    showEntry(entry);
}

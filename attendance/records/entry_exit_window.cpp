/*
 * Runs the entry/exit list window: the fields become an EntryExitList::Filter, the filter becomes
 * m_listing, and the grid reads its rows from the statement built on that listing. The row actions
 * and the report work from the grid's cursor and m_listing rather than from a new search, so the
 * two must be set and cleared together. Adding, correcting and deleting end by reading the list
 * anew through ShowEntryExitList(). The delete of the listed rows runs step by step inside its
 * click handler, and m_deleting keeps the dialog open while events are handled between the steps.
 */
#include "attendance/records/entry_exit_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "attendance/records/entry_exit_add_window.h"
#include "attendance/records/entry_exit_correct_window.h"
#include "attendance/records/entry_exit_report.h"
#include "core/audit/audit_log.h"
#include "core/data/app_context.h"
#include "core/data/data_module.h"
#include "core/data/list_snapshot_statements.h"
#include "core/db/database.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/platform/message_service.h"
#include "core/platform/turkish_format.h"
#include "core/report/report_dataset_from_query.h"
#include "core/report/report_variables.h"
#include "core/report/show_report.h"
#include "core/ui/busy_cursor.h"
#include "core/ui/clock_field.h"
#include "core/ui/date_field.h"
#include "core/ui/list_rows_grid.h"
#include "core/ui/long_run_progress.h"
#include "core/ui/run_while_waiting.h"
#include "core/ui/window_parts.h"
#include "core/users/user_rights.h"
#include "personnel/filters/card_picker_field.h"
#include "personnel/filters/card_range.h"
#include "personnel/picker/personnel_picker.h"

using EntryExitList::Row;

namespace {

const QString kCaption = QStringLiteral("Giriş ve Çıkışlar");
const QString kWarning = QStringLiteral("Uyarı");

QString day(const QDate& date)
{
    return TurkishFormat::shortDate(date);
}

QComboBox* makeList(const QStringList& items, QWidget* parent)
{
    // Qt makes the first item current when a box that was empty is filled, so item 0 is the
    // starting choice of these lists. No signal is connected to them; their values are read when
    // the list is shown or printed.
    auto* list = new QComboBox(parent);
    list->addItems(items);
    return list;
}

} // namespace

Tgiriscikisf::Tgiriscikisf(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(kCaption);
    DBGrid1 = new ListRowsGrid<Row>(this);
    DBGrid1->setRowOf(EntryExitList::rowOf);
    DBGrid1->setMessages(context.messages, kCaption);
    DBGrid1->setColumns({
        {QStringLiteral("Kart No"), [](const Row& r) { return r.cardNo; }},
        {QStringLiteral("Adı"), [](const Row& r) { return r.firstName; }},
        {QStringLiteral("Soyadı"), [](const Row& r) { return r.surname; }},
        {QStringLiteral("Giriş Tarihi"), [](const Row& r) { return day(r.entryDate); }},
        {QStringLiteral("Giriş Saati"), [](const Row& r) { return r.entryTime; }},
        {QStringLiteral("Giriş"), [](const Row& r) { return r.entryKind; }},
        {QStringLiteral("Tuş"), [](const Row& r) { return r.entryKey; }},
        {QStringLiteral("Çıkış Tarihi"), [](const Row& r) { return day(r.exitDate); }},
        {QStringLiteral("Çıkış Saati"), [](const Row& r) { return r.exitTime; }},
        {QStringLiteral("Çıkış"), [](const Row& r) { return r.exitKind; }},
        {QStringLiteral("Tuş"), [](const Row& r) { return r.exitKey; }},
        {QStringLiteral("Grubu"), [](const Row& r) { return r.groupName; }},
        {QStringLiteral("Bölümü"), [](const Row& r) { return r.departmentName; }},
    });

    auto* tabs = new QTabWidget(this);
    auto* parameters = new QWidget(tabs);
    // The field's row widget goes into the layout, while its edit and button are kept as members
    // for listFilter() and the picker handlers.
    const CardPickerField start = makeCardPickerField(parameters);
    const CardPickerField end = makeCardPickerField(parameters);
    MaskEdit1 = start.edit;
    MaskEdit1Button = start.button;
    MaskEdit2 = end.edit;
    MaskEdit2Button = end.button;
    Edit1 = new QLineEdit(parameters);
    Edit1->setMaxLength(15);
    Edit1->setMinimumWidth(Edit1->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 12);
    // The double quote is dropped as it is typed.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"]*")), Edit1));
    DateTimePicker1 = new DateField(context.messages, parameters);
    DateTimePicker2 = new DateField(context.messages, parameters);
    // The order of these items is the order of EntryExitList::MissingSide: listFilter() casts the
    // index straight to it. An item added or moved here needs the same change in the enum.
    ComboBox4 =
        makeList({EntryExitList::kAllChoice, QStringLiteral("Girişte Okutmayan"),
                  QStringLiteral("Çıkışta Okutmayan"), QStringLiteral("Girişte veya Çıkışta Okutmayan")},
                 parameters);
    MaskEdit3 = new ClockField(context.messages, parameters);
    CheckBox1 = new QCheckBox(QStringLiteral("Sonra"), parameters);
    CheckBox2 = new QCheckBox(QStringLiteral("Önce"), parameters);
    MaskEdit4 = new ClockField(context.messages, parameters);
    CheckBox3 = new QCheckBox(QStringLiteral("Sonra"), parameters);
    CheckBox4 = new QCheckBox(QStringLiteral("Önce"), parameters);
    // A button group is exclusive by default, so the two boxes of a pair act as a single choice
    // and one stays checked. Each pair needs a group of its own, or choosing for the exit time
    // would clear the choice for the entry time.
    for (auto [after, before] : {std::pair{CheckBox1, CheckBox2}, std::pair{CheckBox3, CheckBox4}}) {
        auto* pair = new QButtonGroup(parameters);
        pair->addButton(after);
        pair->addButton(before);
    }
    // The starting choice is entry after and exit before, which listFilter() reads as entryBefore
    // false and exitBefore true.
    CheckBox1->setChecked(true);
    CheckBox4->setChecked(true);

    auto* parameterGrid = new QGridLayout(parameters);
    parameterGrid->addWidget(new QLabel(kCardStartLabel, parameters), 0, 0);
    parameterGrid->addWidget(start.row, 0, 1);
    parameterGrid->addWidget(new QLabel(kCardEndLabel, parameters), 1, 0);
    parameterGrid->addWidget(end.row, 1, 1);
    parameterGrid->addWidget(new QLabel(QStringLiteral("Adı"), parameters), 2, 0);
    parameterGrid->addWidget(Edit1, 2, 1);
    parameterGrid->addWidget(new QLabel(QStringLiteral("Başlangıç Tarihi"), parameters), 0, 2);
    parameterGrid->addWidget(DateTimePicker1, 0, 3);
    parameterGrid->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), parameters), 1, 2);
    parameterGrid->addWidget(DateTimePicker2, 1, 3);
    parameterGrid->addWidget(new QLabel(QStringLiteral("Durum"), parameters), 2, 2);
    parameterGrid->addWidget(ComboBox4, 2, 3);
    auto* times = new QGroupBox(QStringLiteral("Giriş Çıkış Saati"), parameters);
    auto* timeGrid = new QGridLayout(times);
    timeGrid->addWidget(new QLabel(QStringLiteral("Giriş Saati"), times), 0, 0);
    timeGrid->addWidget(MaskEdit3, 0, 1);
    timeGrid->addWidget(CheckBox1, 0, 2);
    timeGrid->addWidget(CheckBox2, 0, 3);
    timeGrid->addWidget(new QLabel(QStringLiteral("Çıkış Saati"), times), 1, 0);
    timeGrid->addWidget(MaskEdit4, 1, 1);
    timeGrid->addWidget(CheckBox3, 1, 2);
    timeGrid->addWidget(CheckBox4, 1, 3);
    parameterGrid->addWidget(times, 0, 4, 3, 1);
    tabs->addTab(parameters, QStringLiteral("Parametreler"));

    auto* filtering = new QWidget(tabs);
    ComboBox2 = new QComboBox(filtering);
    ComboBox3 = new QComboBox(filtering);
    ComboBox6 = new QComboBox(filtering);
    ComboBox1 = new QComboBox(filtering);
    ComboBox7 = new QComboBox(filtering);
    ComboBox5 = new QComboBox(filtering);
    auto* filterGrid = new QGridLayout(filtering);
    const QList<std::pair<QString, QComboBox*>> labelled{
        {QStringLiteral("Grup"), ComboBox2},  {QStringLiteral("Bölüm"), ComboBox3},
        {QStringLiteral("Firma"), ComboBox6}, {QStringLiteral("Görev"), ComboBox1},
        {QStringLiteral("Durum"), ComboBox7}, {QStringLiteral("Servis"), ComboBox5}};
    // Three pairs of label and box to a row, each pair taking two columns. For i = 4 the row is 4
    // / 3 = 1, the label goes to column (4 % 3) * 2 = 2 and the box to column 3.
    for (int i = 0; i < labelled.size(); ++i) {
        filterGrid->addWidget(new QLabel(labelled[i].first, filtering), i / 3, (i % 3) * 2);
        filterGrid->addWidget(labelled[i].second, i / 3, (i % 3) * 2 + 1);
    }
    tabs->addTab(filtering, QStringLiteral("Filitreleme"));

    // As with ComboBox4, the index is cast to an enum, here EntryExitList::Order, so the items
    // must stay in the order of its values.
    cbSiralama = makeList({QStringLiteral("Tarih, Saat, Kart No"), QStringLiteral("Ad Soyad, Tarih, Saat"),
                           QStringLiteral("Bölüm, Tarih, Saat")},
                          this);
    dxButton1 = makeButton(QStringLiteral("Göster"), this);
    bsSkinButton1 = makeButton(QStringLiteral("Yeni"), this);
    btnDegistir = makeButton(QStringLiteral("Değiştir"), this);
    btnSil = makeButton(QStringLiteral("Sil"), this);
    btnListeSil = makeButton(QStringLiteral("Listedekileri Sil"), this);
    btnTumunuSil = makeButton(QStringLiteral("Tümünü Sil"), this);
    bsSkinButton6 = makeButton(QStringLiteral("Rapor"), this);
    DeleteProgress = new LongRunProgress(this);

    auto* side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("Sıralama"), this));
    side->addWidget(cbSiralama);
    side->addWidget(dxButton1);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(tabs, 1);
    top->addLayout(side);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bsSkinButton1, btnDegistir, btnSil, btnListeSil, btnTumunuSil, bsSkinButton6})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(1100, 640);

    connect(MaskEdit1Button, &QToolButton::clicked, this, &Tgiriscikisf::MaskEdit1ButtonClick);
    connect(MaskEdit2Button, &QToolButton::clicked, this, &Tgiriscikisf::MaskEdit2ButtonClick);
    connect(dxButton1, &QPushButton::clicked, this, &Tgiriscikisf::dxButton1Click);
    connect(bsSkinButton1, &QPushButton::clicked, this, &Tgiriscikisf::bsSkinButton1Click);
    connect(btnDegistir, &QPushButton::clicked, this, &Tgiriscikisf::btnDegistirClick);
    connect(btnSil, &QPushButton::clicked, this, &Tgiriscikisf::btnSilClick);
    connect(btnListeSil, &QPushButton::clicked, this, &Tgiriscikisf::btnListeSilClick);
    connect(btnTumunuSil, &QPushButton::clicked, this, &Tgiriscikisf::btnTumunuSilClick);
    connect(bsSkinButton6, &QPushButton::clicked, this, &Tgiriscikisf::bsSkinButton6Click);
    // Delete deletes a record only from the grid: in a field it deletes text.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, DBGrid1, nullptr, nullptr, Qt::WidgetShortcut);
    // The shortcut does not follow the enabled state of btnSil, so btnSilClick() can run on an
    // empty list and has to check for a current row itself.
    connect(deleteKey, &QShortcut::activated, this, &Tgiriscikisf::btnSilClick);

    // FormCreate
    DateTimePicker1->setDate(QDate::currentDate());
    DateTimePicker2->setDate(QDate::currentDate());
    btnTumunuSil->setEnabled(context.session.isAdministrator());
    // No list has been read yet, so this disables the buttons that need a row until the first show
    // fills the grid.
    enableRowButtons();
}

QList<QComboBox*> Tgiriscikisf::orgLists() const
{
    // The position in this list is int(OrgUnit), which differs from the order on the screen:
    // ComboBox6 is the third box shown but the last here. FillListFilters() and listFilter() both
    // index by unit, so a wrong order would put one unit's names into another unit's filter
    // without any error.
    return {ComboBox2, ComboBox3, ComboBox1, ComboBox7, ComboBox5, ComboBox6};
}

void Tgiriscikisf::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void Tgiriscikisf::hideEvent(QHideEvent* event)
{
    // This also empties m_listing, so nothing of the old list is left to act on; the next show
    // reads a new one through FormShow().
    clearList();
    QDialog::hideEvent(event);
}

void Tgiriscikisf::FormShow()
{
    // The constructor runs once, but the session's rights are asked again at each show.
    btnTumunuSil->setEnabled(m_context.session.isAdministrator());
    // The boxes must be filled before the list is read, because ShowEntryExitList() takes the unit
    // names from their current text.
    FillListFilters();
    ShowEntryExitList();
}

void Tgiriscikisf::FillListFilters()
{
    OrgUnitLists lists;
    runReported(
        m_context.messages, [&] { lists = loadOrgUnitLists(m_context.dmod, OrgOrder::ByCode); }, kCaption);
    const QList<QComboBox*> all = orgLists();
    for (OrgUnit unit : kOrgUnits) {
        QComboBox* list = all[int(unit)];
        // Refilling drops the earlier choice: each box ends on item 0, the choice for all, which
        // is why that item is added ahead of the names.
        list->clear();
        list->addItem(EntryExitList::kAllChoice);
        for (const OrgUnitEntry& entry : lists[int(unit)])
            list->addItem(entry.name);
        list->setCurrentIndex(0);
    }
}

EntryExitList::Filter Tgiriscikisf::listFilter() const
{
    EntryExitList::Filter f;
    f.from = DateTimePicker1->date();
    f.to = DateTimePicker2->date();
    f.name = Edit1->text();
    f.cardStart = MaskEdit1->text();
    f.cardEnd = MaskEdit2->text();
    // The time fields hand over their masked text, not a parsed time, and the "before" boxes alone
    // carry the direction: with "Sonra" checked the flag is simply false.
    f.entryTime = MaskEdit3->maskedText();
    f.exitTime = MaskEdit4->maskedText();
    f.entryBefore = CheckBox2->isChecked();
    f.exitBefore = CheckBox4->isChecked();
    // A box without a current item has index -1, which std::max turns into the first choice. Index
    // 2, "Çıkışta Okutmayan", becomes MissingSide(2).
    f.missing = EntryExitList::MissingSide(std::max(0, ComboBox4->currentIndex()));
    // Units are filtered by the name shown, not by a code. An unfiltered unit therefore passes on
    // the text of kAllChoice itself, which has to stay the same constant that FillListFilters()
    // puts in.
    const QList<QComboBox*> all = orgLists();
    for (OrgUnit unit : kOrgUnits)
        f.orgNames[int(unit)] = all[int(unit)]->currentText();
    f.order = EntryExitList::Order(std::max(0, cbSiralama->currentIndex()));
    return f;
}

void Tgiriscikisf::clearList()
{
    // The rows go first: enableRowButtons() looks at the grid's row count, so it must run after
    // they are cleared.
    DBGrid1->clearRows();
    m_listing = {};
    enableRowButtons();
}

void Tgiriscikisf::enableRowButtons()
{
    // Adding and printing do not depend on a row here, and "Tümünü Sil" depends on the
    // administrator right, so those three buttons are left out.
    const bool any = DBGrid1->rowCount() > 0;
    for (QPushButton* b : {btnSil, btnListeSil, btnDegistir})
        b->setEnabled(any);
}

void Tgiriscikisf::ShowEntryExitList()
{
    // Cleared before the checks, so a field that fails them leaves an empty grid instead of rows
    // that no longer match what the fields say.
    clearList();
    if (!typedFieldsHoldValues({DateTimePicker1, DateTimePicker2, MaskEdit3, MaskEdit4}))
        return;
    const EntryExitList::Filter filter = listFilter();
    // Both card fields are checked before any statement is built, and the message names the field
    // at fault. Either failure ends here with the list still cleared.
    switch (checkCardRange(filter.cardStart, filter.cardEnd, CardColumn::Value)) {
    case CardRangeCheck::Ok:
        break;
    case CardRangeCheck::StartNotNumber:
        m_context.messages.error(kInvalidCardCaption, invalidCardMessage(kCardStartLabel));
        return;
    case CardRangeCheck::EndNotNumber:
        m_context.messages.error(kInvalidCardCaption, invalidCardMessage(kCardEndLabel));
        return;
    }
    const bool shown = runReportedBusy(
        m_context.messages,
        [&] {
            // The listing has to be set before showList(), whose callback builds the statement
            // from m_listing. It stays a member because the report and the delete of the listed
            // rows build their own statements from it.
            m_listing = EntryExitList::listingOf(m_context.dmod, filter);
            DBGrid1->showList([&] { return EntryExitList::BuildEntryExitList(m_context.dmod, m_listing); });
        },
        kCaption);
    // The days come from the filter just used, so the report prints the period of the rows shown
    // even if the date fields are changed afterwards. On failure the listing is dropped, so that
    // it cannot describe rows that never arrived.
    if (shown)
        m_listedDays = ReportVariables::dateRange(filter.from, filter.to);
    else
        m_listing = {};
    enableRowButtons();
}

void Tgiriscikisf::dxButton1Click()
{
    ShowEntryExitList();
}

void Tgiriscikisf::MaskEdit1ButtonClick()
{
    pickCardNumber(m_context, this, MaskEdit1);
}

void Tgiriscikisf::MaskEdit2ButtonClick()
{
    pickCardNumber(m_context, this, MaskEdit2);
}

void Tgiriscikisf::bsSkinButton1Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("GIRCIK")))
        return;
    {
        Tgceklef window(m_context, this);
        // The person of the current row is offered as the first one chosen. With no current row,
        // or one without a card number, the window opens with nobody added.
        const std::optional<Row> current = DBGrid1->currentRow();
        if (current && !current->cardNo.isEmpty())
            window.AddChosenPerson({current->cardNo, current->firstName, current->surname});
        window.exec();
    }
    // The result of exec() is not looked at, so the list is read again even when nothing was
    // added. The block above has already destroyed the window by then.
    ShowEntryExitList();
}

void Tgiriscikisf::btnDegistirClick()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("GIRCIK")))
        return;
    const std::optional<Row> current = DBGrid1->currentRow();
    if (!current || current->cardNo.isEmpty())
        return;
    // Taken before the correction, because ShowEntryExitList() clears the grid and with it the
    // current row.
    const int position = DBGrid1->currentSourceRow();
    // The members are filled by position, entry before exit in each couple. The two kinds, the two
    // minutes and the two dates have the same type within their couple, so swapping them would
    // still compile.
    const ManualEntry::EditedPair pair{current->entryKind,   current->exitKind,   current->cardNo,
                                       current->entryMinute, current->exitMinute, current->sequence,
                                       current->entryDate,   current->exitDate};
    {
        Tgcduzeltf window(m_context,
                          ManualEntry::correctionStart(pair, current->firstName, current->surname,
                                                       current->entryTime, current->exitTime),
                          this);
        window.exec();
    }
    ShowEntryExitList();
    {
        // The list is read as it scrolls, so a new list may not yet hold the old position; the
        // rows up to it are read before it is selected.
        BusyCursor busy;
        DBGrid1->readUpTo(position);
    }
    // What is restored is the position, not the record: if the correction moved the record in the
    // order, another row becomes current. With position 7 and 5 rows left the result is row 4;
    // with an empty list it is -1.
    DBGrid1->setCurrentSourceRow(std::min(position, DBGrid1->rowCount() - 1));
}

void Tgiriscikisf::btnSilClick()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("GIRCIK")))
        return;
    // The row is copied out before the question is asked, so the answer applies to the row that
    // was current at the click.
    const std::optional<Row> current = DBGrid1->currentRow();
    if (!current || !m_context.messages.askYesNo(kWarning, EntryExitList::kDeleteQuestion))
        return;
    const Row row = *current;
    bool deleted = false;
    // There are three outcomes. An exception is reported by runReported() and skips this block; a
    // finished call with deleted still false means the row was not deleted, and the user is told
    // that it changed; a real delete goes to the audit log.
    if (runReported(
            m_context.messages, [&] { deleted = EntryExitList::deleteRow(m_context.dmod, row); }, kCaption)) {
        if (deleted)
            WriteAuditLog(m_context, akAttendance, EntryExitList::deleteAuditText(row));
        else
            m_context.messages.message(kWarning, EntryExitList::kRowChangedText,
                                       MessageService::Icon::Warning);
    }
    // The list is read again after each of those outcomes, so a row changed elsewhere appears as
    // it is now.
    ShowEntryExitList();
    DBGrid1->setFocus();
}

void Tgiriscikisf::btnListeSilClick()
{
    using EntryExitList::ListedRowsDelete;
    if (!m_context.session.CheckUserRight(QStringLiteral("GIRCIK")))
        return;
    // The cursor is needed besides the rows: the delete takes the identities of the listed rows
    // from it and does not search by the fields again.
    ListCursor* listed = DBGrid1->cursor();
    if (!listed || DBGrid1->rowCount() == 0 ||
        !m_context.messages.askYesNo(kWarning, EntryExitList::kDeleteListedQuestion))
        return;
    const QDate from = DateTimePicker1->date();
    const QDate to = DateTimePicker2->date();
    std::optional<ListedRowsDelete> remove;
    // An exception is held here rather than reported at once, so that the message appears after
    // the transaction is gone, the progress has ended and m_deleting is false.
    std::exception_ptr failure;
    bool deleted = false;
    // Set before the first step, since events are handled between the steps and a close request
    // must already be refused by done().
    m_deleting = true;
    DeleteProgress->begin();
    try {
        // Kept in an optional so that it can be destroyed at a chosen point below. The constructor
        // may throw, hence its place inside the try block.
        remove.emplace(m_context.dmod, *listed, m_listing);
        // The first call covers the reading of the identities, the second the deletes. If the list
        // has already let go of its snapshot, the object starts at Deleting and the first call
        // returns true without a step.
        if (deleteUntil(*remove, ListedRowsDelete::Stage::Deleting, EntryExitList::kReadingListedText,
                        true) &&
            deleteUntil(*remove, ListedRowsDelete::Stage::Committing, EntryExitList::kDeletingListedText,
                        true)) {
            // From here on only the end of the program stops it.
            DeleteProgress->setStage(EntryExitList::kDeletingListedText, remove->total(), false);
            if (DeleteProgress->advance(remove->done())) {
                // The list goes first: its snapshot would keep the old versions the clean-up is
                // for, and nothing may read the database while the commit writes the pages out on
                // a thread of its own.
                clearList();
                runWhileWaiting([&] { remove->commit(); });
                // Set as soon as the commit returns, so the rows count as deleted whatever happens
                // to the audit entry or the clean-up.
                deleted = true;
                WriteAuditLog(m_context, akAttendance, EntryExitList::deleteListedAuditText(from, to));
                // The result is ignored on purpose: the delete is committed, and a clean-up cut
                // short does not undo it.
                deleteUntil(*remove, ListedRowsDelete::Stage::Done, EntryExitList::kCleaningUpText, false);
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Whatever is not committed rolls back.
    remove.reset();
    DeleteProgress->end();
    m_deleting = false;
    // Rethrown inside runReported() so that it is reported like the failures of the other actions.
    if (failure)
        runReported(
            m_context.messages, [&] { std::rethrow_exception(failure); }, kCaption);
    else if (!deleted)
        m_context.messages.information(kWarning, EntryExitList::kDeleteStoppedText);
    // After a stop nothing was committed and the list was not cleared, so the rows on the screen
    // stay as they are. After a commit or a failure the grid may be empty or out of date and is
    // read again.
    if (deleted || failure)
        ShowEntryExitList();
    // Not on the next button, which would be "Tümünü Sil" once the list is empty.
    DBGrid1->setFocus();
}

bool Tgiriscikisf::deleteUntil(EntryExitList::ListedRowsDelete& remove,
                               EntryExitList::ListedRowsDelete::Stage stage, const QString& text,
                               bool stoppable)
{
    // Stages are compared by their order in the enum. The target must be reachable by step()
    // alone: Done may be asked for only after commit(), because step() does nothing at Committing
    // and the loop would not get past it.
    if (remove.stage() >= stage)
        return true;
    // The total is read once, for the stage about to run; while reading it is 0, since the number
    // of rows is not known yet.
    DeleteProgress->setStage(text, remove.total(), stoppable);
    while (remove.stage() < stage) {
        remove.step();
        // Progress is reported after the last step too, so a stop made during that step still
        // returns false although the stage was reached.
        if (!DeleteProgress->advance(remove.done()))
            return false;
    }
    return true;
}

void Tgiriscikisf::stopForTermination()
{
    // Outside a delete there is no progress to stop. During one, the stop is noticed at the next
    // advance(), so the step under way finishes first.
    if (m_deleting)
        DeleteProgress->stop();
}

void Tgiriscikisf::done(int result)
{
    // QDialog sends accept, reject, Escape and the close button through done(). Not passing it on
    // keeps the window visible, and QDialog then ignores the close event, so the handler on the
    // stack does not lose its window.
    if (!m_deleting)
        QDialog::done(result);
}

void Tgiriscikisf::btnTumunuSilClick()
{
    // Asked again although the button is disabled for others, because that state dates from the
    // last show.
    if (!m_context.session.isAdministrator()) {
        showRightsMessage(m_context.messages);
        return;
    }
    if (!m_context.messages.askYesNo(kWarning, EntryExitList::kDeleteAllQuestion))
        return;
    // The audit entry is written only when the delete went through; the list is read again in both
    // cases.
    if (runReportedBusy(
            m_context.messages, [&] { EntryExitList::deleteAllRows(m_context.dmod); }, kCaption))
        WriteAuditLog(m_context, akAttendance, EntryExitList::kDeleteAllAuditText);
    ShowEntryExitList();
    DBGrid1->setFocus();
}

void Tgiriscikisf::bsSkinButton6Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("RAPOR")))
        return;
    // The list's own statement in its snapshot, or by the listed rows' keys once the list let go
    // of it: the rows shown, in their order.
    std::optional<ListSnapshotStatements> statements;
    // Declared after statements and so destroyed before it: the dataset reads its rows through an
    // object that statements owns. Both must stay alive until showReport() returns, which is why
    // neither is local to the lambda.
    ReportDataset rows;
    if (!runReportedBusy(
            m_context.messages,
            [&] {
                statements.emplace(m_context.dmod.database(), DBGrid1->cursor());
                if (statements->byIdentity()) {
                    ListedRowsReader& listed = statements->openListed(entryExitReportByKeys());
                    // The reader is captured by reference, and rows are pulled from it one at a
                    // time as the dataset asks for them.
                    rows = ReportDataset::fromSource(
                        listed.columns(), [&listed](QVariantList& row) { return listed.next(row); });
                    return;
                }
                // Built from m_listing and not from the fields, so a filter changed since the list
                // was shown does not change the rows printed.
                const GroupStatement listedRows =
                    entryExitReportStatement(statements->transaction(), m_listing);
                rows = reportDatasetOf(statements->open(listedRows.text, listedRows.values));
            },
            kCaption))
        return;
    showReport(this, m_context.messages, m_context.programRoot,
               EntryExitList::reportTemplate(EntryExitList::Order(std::max(0, cbSiralama->currentIndex()))),
               &rows, nullptr, m_listedDays, m_context.session.isAdministrator());
}

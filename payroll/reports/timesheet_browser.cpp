/*
 * Shows timesheet rows in a grid that follows the filter fields, and prints them. The constructor
 * builds the controls, lets FormCreate set the start values, grid columns and first list, and
 * connects the signals last. From then on a changed field leads to KartnoChange, which opens a new
 * cursor and keeps two things about it: the filter it was read with and the position of each
 * result column. The grid's cells find their values through those positions, and the report takes
 * its rows from the same cursor and filter, not from the fields as they stand.
 */
#include "payroll/reports/timesheet_browser.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

#include "core/data/app_context.h"
#include "core/data/data_module.h"
#include "core/data/list_snapshot_statements.h"
#include "core/db/database.h"
#include "core/db/sql_name.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/platform/message_service.h"
#include "core/platform/turkish_format.h"
#include "core/report/master_detail_rows.h"
#include "core/report/report_dataset_from_query.h"
#include "core/report/report_variables.h"
#include "core/report/show_report.h"
#include "core/ui/busy_cursor.h"
#include "core/ui/column_width.h"
#include "core/ui/date_field.h"
#include "core/ui/list_rows_grid.h"
#include "core/ui/window_parts.h"
#include "masterdata/organisation/payroll_field.h"
#include "payroll/reports/timesheet_report_items.h"
#include "personnel/filters/card_picker_field.h"
#include "personnel/filters/card_range.h"
#include "personnel/filters/report_filter_panel.h"
#include "personnel/picker/personnel_picker.h"

namespace {

// The columns added when the window opens: bold and centred.
class AddedColumns : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills the option from the model, so it has to come first or it would
        // overwrite the alignment and the font set here.
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignCenter;
        option->font.setBold(true);
    }
};

// A day as the date column shows it, in every shape of its month and weekday names.
QStringList everyDateShape()
{
    // Seven days in a row hold each weekday once, so the first week of twelve months gives 12 x 7
    // = 84 texts with every pairing of month and weekday, whatever the year.
    QStringList dates;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= 7; ++day)
            dates << TurkishFormat::mediumDate(QDate(2026, month, day));
    }
    return dates;
}

// Also the lower bound when FormCreate fits the window to its columns.
constexpr int kOpeningWidth = 1000;

} // namespace

TDegeF::TDegeF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Puantaj Bilgileri"));
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);

    auto* options = new QWidget(pages);
    auto* fields = new QFormLayout(options);
    const CardPickerField card = makeCardPickerField(options);
    Kartno = card.edit;
    KartnoButton = card.button;
    Adi = new QLineEdit(options);
    Adi->setMaxLength(15);
    Soyadi = new QLineEdit(options);
    Soyadi->setMaxLength(20);
    Bastarih = new DateField(context.messages, options);
    Bittarih = new DateField(context.messages, options);
    Durum = new QComboBox(options);
    // The entry's position is the number of its Kind: listFilter casts the index straight back.
    // The same holds for the orders below.
    Durum->addItems(TimesheetList::kindCaptions());
    cbSiralama = new QComboBox(options);
    cbSiralama->addItems(TimesheetList::orderCaptions());
    fields->addRow(kSingleCardLabel, card.row);
    fields->addRow(QStringLiteral("Adı"), Adi);
    fields->addRow(QStringLiteral("Soyadı"), Soyadi);
    fields->addRow(QStringLiteral("Başlangıç Tarihi"), Bastarih);
    fields->addRow(QStringLiteral("Bitiş Tarihi"), Bittarih);
    fields->addRow(QStringLiteral("Durum"), Durum);
    fields->addRow(QStringLiteral("Sıralama"), cbSiralama);
    pages->addTab(options, QStringLiteral("Seçenekler"));

    filter = new ReportFilterPanel(
        context, {.codeMode = LookupCodeMode::ListRow, .cardFilter = CardFilter::None}, pages);
    pages->addTab(filter, QStringLiteral("Filitreler"));
    layout->addWidget(pages);

    DBGrid1 = new ListRowsGrid<QVariantList>(this);
    // A row stays the raw list of result values, so that a column can look its value up by name
    // later.
    DBGrid1->setRowOf([](const QVariantList& values) { return values; });
    DBGrid1->setMessages(context.messages, windowTitle());
    layout->addWidget(DBGrid1, 1);
    dxButton2 = makeButton(QStringLiteral("Rapor"), this);
    layout->addWidget(dxButton2, 0, Qt::AlignRight);
    resize(kOpeningWidth, 600);

    // FormCreate fills the fields and sizes the grid, so all of them must exist by now.
    FormCreate();

    // Connected after the start values, so that opening reads the list once.
    for (QLineEdit* edit :
         {Kartno, Adi, Soyadi, static_cast<QLineEdit*>(Bastarih), static_cast<QLineEdit*>(Bittarih)})
        connect(edit, &QLineEdit::textChanged, this, &TDegeF::KartnoChange);
    for (QComboBox* list : {Durum, cbSiralama})
        connect(list, &QComboBox::currentIndexChanged, this, &TDegeF::KartnoChange);
    connect(filter, &ReportFilterPanel::lookupChanged, this, &TDegeF::KartnoChange);
    connect(KartnoButton, &QToolButton::clicked, this, &TDegeF::KartnoButtonClick);
    connect(dxButton2, &QPushButton::clicked, this, &TDegeF::dxButton2Click);
    // Set on the application, since key presses go to the focused control and not to the dialog.
    // It therefore sees the events of other windows too, which eventFilter has to sort out.
    qApp->installEventFilter(this);
}

TDegeF::~TDegeF()
{
    qApp->removeEventFilter(this);
}

bool TDegeF::eventFilter(QObject* watched, QEvent* event)
{
    // Not every receiver of a key press is a widget, so isWidgetType() has to come before the
    // cast. The window() test leaves keys typed in another window, such as a dialog opened over
    // this one, alone. A key that was taken stops here and does not reach the control.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this &&
        FormKeyDown(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool TDegeF::FormKeyDown(int key)
{
    if (key != Qt::Key_F2)
        return false;
    dxButton2Click();
    return true;
}

// The order matters: the overtime conditions and the columns must be ready before the first
// KartnoChange at the end, which builds its query from the conditions and fills the grid.
void TDegeF::FormCreate()
{
    const QDate today = QDate::currentDate();
    Bastarih->setDate(today);
    Bittarih->setDate(today);
    filter->LoadFilterLookups();
    Durum->setCurrentIndex(int(TimesheetList::Kind::All));
    cbSiralama->setCurrentIndex(int(TimesheetList::Order::DateCard));
    // If the read fails, items stays empty and the grid gets just the fixed and the closing
    // columns.
    QList<PayrollField> items;
    runReported(
        m_context.messages, [&] { items = PayrollFields::list(m_context.dmod); }, windowTitle());
    m_overtime = TimesheetList::overtimeConditions(items);

    QList<ListRowsGrid<QVariantList>::Column> columns;
    auto add = [&](const QString& caption, const QString& column) {
        // The column name is copied into the function, which outlives this method. Its position is
        // looked up when a cell is drawn, because m_columnOf is not filled until KartnoChange has
        // opened a list.
        columns.append({caption, [this, column](const QVariantList& row) { return cell(row, column); }});
    };
    add(QStringLiteral("Kart No"), QStringLiteral("PKNO"));
    add(QStringLiteral("Adı"), QStringLiteral("AD"));
    add(QStringLiteral("Soyadı"), QStringLiteral("SOYAD"));
    add(QStringLiteral("Tarih"), QStringLiteral("TARIH"));
    add(QStringLiteral("Giriş"), QStringLiteral("GIRIS"));
    add(QStringLiteral("Çıkış"), QStringLiteral("CIKIS"));
    // The index of the first column that gets the bold, centred delegate; the six before it keep
    // the grid's own look.
    const int fixed = int(columns.size());
    for (const PayrollField& item : items)
        add(item.shortName, SqlName::withCode(QStringLiteral("SAAT"), item.code));
    const std::pair<const char*, const char*> closing[] = {
        {"Dvms.", "DEVAMSIZLIKS"}, {"Geç", "GECS"},        {"Eksik", "EKSIKS"},
        {"Erk.", "ERKENS"},        {"D.Ceza", "DEVCEZAS"}, {"Geç C.", "GECCEZAS"},
        {"Ek.Cz.", "EKCEZAS"},     {"Er.Cz.", "ERCEZAS"},  {"SSK", "SSKD"}};
    // The captions hold Turkish letters and are read as UTF-8; the column names are plain ASCII.
    for (const auto& [caption, column] : closing)
        add(QString::fromUtf8(caption), QLatin1String(column));
    DBGrid1->setColumns(columns);
    // Each column as wide as what it shows; the names keep the grid's width.
    QHeaderView* header = DBGrid1->horizontalHeader();
    header->resizeSection(0, columnWidthFor(*DBGrid1, 0, {QStringLiteral("9999999999")}));
    // Columns are addressed by position here: 0 is the card number, 3 the date, 4 and 5 the entry
    // and exit times. A column added before them above shifts these numbers.
    header->resizeSection(3, columnWidthFor(*DBGrid1, 3, everyDateShape()));
    for (int c : {4, 5})
        header->resizeSection(c, columnWidthFor(*DBGrid1, c, {QStringLiteral("00:00")}));
    // Setting a delegate does not hand it over to the view, so the grid is made its parent to have
    // it deleted with the grid.
    auto* added = new AddedColumns(DBGrid1);
    for (int c = fixed; c < columns.size(); ++c) {
        DBGrid1->setItemDelegateForColumn(c, added);
        header->resizeSection(c, columnWidthFor(*DBGrid1, c, {QStringLiteral("00:00")}, true));
    }
    // Wide enough for every column where the screen lets it.
    const int gridWidth =
        header->length() + 2 * DBGrid1->frameWidth() + DBGrid1->verticalScrollBar()->sizeHint().width() +
        (DBGrid1->verticalHeader()->isHidden() ? 0 : DBGrid1->verticalHeader()->sizeHint().width());
    const QMargins margins = layout()->contentsMargins();
    // For example, a grid of 1300 with margins of 9 on each side gives 1318 on a screen 1920 wide,
    // but 1280 on one of 1280. A grid of 700 leaves the window at 1000.
    resize(std::min(std::max(kOpeningWidth, gridWidth + margins.left() + margins.right()),
                    screen()->availableGeometry().width()),
           height());
    // Called directly, as no signal is connected yet when the window opens.
    KartnoChange();
}

// Leaves persons unset: that condition comes from the filter panel, can fail, and is added by
// KartnoChange. A list with nothing chosen has index -1, which is no enum value, so it falls back
// to the default kind or order.
TimesheetList::Filter TDegeF::listFilter() const
{
    TimesheetList::Filter f;
    f.from = Bastarih->date();
    f.to = Bittarih->date();
    f.card = Kartno->text();
    f.name = Adi->text();
    f.surname = Soyadi->text();
    f.kind =
        Durum->currentIndex() < 0 ? TimesheetList::Kind::All : TimesheetList::Kind(Durum->currentIndex());
    f.order = cbSiralama->currentIndex() < 0 ? TimesheetList::Order::DateCard
                                             : TimesheetList::Order(cbSiralama->currentIndex());
    return f;
}

void TDegeF::KartnoChange()
{
    // A date being typed is read once it is whole.
    if (!Bastarih->date().isValid() || !Bittarih->date().isValid())
        return;
    // Until the list is read again it is empty; a report of it still gets every column its
    // template names.
    DBGrid1->clearRows();
    // Stays empty on each early return below, so a filter is kept only for a list that was really
    // opened.
    m_listed.reset();
    TimesheetList::Filter f = listFilter();
    // A blank card sets no limit and is not checked. Other text must give a card value, or the
    // message is shown and the list stays empty.
    if (!f.card.trimmed().isEmpty() && !cardBoundValue(f.card)) {
        m_context.messages.error(kInvalidCardCaption, invalidCardMessage(kSingleCardLabel));
        return;
    }
    // The panel writes its condition on the columns of KIMLIK, the name the person table has in
    // the list's statement. Without a condition the list stays empty.
    const std::optional<SqlCondition> persons = filter->condition(QStringLiteral("KIMLIK"));
    if (!persons)
        return;
    f.persons = *persons;
    runReportedBusy(
        m_context.messages,
        [&] {
            DBGrid1->showList([&] {
                return std::make_unique<ListCursor>(m_context.dmod.database(),
                                                    TimesheetList::listQuery(f, m_overtime));
            });
            // Reached once showList has returned without an exception.
            m_listed = f;
            m_columnOf.clear();
            const QStringList columns = DBGrid1->cursor()->columns();
            // Going backwards, a later insert replaces an earlier one. KIMLIK.AD stands before
            // BOLUM.AD in the result, so BOLUM's position goes in first and KIMLIK's then
            // overwrites it: "AD" is the person's name.
            for (int c = columns.size() - 1; c >= 0; --c)
                m_columnOf.insert(columns.at(c).toUpper(), c); // the first of a repeated name wins
        },
        windowTitle());
}

QVariant TDegeF::listedValue(int row, const QString& column) const
{
    const std::optional<QVariantList> values = DBGrid1->rowAt(row);
    // The keys are upper case, so a name in any case is found here; cell() does not convert and
    // needs upper case names.
    const int c = m_columnOf.value(column.toUpper(), -1);
    return values && c >= 0 && c < values->size() ? values->at(c) : QVariant();
}

QString TDegeF::cell(const QVariantList& row, const QString& column) const
{
    const int c = m_columnOf.value(column, -1);
    // Before the first list, or for a column the result does not have, the cell is blank.
    if (c < 0 || c >= row.size())
        return {};
    const QVariant& value = row.at(c);
    // A date with a time is shown as its day alone.
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return TurkishFormat::mediumDate(value.toDate());
    return value.toString();
}

void TDegeF::KartnoButtonClick()
{
    // A new text in Kartno sets off textChanged and so KartnoChange; nothing has to be read here.
    pickCardNumber(m_context, this, Kartno);
}

void TDegeF::dxButton2Click()
{
    // F2 ends up here as well, so the right is tested for both ways of printing.
    if (!m_context.session.CheckUserRight(QStringLiteral("RAPOR")))
        return;
    const TimesheetList::Filter f = listFilter();
    // The list's own statement in its snapshot, or by the listed rows' keys once the list let go
    // of it: the rows shown, in their order. The payroll items' times come from each row as the
    // report reads it.
    std::optional<ListSnapshotStatements> statements;
    // Declared outside the lambda, after statements: the rows are pulled while showReport runs,
    // long after the lambda has returned, and their source reads from what statements opened.
    // Being declared later, they are also destroyed first.
    MasterAndDetail rows;
    if (!runReportedBusy(
            m_context.messages,
            [&] {
                const QList<PayrollField> fields = PayrollFields::list(m_context.dmod);
                // Both ways of getting the rows end here, so the report sees the same master and
                // detail whether the rows came by statement or by key.
                const auto withItems = [&](const QStringList& columns, ReportDataset::RowSource source) {
                    rows = masterWithDetail(columns, std::move(source), TimesheetReportItems::columns(),
                                            TimesheetReportItems::rowsOf(columns, fields));
                };
                statements.emplace(m_context.dmod.database(), DBGrid1->cursor());
                if (statements->byIdentity()) {
                    ListedRowsReader& listed = statements->openListed(TimesheetList::rowsByKeys());
                    withItems(listed.columns(), [&listed](QVariantList& row) { return listed.next(row); });
                    return;
                }
                Transaction& t = statements->transaction();
                // The condition is made from the filter the list was opened with, since a date
                // field may meanwhile hold half a date. The transaction is passed on because
                // listedCondition looks up cards in it.
                const SqlCondition where = statements->listed() && m_listed
                                               ? TimesheetList::listedCondition(t, *m_listed, m_overtime)
                                               : SqlCondition();
                Statement& listed =
                    statements->open(TimesheetList::listStatement(where, f.order), where.values);
                withItems(listed.columnNames(), rowSourceOf(listed));
            },
            windowTitle()))
        return;
    // Reached when the rows were opened without an error. From f come the template and the printed
    // date range.
    showReport(this, m_context.messages, m_context.programRoot,
               TimesheetList::reportTemplate(f.order, f.kind), &rows.master, &rows.detail,
               ReportVariables::dateRange(f.from, f.to), m_context.session.isAdministrator());
}

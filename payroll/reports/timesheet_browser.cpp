#include "payroll/reports/timesheet_browser.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

#include "core/data/app_context.h"
#include "core/db/sql_name.h"
#include "core/platform/message_service.h"
#include "core/platform/turkish_format.h"
#include "core/report/report_dataset_from_query.h"
#include "core/report/report_variables.h"
#include "core/report/show_report.h"
#include "core/ui/date_field.h"
#include "core/ui/row_grid.h"
#include "core/ui/window_parts.h"
#include "masterdata/organisation/payroll_field.h"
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
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignCenter;
        option->font.setBold(true);
    }
};

// 35 pixels hold a duration in the small font the columns were laid out for; a larger font
// gets the width of a bold "00:00".
int addedColumnWidth(const QWidget& grid)
{
    QFont bold = grid.font();
    bold.setBold(true);
    return std::max(35, QFontMetrics(bold).horizontalAdvance(QStringLiteral("00:00")) + 8);
}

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

    DBGrid1 = new RowGrid<QVariantList>(this);
    layout->addWidget(DBGrid1, 1);
    dxButton2 = makeButton(QStringLiteral("Rapor"), this);
    layout->addWidget(dxButton2, 0, Qt::AlignRight);
    resize(1000, 600);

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
    qApp->installEventFilter(this);
}

TDegeF::~TDegeF()
{
    qApp->removeEventFilter(this);
}

bool TDegeF::eventFilter(QObject* watched, QEvent* event)
{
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

void TDegeF::FormCreate()
{
    const QDate today = QDate::currentDate();
    Bastarih->setDate(today);
    Bittarih->setDate(today);
    filter->LoadFilterLookups();
    Durum->setCurrentIndex(int(TimesheetList::Kind::All));
    cbSiralama->setCurrentIndex(int(TimesheetList::Order::DateCard));
    QList<PayrollField> items;
    runReported(
        m_context.messages, [&] { items = PayrollFields::list(m_context.dmod); }, windowTitle());
    m_overtime = TimesheetList::overtimeConditions(items);

    QList<RowGrid<QVariantList>::Column> columns;
    auto add = [&](const QString& caption, const QString& column) {
        columns.append({caption, [this, column](const QVariantList& row) { return cell(row, column); }});
    };
    add(QStringLiteral("Kart No"), QStringLiteral("PKNO"));
    add(QStringLiteral("Adı"), QStringLiteral("AD"));
    add(QStringLiteral("Soyadı"), QStringLiteral("SOYAD"));
    add(QStringLiteral("Tarih"), QStringLiteral("TARIH"));
    add(QStringLiteral("Giriş"), QStringLiteral("GIRIS"));
    add(QStringLiteral("Çıkış"), QStringLiteral("CIKIS"));
    const int fixed = int(columns.size());
    for (const PayrollField& item : items)
        add(item.shortName, SqlName::withCode(QStringLiteral("SAAT"), item.code));
    const std::pair<const char*, const char*> closing[] = {
        {"Dvms.", "DEVAMSIZLIKS"}, {"Geç", "GECS"},        {"Eksik", "EKSIKS"},
        {"Erk.", "ERKENS"},        {"D.Ceza", "DEVCEZAS"}, {"Geç C.", "GECCEZAS"},
        {"Ek.Cz.", "EKCEZAS"},     {"Er.Cz.", "ERCEZAS"},  {"SSK", "SSKD"}};
    for (const auto& [caption, column] : closing)
        add(QString::fromUtf8(caption), QLatin1String(column));
    DBGrid1->setColumns(columns);
    auto* added = new AddedColumns(DBGrid1);
    DBGrid1->horizontalHeader()->resizeSection(
        3, DBGrid1->fontMetrics().horizontalAdvance(TurkishFormat::mediumDate(QDate(2026, 8, 31))) + 12);
    for (int c = fixed; c < columns.size(); ++c) {
        DBGrid1->setItemDelegateForColumn(c, added);
        DBGrid1->horizontalHeader()->resizeSection(c, addedColumnWidth(*DBGrid1));
    }
    KartnoChange();
}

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
    // Until the list is read again it is empty; its columns stay, so that a report of it finds
    // every field its template names.
    m_rows = ResultSet(m_rows.columns(), {});
    DBGrid1->setRows({});
    TimesheetList::Filter f = listFilter();
    if (!f.card.trimmed().isEmpty() && !cardBoundValue(f.card)) {
        m_context.messages.error(kInvalidCardCaption, invalidCardMessage(kSingleCardLabel));
        return;
    }
    const std::optional<SqlCondition> persons = filter->condition(QStringLiteral("KIMLIK"));
    if (!persons)
        return;
    f.persons = *persons;
    ResultSet rows;
    if (!runReported(
            m_context.messages, [&] { rows = TimesheetList::rows(m_context.dmod, f, m_overtime); },
            windowTitle()))
        return;
    m_rows = rows;
    m_columnOf.clear();
    for (int c = 0; c < m_rows.columnCount(); ++c)
        m_columnOf.insert(m_rows.columns().at(c).toUpper(), c); // the first of a repeated name wins
    DBGrid1->setRows(m_rows.rows());
}

QString TDegeF::cell(const QVariantList& row, const QString& column) const
{
    const int c = m_columnOf.value(column, -1);
    if (c < 0 || c >= row.size())
        return {};
    const QVariant& value = row.at(c);
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return TurkishFormat::mediumDate(value.toDate());
    return value.toString();
}

void TDegeF::KartnoButtonClick()
{
    pickCardNumber(m_context, this, Kartno);
}

void TDegeF::dxButton2Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("RAPOR")))
        return;
    const TimesheetList::Filter f = listFilter();
    ResultSet items;
    if (!runReported(
            m_context.messages, [&] { items = TimesheetList::itemRows(m_context.dmod, m_rows); },
            windowTitle()))
        return;
    const ReportDataset rows = reportDatasetOf(m_rows);
    const ReportDataset detail = reportDatasetOf(items);
    showReport(this, m_context.messages, m_context.programRoot,
               TimesheetList::reportTemplate(f.order, f.kind), &rows, &detail,
               ReportVariables::dateRange(f.from, f.to), m_context.session.isAdministrator());
}

/*
 * Runs the leave entitlement dialog: it edits the settings, calculates the rows, shows them and
 * opens the report. The constructor builds the controls and then calls FormCreate, which loads the
 * settings into them and remembers that state in m_shown. Hesapla reads the controls as they
 * stand, saved or not, and keeps its result in m_rows and m_computedOn, from which the report is
 * made. Closing by any route passes through done() to FormClose, which writes the settings file
 * only if the controls differ from m_shown.
 */
#include "payroll/steps/leave_entitlement_window.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/platform/program_paths.h"
#include "core/platform/turkish_format.h"
#include "core/report/report_variables.h"
#include "core/report/show_report.h"
#include "core/ui/date_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/number_field.h"
#include "core/ui/typed_field.h"
#include "core/ui/window_parts.h"
#include "masterdata/organisation/payroll_field.h"

namespace {

const QString kCaption = QStringLiteral("Personel Yıllık İzin Hakedişi");

QString numberText(const std::optional<int>& number)
{
    return number ? QString::number(*number) : QString();
}

QString dateText(const QDate& day)
{
    return day.isValid() ? TurkishFormat::shortDate(day) : QString();
}

} // namespace

// Every control is created before FormCreate runs at the end, because FormCreate fills them and
// reads them back.
TPerKidemF::TPerKidemF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;

    auto* left = new QVBoxLayout;
    auto* day = new QFormLayout;
    DateTimePicker1 = new DateField(context.messages, this);
    day->addRow(QStringLiteral("Hesaplama Tarihi"), DateTimePicker1);
    left->addLayout(day);
    auto* field = new QGroupBox(QStringLiteral("Yıllık İzin Bordro Alanı"), this);
    auto* fieldLayout = new QVBoxLayout(field);
    DBLookupComboBox1 = new NameLookup(field);
    fieldLayout->addWidget(DBLookupComboBox1);
    left->addWidget(field);
    auto* ages = new QGroupBox(QStringLiteral("Yaş Hesabı"), this);
    auto* ageFields = new QFormLayout(ages);
    ned18 = new NumberField(3, ages);
    ned50 = new NumberField(3, ages);
    nedSure = new NumberField(3, ages);
    ageFields->addRow(QStringLiteral("Yaşından küçük"), ned18);
    ageFields->addRow(QStringLiteral("Yaşından büyükse"), ned50);
    ageFields->addRow(QStringLiteral("Gün izin"), nedSure);
    left->addWidget(ages);
    top->addLayout(left);

    auto* parameters = new QGroupBox(QStringLiteral("Hesaplama Parametreleri"), this);
    auto* bands = new QVBoxLayout(parameters);
    StringGrid1 = new QTableWidget(1, 3, parameters);
    StringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Başlangıç"), QStringLiteral("Bitiş"), QStringLiteral("Hakediş")});
    // The grid only mirrors m_bands. Text typed into a cell would never reach that list and would
    // vanish at the next showBands, so cells are not editable and changes go through Ekle and Sil.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    bands->addWidget(StringGrid1);
    auto* newBand = new QHBoxLayout;
    NumEdit1 = new NumberField(3, parameters);
    NumEdit2 = new NumberField(3, parameters);
    NumEdit3 = new NumberField(3, parameters);
    BitBtn1 = makeButton(QStringLiteral("Ekle"), parameters);
    BitBtn2 = makeButton(QStringLiteral("Sil"), parameters);
    const std::pair<const char*, NumberField*> numbers[] = {
        {"Başlangıç", NumEdit1}, {"Bitiş", NumEdit2}, {"Hakediş", NumEdit3}};
    for (const auto& [label, edit] : numbers) {
        newBand->addWidget(new QLabel(QString::fromUtf8(label), parameters));
        newBand->addWidget(edit);
    }
    newBand->addWidget(BitBtn1);
    newBand->addWidget(BitBtn2);
    bands->addLayout(newBand);
    top->addWidget(parameters, 1);
    layout->addLayout(top);

    auto* buttons = new QHBoxLayout;
    dxButton1 = makeButton(QStringLiteral("Hesapla"), this);
    bsSkinButton1 = makeButton(QStringLiteral("Rapor"), this);
    Gauge1 = new QProgressBar(this);
    Gauge1->setValue(0);
    buttons->addWidget(dxButton1);
    buttons->addWidget(Gauge1, 1);
    buttons->addWidget(bsSkinButton1);
    layout->addLayout(buttons);

    using Row = LeaveEntitlement::Row;
    // The columns turn a Row into text for display only; the report takes the rows themselves from
    // this same model. Unknown dates, ages and years show as empty cells.
    m_rows.setColumns({
        {QStringLiteral("Adı Soyadı"), [](const Row& r) { return r.name; }},
        {QStringLiteral("İşe Gir. Tar."), [](const Row& r) { return dateText(r.started); }},
        {QStringLiteral("Doğum Tar."), [](const Row& r) { return dateText(r.born); }},
        {QStringLiteral("Yaş"), [](const Row& r) { return numberText(r.age); }},
        {QStringLiteral("Çal. Yılı"), [](const Row& r) { return numberText(r.years); }},
        {QStringLiteral("Hekediş"), [](const Row& r) { return QString::number(r.entitled); }},
        {QStringLiteral("Kullanılan"), [](const Row& r) { return QString::number(r.taken); }},
        {QStringLiteral("Kalan"), [](const Row& r) { return QString::number(r.left()); }},
    });
    bsSkinDBGrid1 = new QTableView(this);
    bsSkinDBGrid1->setModel(&m_rows);
    bsSkinDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(bsSkinDBGrid1, 1);
    resize(900, 600);

    connect(BitBtn1, &QPushButton::clicked, this, &TPerKidemF::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TPerKidemF::BitBtn2Click);
    connect(dxButton1, &QPushButton::clicked, this, &TPerKidemF::dxButton1Click);
    connect(bsSkinButton1, &QPushButton::clicked, this, &TPerKidemF::bsSkinButton1Click);

    FormCreate();
}

QString TPerKidemF::settingsPath() const
{
    return ProgramPaths::below(m_context.programRoot, QStringLiteral("Data/Izin.inf"));
}

// Fills the controls in an order that matters: the lookup gets its names before one is chosen, and
// m_shown is taken last. A failed field list does not stop the settings from loading.
void TPerKidemF::FormCreate()
{
    m_fields.clear();
    runReported(m_context.messages, [&] {
        for (const PayrollField& f : PayrollFields::list(m_context.dmod))
            m_fields << std::pair{f.code, f.name};
    });
    // The names go in with the same order as m_fields, because dxButton1Click uses the lookup's
    // index to find the field's code.
    QStringList names;
    for (const auto& [code, name] : m_fields)
        names << name;
    DBLookupComboBox1->setNames(names);

    QString problem;
    const LeaveSettings settings = LeaveSettings::load(settingsPath(), &problem);
    if (!problem.isEmpty())
        m_context.messages.error(kErrorCaption, problem);
    // Set only for a file that exists but could not be read, so that FormClose does not overwrite
    // its contents with the design values. A file that is merely missing may be created on
    // closing.
    m_unreadable = !problem.isEmpty() && QFileInfo::exists(settingsPath());
    DBLookupComboBox1->setName(settings.fieldName);
    ned18->setText(settings.lowerAge);
    ned50->setText(settings.upperAge);
    nedSure->setText(settings.fixedDays);
    m_bands = settings.bands;
    showBands();
    DateTimePicker1->setDate(QDate::currentDate());
    // Read back from the controls, not copied from the loaded settings, so whatever the controls
    // alter while being filled does not count as a user's change.
    m_shown = this->settings();
}

// Both the calculation and the comparison on closing use this snapshot. The bands come from
// m_bands, never from the grid, whose single empty row may stand for no band at all.
LeaveSettings TPerKidemF::settings() const
{
    LeaveSettings s;
    s.fieldName = DBLookupComboBox1->name();
    s.lowerAge = ned18->text();
    s.upperAge = ned50->text();
    s.fixedDays = nedSure->text();
    s.bands = m_bands;
    return s;
}

// Rebuilds the whole grid from m_bands, so it has to follow each change of that list. setItem
// takes ownership of the new item and deletes the one it replaces.
void TPerKidemF::showBands()
{
    const QList<LeaveBand> rows = LeaveBands::rowsOf(m_bands);
    StringGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QString cells[] = {rows[r].from, rows[r].to, rows[r].days};
        for (int c = 0; c < 3; ++c)
            StringGrid1->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

// The band is added as typed; its numbers are checked only when Hesapla calls ruleOf. It goes to
// the end of the list, where it takes precedence over earlier bands that hold the same years.
void TPerKidemF::BitBtn1Click()
{
    m_bands << LeaveBand{NumEdit1->text(), NumEdit2->text(), NumEdit3->text()};
    showBands();
    // The new row exists only after showBands, so it is selected here and not earlier.
    StringGrid1->setCurrentCell(StringGrid1->rowCount() - 1, 0);
}

// The row number is taken before showBands rebuilds the grid.
void TPerKidemF::BitBtn2Click()
{
    const int row = StringGrid1->currentRow();
    LeaveBands::remove(m_bands, row);
    showBands();
    // Keeps the selection at the same place, clamped to the rows left: removing row 2 of three
    // leaves two rows and selects row 1. With no current row, -1 becomes 0.
    if (StringGrid1->rowCount() > 0)
        StringGrid1->setCurrentCell(std::min(std::max(row, 0), StringGrid1->rowCount() - 1), 0);
}

// Checks the input, computes, writes the packet and only then shows the rows; each step returns on
// failure. If the input is refused or the calculation fails, the rows of the previous run stay on
// show.
void TPerKidemF::dxButton1Click()
{
    if (!typedFieldsHoldValues({DateTimePicker1}))
        return;
    QString problem;
    const std::optional<LeaveEntitlement::Rule> rule = LeaveEntitlement::ruleOf(settings(), &problem);
    if (!rule) {
        m_context.messages.error(QStringLiteral("Uyarı"), problem);
        return;
    }
    // With no field chosen, or an index outside m_fields, this stays empty and compute counts no
    // days as taken.
    std::optional<qint64> field;
    const int chosen = DBLookupComboBox1->currentIndex();
    if (chosen >= 0 && chosen < m_fields.size())
        field = m_fields[chosen].first;
    const QDate day = DateTimePicker1->date();
    // Filled apart from m_rows, so a calculation that breaks off cannot leave a partial list in
    // the grid.
    QList<LeaveEntitlement::Row> rows;
    Gauge1->setValue(0);
    if (!runReported(
            m_context.messages,
            [&] {
                rows =
                    LeaveEntitlement::compute(m_context.dmod, *rule, field, day, [this](int step, int total) {
                        // The maximum comes first because QProgressBar ignores a value outside its
                        // range: at the default maximum of 100, step 101 of 250 would not show.
                        Gauge1->setMaximum(total);
                        Gauge1->setValue(step);
                    });
            },
            kCaption))
        return;
    const QString packet = ProgramPaths::below(m_context.programRoot, QStringLiteral("Temp/Perizin.xml"));
    if (!LeaveEntitlement::writePacket(packet, rows)) {
        m_context.messages.error(kErrorCaption, QStringLiteral("%1 dosyası oluşturulamadı.").arg(packet));
        // The grid is emptied when the packet cannot be written, so it does not show rows the
        // packet lacks.
        m_rows.setRows({});
        return;
    }
    // Rows and day are stored together, so the date given to the report is the one these rows were
    // computed for, even if the date field is changed afterwards.
    m_rows.setRows(rows);
    m_computedOn = day;
}

// Prints the last calculated rows, not the controls' present values; changed settings or dates
// show up only after another Hesapla. An invalid m_computedOn is passed as a null TARIH.
void TPerKidemF::bsSkinButton1Click()
{
    const ReportDataset dataset = LeaveEntitlement::reportRows(m_rows.rows());
    ReportVariables variables;
    variables.set(QStringLiteral("TARIH"), m_computedOn.isValid() ? QVariant(m_computedOn) : QVariant());
    showReport(this, m_context.messages, m_context.programRoot, QStringLiteral("IzinHakedis"), &dataset,
               nullptr, variables, m_context.session.isAdministrator());
}

// Runs its work once, however often done() is called. A failed save is reported but does not keep
// the dialog open.
void TPerKidemF::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    // Unchanged settings are left as the file holds them: after a missing or unreadable file
    // they are the design values, and the lookup drops a field name it does not list.
    const LeaveSettings changed = settings();
    if (changed == m_shown)
        return;
    if (m_unreadable) {
        m_context.messages.error(
            kErrorCaption,
            QStringLiteral("%1 dosyası okunamadığı için değişiklikler kaydedilmedi.").arg(settingsPath()));
        return;
    }
    if (!changed.save(settingsPath()))
        m_context.messages.error(kErrorCaption,
                                 QStringLiteral("%1 dosyasına yazılamadı.").arg(settingsPath()));
}

// QDialog's accept(), reject() and the window's close button all end in done(), which makes this
// the one place to save from. FormClose goes first, while the dialog is still open.
void TPerKidemF::done(int result)
{
    FormClose();
    QDialog::done(result);
}

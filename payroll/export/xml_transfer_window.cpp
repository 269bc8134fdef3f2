/*
 * Lets the user choose the fields, dates, persons and order of an export, keeps the field choice
 * in the settings file and runs the export. Each field page has an entry in m_pages whose
 * catalogue and chosen lists are the data; the grids only show them, row for row, and are refilled
 * after a change. An export checks the input, fills a Request and runs XmlTransfer::write inside
 * runWhileWaiting on a database connection of its own. Row counts come back through atomics that a
 * timer puts on the progress bar, and m_stop ends the export early.
 */
#include "payroll/export/xml_transfer_window.h"

#include <QDateTime>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/data/data_module.h"
#include "core/db/database.h"
#include "core/platform/message_service.h"
#include "core/ui/date_field.h"
#include "core/ui/progress_pace.h"
#include "core/ui/run_while_waiting.h"
#include "core/ui/typed_field.h"
#include "core/ui/window_parts.h"
#include "masterdata/organisation/payroll_field.h"
#include "payroll/export/cell_text.h"
#include "payroll/export/transfer_settings.h"
#include "payroll/export/xml_transfer.h"
#include "personnel/filters/org_filter.h"
#include "personnel/filters/org_filter_window.h"
#include "personnel/filters/report_filter_panel.h"

namespace {

const QString kCaption = QStringLiteral("XML İçin Transfer Modülü");
const QString kQualifier = QStringLiteral("kimlik");

QTableWidget* makeGrid(const QString& title, QWidget* parent)
{
    auto* grid = new QTableWidget(0, 1, parent);
    grid->setHorizontalHeaderLabels({title});
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid only mirrors a list, so a text edited in place would not reach the data behind it.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

// The wage catalogue shows its captions without Turkish letters, as they are exported.
QString shownCaption(TXmlTransferF::FieldPage page, const BordroField& field)
{
    // Only the shown text is folded; the field in the list keeps its caption, and that is what
    // gets saved.
    return page == TXmlTransferF::FieldPage::Wage ? AsciiFold(field.caption) : field.caption;
}

void showFields(QTableWidget* grid, TXmlTransferF::FieldPage page, const QList<BordroField>& fields)
{
    // A smaller count drops the surplus rows, and setItem replaces the items of the others, so the
    // grid needs no clearing first.
    grid->setRowCount(int(fields.size()));
    for (int row = 0; row < fields.size(); ++row)
        grid->setItem(row, 0, new QTableWidgetItem(shownCaption(page, fields[row])));
}

} // namespace

TXmlTransferF::TXmlTransferF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    layout->addWidget(PageControl1, 1);

    // "Seçenekler"
    auto* options = new QWidget(PageControl1);
    auto* optionsLayout = new QVBoxLayout(options);
    filter = new ReportFilterPanel(context, {.lookups = false}, options);
    optionsLayout->addWidget(filter);
    auto* dates = new QFormLayout;
    BaslaT = new DateField(context.messages, options);
    BitisT = new DateField(context.messages, options);
    dates->addRow(QStringLiteral("Başlangıç Tarihi"), BaslaT);
    dates->addRow(QStringLiteral("Bitiş Tarihi"), BitisT);
    optionsLayout->addLayout(dates);
    auto* order = new QGroupBox(QStringLiteral("Sıralama"), options);
    auto* orders = new QVBoxLayout(order);
    spkno = new QRadioButton(QStringLiteral("Kart No"), order);
    sad = new QRadioButton(QStringLiteral("Ad - Soyad"), order);
    ssad = new QRadioButton(QStringLiteral("Soyad - Ad"), order);
    sigt = new QRadioButton(QStringLiteral("İşe Giriş Tarihi"), order);
    // Radio buttons of one parent exclude each other, so the group box is enough to keep a single
    // order checked.
    for (QRadioButton* button : {spkno, sad, ssad, sigt})
        orders->addWidget(button);
    spkno->setChecked(true);
    optionsLayout->addWidget(order);
    dxButton3 = makeButton(QStringLiteral("Filitre"), options);
    optionsLayout->addWidget(dxButton3);
    optionsLayout->addStretch(1);
    PageControl1->addTab(options, QStringLiteral("Seçenekler"));

    // "Alanlar"
    auto* fields = new QTabWidget(PageControl1);
    // makeFieldPage hands the two grids back through the pointers and also enters them in m_pages,
    // which the later show and move steps use.
    fields->addTab(makeFieldPage(FieldPage::Personnel, QStringLiteral("Personel Kimlik Bilgileri"),
                                 &sgPKBFieldList, &sgPKBSelectField),
                   QStringLiteral("Personel Kimlik Bilgileri"));
    fields->addTab(makeFieldPage(FieldPage::Timesheet, QStringLiteral("Puantaj Bilgileri"), &sgPBFieldList,
                                 &sgPBSelectField),
                   QStringLiteral("Puantaj Bilgileri"));
    fields->addTab(
        makeFieldPage(FieldPage::Wage, QStringLiteral("Dönem Bilgileri"), &sgUBFieldList, &sgUBSelectField),
        QStringLiteral("Ücret Bilgileri"));
    PageControl1->addTab(fields, QStringLiteral("Alanlar"));

    auto* file = new QHBoxLayout;
    file->addWidget(new QLabel(QStringLiteral("Aktarılacak Dosya"), this));
    edTransferFileName = new QLineEdit(this);
    file->addWidget(edTransferFileName, 1);
    edTransferFileNameButton = new QToolButton(this);
    edTransferFileNameButton->setText(QStringLiteral("..."));
    file->addWidget(edTransferFileNameButton);
    layout->addLayout(file);
    Gauge1 = new QProgressBar(this);
    Gauge1->setValue(0);
    layout->addWidget(Gauge1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    dxButton2 = makeButton(QStringLiteral("Aktar"), this);
    dxButton1 = makeButton(QStringLiteral("Ayarları Kaydet"), this);
    buttons->addWidget(dxButton2);
    buttons->addWidget(dxButton1);
    layout->addLayout(buttons);
    resize(560, 520);

    connect(dxButton1, &QPushButton::clicked, this, &TXmlTransferF::dxButton1Click);
    connect(dxButton2, &QPushButton::clicked, this, &TXmlTransferF::dxButton2Click);
    connect(dxButton3, &QPushButton::clicked, this, &TXmlTransferF::dxButton3Click);
    connect(edTransferFileNameButton, &QToolButton::clicked, this,
            &TXmlTransferF::edTransferFileNameButtonClick);

    fOrganizasyonFilitre = new TfOrganizasyonFilitre(context, this);
    // Comes last because it fills the name field, the grids and the date fields created above.
    FormCreate();
}

QWidget* TXmlTransferF::makeFieldPage(FieldPage page, const QString& title, QTableWidget** list,
                                      QTableWidget** select)
{
    auto* area = new QWidget(this);
    auto* layout = new QHBoxLayout(area);
    *list = makeGrid(title, area);
    *select = makeGrid(title, area);
    auto* add = new QToolButton(area);
    add->setText(QStringLiteral(">"));
    auto* remove = new QToolButton(area);
    remove->setText(QStringLiteral("<"));
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(add);
    middle->addWidget(remove);
    middle->addStretch(1);
    layout->addWidget(*list, 1);
    layout->addLayout(middle);
    layout->addWidget(*select, 1);

    // The enum value serves as the index into m_pages here and in the other methods, so a new page
    // needs a place in that array too.
    m_pages[size_t(page)].list = *list;
    m_pages[size_t(page)].select = *select;
    // The page is captured by value, because the connection lives on after this call has returned.
    connect(add, &QToolButton::clicked, this, [this, page] { addField(page); });
    connect(remove, &QToolButton::clicked, this, [this, page] { removeField(page); });
    // The double click has already made its row the current one, and the current row is what
    // addField reads.
    connect(*list, &QTableWidget::cellDoubleClicked, this, [this, page] { addField(page); });
    connect(*select, &QTableWidget::cellDoubleClicked, this, [this, page] { removeField(page); });
    return area;
}

void TXmlTransferF::FormCreate()
{
    LoadXmlSettings();
    QList<PayrollField> payrollFields;
    // If the fields cannot be read, payrollFields stays the empty list it was declared as, and the
    // timesheet catalogue is built from that.
    runReported(
        m_context.messages, [&] { payrollFields = PayrollFields::list(m_context.dmod); }, kCaption);
    m_pages[size_t(FieldPage::Timesheet)].catalogue = TransferFields::timesheet(payrollFields);
    m_pages[size_t(FieldPage::Wage)].catalogue = TransferFields::wage();
    m_pages[size_t(FieldPage::Personnel)].catalogue = TransferFields::personnel();
    for (FieldPage page : {FieldPage::Personnel, FieldPage::Timesheet, FieldPage::Wage})
        showCatalogue(page);

    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    BaslaT->setDate(first);
    // The first day plus the month's length less one: in a month of 30 days, 29 days after the 1st
    // is the 30th.
    BitisT->setDate(first.addDays(first.daysInMonth() - 1));
}

void TXmlTransferF::LoadXmlSettings()
{
    XmlTransferSettings settings;
    // A failed read is reported but does not end the method; the name and the lists below are set
    // from settings in either case.
    if (!loadXmlSettings(xmlSettingsPath(m_context.programRoot), settings))
        m_context.messages.error(
            kCaption,
            QStringLiteral("Ayar dosyası okunamadı: %1").arg(xmlSettingsPath(m_context.programRoot)));
    edTransferFileName->setText(settings.fileName);
    m_pages[size_t(FieldPage::Personnel)].chosen = settings.kimlik;
    m_pages[size_t(FieldPage::Timesheet)].chosen = settings.puantaj;
    m_pages[size_t(FieldPage::Wage)].chosen = settings.ucret;
    for (FieldPage page : {FieldPage::Personnel, FieldPage::Timesheet, FieldPage::Wage})
        showChosen(page);
}

void TXmlTransferF::dxButton1Click()
{
    // The order must follow the members of XmlTransferSettings: the three lists have the same
    // type, so swapped pages would compile and be saved under each other's sections.
    const XmlTransferSettings settings{edTransferFileName->text(), chosen(FieldPage::Personnel),
                                       chosen(FieldPage::Timesheet), chosen(FieldPage::Wage)};
    const QString path = xmlSettingsPath(m_context.programRoot);
    if (!saveXmlSettings(path, settings))
        m_context.messages.error(kCaption, QStringLiteral("Dosya yazılamadı: %1").arg(path));
}

void TXmlTransferF::dxButton2Click()
{
    // Each check down to the card condition returns before the button is disabled and m_exporting
    // is set, so a refusal has nothing to undo.
    if (!m_context.session.CheckUserRight(QStringLiteral("RAPOR")))
        return;
    XmlTransfer::Request request;
    request.sheet.personnel = chosen(FieldPage::Personnel);
    request.sheet.timesheet = chosen(FieldPage::Timesheet);
    request.sheet.wage = chosen(FieldPage::Wage);
    // Asked before the dates and the filter, since a workbook without one of its column groups is
    // refused whatever they hold.
    if (const QString refusal = XmlTransfer::emptyChoice(request.sheet); !refusal.isEmpty()) {
        m_context.messages.error(XmlTransfer::kMissingFieldsCaption, refusal);
        return;
    }
    if (!typedFieldsHoldValues({BaslaT, BitisT}))
        return;
    const std::optional<SqlCondition> cards = filter->condition(kQualifier);
    if (!cards)
        return;

    request.path = XmlTransfer::filePath(m_context.programRoot, edTransferFileName->text());
    request.query.from = BaslaT->date();
    request.query.to = BitisT->date();
    request.query.persons =
        allOf({*cards, orgFilterCondition(fOrganizasyonFilitre->OrgFilterText(), kQualifier)});
    // spkno has no branch: while it is checked, the query keeps the order it was created with.
    if (sad->isChecked())
        request.query.order = TransferQuery::Order::NameSurname;
    else if (ssad->isChecked())
        request.query.order = TransferQuery::Order::SurnameName;
    else if (sigt->isChecked())
        request.query.order = TransferQuery::Order::HireDate;
    request.created = QDateTime::currentDateTime();

    // The worker tells the rows done; the window shows them at its own pace.
    std::atomic<int> done = 0;
    // Both counters are atomic because the export sets them while showProgress reads them from the
    // window's timer.
    std::atomic<int> total = 0;
    const auto showProgress = [&] {
        // A maximum of 0 would turn the bar into a busy indicator, so an export without rows gets
        // 1. The two counters are read one after the other and may not belong to the same row; the
        // value is therefore limited to the maximum, as QProgressBar ignores a value beyond its
        // range.
        Gauge1->setMaximum(std::max(total.load(), 1));
        Gauge1->setValue(std::min(done.load(), Gauge1->maximum()));
    };
    // Declared after the counters, so it is destroyed before them and cannot fire into variables
    // that are gone.
    QTimer gauge;
    gauge.setInterval(ProgressPace::kIntervalMs);
    connect(&gauge, &QTimer::timeout, this, showProgress);
    Gauge1->setValue(0);
    // A stop stays: once the program is ending, an export started afterwards stops at once.
    m_exporting = true;
    // The window still handles events during the export, so a second click has to be kept from
    // starting another one.
    dxButton2->setEnabled(false);
    // Restores the flag and the button however the method is left, by an exception too; without it
    // the window could no longer be closed, as done ignores requests while m_exporting is set.
    const auto end = qScopeGuard([&] {
        m_exporting = false;
        dxButton2->setEnabled(true);
    });
    gauge.start();
    runReported(
        m_context.messages,
        [&] {
            // Stopped is caught inside the reported call, so a stop ends quietly, while DbError
            // and FileError pass on to runReported.
            try {
                runWhileWaiting([&] {
                    // The connection is opened and used within the same function, apart from the
                    // one the window works with, and is released when write returns or throws.
                    const std::unique_ptr<Database> own = m_context.dmod.attachAgain();
                    XmlTransfer::write(
                        *own, request,
                        [&](int rowsDone, int rows) {
                            // Runs once with 0 before the first row and then after each row, so it
                            // only stores the numbers and leaves the drawing to the timer.
                            done = rowsDone;
                            total = rows;
                        },
                        &m_stop);
                });
            } catch (const XmlTransfer::Stopped&) {
                // The program is ending; the earlier file stays.
            }
        },
        kCaption);
    // The rows done since the last tick have not been shown yet, and a short export may end before
    // the first tick, so the bar is brought up to date once more.
    gauge.stop();
    showProgress();
}

void TXmlTransferF::stopForTermination()
{
    // Only sets the flag and does not wait: a running export notices it after the row in hand, so
    // it may still be at work when this returns.
    m_stop = true;
}

void TXmlTransferF::done(int result)
{
    // Accepting, rejecting and closing a QDialog all come through here. Ignoring them during an
    // export keeps the window, whose m_stop and progress bar the export still uses, open until it
    // has ended.
    if (!m_exporting)
        QDialog::done(result);
}

void TXmlTransferF::dxButton3Click()
{
    // The answer of the dialog is not needed here: the filter text is asked for when an export
    // starts.
    fOrganizasyonFilitre->exec();
}

void TXmlTransferF::bsSkinSpeedButton1Click()
{
    // Takes the same path as the ">" button of the personnel page; the handlers below do likewise
    // for their pages and directions.
    addField(FieldPage::Personnel);
}

void TXmlTransferF::bsSkinSpeedButton2Click()
{
    removeField(FieldPage::Personnel);
}

void TXmlTransferF::bsSkinSpeedButton3Click()
{
    addField(FieldPage::Timesheet);
}

void TXmlTransferF::bsSkinSpeedButton4Click()
{
    removeField(FieldPage::Timesheet);
}

void TXmlTransferF::bsSkinSpeedButton5Click()
{
    addField(FieldPage::Wage);
}

void TXmlTransferF::bsSkinSpeedButton6Click()
{
    removeField(FieldPage::Wage);
}

void TXmlTransferF::MaskEdit1ButtonClick()
{
    filter->MaskEdit1ButtonClick();
}

void TXmlTransferF::MaskEdit2ButtonClick()
{
    filter->MaskEdit2ButtonClick();
}

void TXmlTransferF::edTransferFileNameButtonClick()
{
    const QString chosenName = m_context.messages.saveFileName(
        kCaption, QDir(m_context.programRoot).filePath(QStringLiteral("Transfer/Transfer.xml")),
        QStringLiteral("Xml File (*.xml)"));
    // An empty answer leaves the name in the field as it was.
    if (!chosenName.isEmpty())
        edTransferFileName->setText(chosenName);
}

void TXmlTransferF::addField(FieldPage page)
{
    Page& p = m_pages[size_t(page)];
    const int row = p.list->currentRow();
    // currentRow is -1 when no row is current. The upper bound protects the catalogue, which the
    // row number indexes directly.
    if (row < 0 || row >= p.catalogue.size())
        return;
    // The limit is the same one readList applies, so every field of a full list is still there
    // after saving and loading.
    if (p.chosen.size() >= kMaxChosenFields) {
        m_context.messages.error(
            QStringLiteral("Uyarı"),
            QStringLiteral("Bir listeye en fazla %1 alan seçilebilir.").arg(kMaxChosenFields));
        return;
    }
    // The field is copied and stays in the catalogue, so it can be chosen again; the new one goes
    // to the end, and the order of choosing becomes the order of the columns.
    p.chosen.append(p.catalogue[row]);
    showChosen(page);
    // Makes the new row current, so that "<" pressed next takes back this very field. The third
    // field, for example, is row 2.
    p.select->setCurrentCell(int(p.chosen.size()) - 1, 0);
}

void TXmlTransferF::removeField(FieldPage page)
{
    Page& p = m_pages[size_t(page)];
    const int row = p.select->currentRow();
    if (row < 0 || row >= p.chosen.size())
        return;
    p.chosen.removeAt(row);
    // Removing row 1 of 4 moves the fields of rows 2 and 3 up, so the whole grid is filled anew.
    showChosen(page);
}

void TXmlTransferF::showCatalogue(FieldPage page)
{
    showFields(m_pages[size_t(page)].list, page, m_pages[size_t(page)].catalogue);
    // With the first row current, ">" works without a click into the grid; an empty catalogue has
    // no row 0 to select.
    if (!m_pages[size_t(page)].catalogue.isEmpty())
        m_pages[size_t(page)].list->setCurrentCell(0, 0);
}

void TXmlTransferF::showChosen(FieldPage page)
{
    // Must follow each change of chosen, because removeField takes the grid's row number as the
    // index into that list.
    showFields(m_pages[size_t(page)].select, page, m_pages[size_t(page)].chosen);
}

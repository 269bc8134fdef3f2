/*
 * Shows the transfer dialog and follows a running import as its observer. dxButton1Click passes
 * the window itself to runTransfer, which runs to its end inside the click. The line callbacks
 * only collect lines and counters in members; showProgress moves them to the widgets when m_pace
 * says it is due, and once more after the run. m_importing spans the run: it keeps the dialog from
 * closing and lets showProgress process paint events. The tolerance text is loaded from the
 * settings on showing and written back on closing.
 */
#include "attendance/import/import_window.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "attendance/import/transfer_run.h"
#include "attendance/import/transfer_settings.h"
#include "attendance/layouts/terminal_layout_store.h"
#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/ui/column_width.h"
#include "core/ui/window_parts.h"

namespace {

QLineEdit* counterField(QWidget* parent)
{
    auto* field = new QLineEdit(QStringLiteral("0"), parent);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    return field;
}

} // namespace

Taktarf::Taktarf(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Saatten Gelen Bilgileri Aktar"));
    saatliste = new QComboBox(this);
    // Taken as typed: "Transfer" refuses what is no whole number of minutes, never alters it.
    MaskEdit1 = new QLineEdit(this);
    SpeedButton3 = makeButton(QStringLiteral("Terminal Okut"), this);
    dxButton1 = makeButton(QStringLiteral("Transfer"), this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    // The grid starts with one row that holds no items; addRejectRows recognises it by that and
    // fills it first.
    StringGrid1 = new QTableWidget(1, 3, this);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A transfer line and a card number whole; the reason takes the rest of the grid.
    StringGrid1->setColumnWidth(
        0, columnWidthFor(*StringGrid1, 0, {QStringLiteral("001,0000000000,1,2026/12/31,23:59:59")}));
    StringGrid1->setColumnWidth(2, columnWidthFor(*StringGrid1, 2, {QStringLiteral("0000000000")}));
    StringGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    StringGrid1->setWordWrap(false);
    Gauge1 = new QProgressBar(this);
    Gauge1->setFormat(QStringLiteral("%p%"));
    StaticText1 = counterField(this);
    StaticText2 = counterField(this);
    StaticText3 = counterField(this);
    StaticText4 = counterField(this);
    StaticText6 = counterField(this);
    StaticText7 = counterField(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Terminal"), this));
    top->addWidget(saatliste, 1);
    top->addWidget(new QLabel(QStringLiteral("Tolerans"), this));
    top->addWidget(MaskEdit1);
    top->addWidget(new QLabel(QStringLiteral("Dakika"), this));
    top->addWidget(SpeedButton3);
    top->addWidget(dxButton1);

    auto* counters = new QGroupBox(QStringLiteral("Aktarım Bilgileri"), this);
    auto* grid = new QGridLayout(counters);
    const QList<QPair<const char*, QLineEdit*>> fields = {
        {"Aktarılan Kayıt Sayısı", StaticText1}, {"Tanımsız Personel", StaticText2},
        {"Geçersiz Tarih Saat", StaticText3},    {"Tekrar Eden Kart", StaticText4},
        {"Geçersiz Terminal", StaticText6},      {"Geçersiz Mazeret Kartı", StaticText7},
    };
    for (int i = 0; i < fields.size(); ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(fields[i].first), counters), i, 0);
        grid->addWidget(fields[i].second, i, 1);
    }

    auto* middle = new QHBoxLayout;
    middle->addWidget(StringGrid1, 2);
    middle->addWidget(counters, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(Memo1);
    layout->addWidget(Gauge1);
    resize(760, 520);

    // The activated signal comes from the user's choice only, so the setCurrentIndex calls in
    // LoadTerminalTypes do not trigger a second load.
    connect(saatliste, &QComboBox::activated, this, &Taktarf::saatlisteClick);
    connect(SpeedButton3, &QPushButton::clicked, this, &Taktarf::SpeedButton3Click);
    connect(dxButton1, &QPushButton::clicked, this, &Taktarf::dxButton1Click);
}

void Taktarf::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; loading then would wipe the results on display.
    if (!event->spontaneous())
        FormShow();
}

void Taktarf::done(int result)
{
    // Closing the dialog, Escape, accept and reject all end up here, so this one check keeps the
    // window alive while runTransfer still calls into it.
    if (m_importing)
        return;
    FormClose();
    QDialog::done(result);
}

void Taktarf::FormShow()
{
    MaskEdit1->setText(TransferSettings(m_context.programRoot).toleranceText());
    LoadTerminalTypes();
    ResetImportWindow();
}

void Taktarf::FormClose()
{
    // Saved as typed and whatever the dialog's result, even when no transfer was run.
    TransferSettings(m_context.programRoot).writeToleranceText(MaskEdit1->text());
}

void Taktarf::LoadTerminalTypes()
{
    saatliste->clear();
    m_chosen.reset();
    runReported(m_context.messages, [&] {
        const QList<TerminalLayout> types = TerminalLayouts::list(m_context.dmod);
        for (const TerminalLayout& type : types)
            saatliste->addItem(type.name);
        // QComboBox selects the first item added to an empty list; this undoes it, so that without
        // a default type nothing appears chosen while m_chosen is empty.
        saatliste->setCurrentIndex(-1);
        for (int i = 0; i < types.size(); ++i) {
            if (types[i].isDefault) {
                saatliste->setCurrentIndex(i);
                m_chosen = types[i];
                break;
            }
        }
    });
}

void Taktarf::saatlisteClick()
{
    LoadChosenTerminalType();
}

void Taktarf::LoadChosenTerminalType()
{
    // Emptied before the lookup, so that a failed one leaves no type chosen instead of the
    // previous one.
    m_chosen.reset();
    if (saatliste->currentIndex() < 0)
        return;
    const QString name = saatliste->currentText();
    runReported(m_context.messages, [&] { m_chosen = TerminalLayouts::find(m_context.dmod, name); });
}

void Taktarf::SpeedButton3Click()
{
    // Read again from the database, so that a driver program changed since the list was filled is
    // the one started.
    LoadChosenTerminalType();
    // Only the program the administrator stored for the type, with no arguments.
    if (m_chosen && !m_chosen->driverProgram.trimmed().isEmpty())
        m_context.messages.startProgram(pathBelowRoot(m_context.programRoot, m_chosen->driverProgram));
}

void Taktarf::dxButton1Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("SGBA")))
        return;
    dxButton1->setEnabled(false);
    m_importing = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Runs on every way out, also when an exception leaves the run; otherwise the dialog could not
    // be closed any more and the button would stay disabled.
    const auto end = qScopeGuard([this] {
        m_importing = false;
        QApplication::restoreOverrideCursor();
        dxButton1->setEnabled(true);
    });
    // The tolerance goes in as raw text for the run to judge, and the last member, the step hook,
    // stays empty.
    const TransferRequest request{
        m_context.programRoot, m_chosen, MaskEdit1->text(), m_context.session.currentUserName(), {}};
    runTransfer(m_context.dmod, m_context.messages, request, *this);
    // Shows what was collected since the last due update. The guard has not run yet, so
    // m_importing is still true and the window paints here too.
    showProgress();
}

void Taktarf::ResetImportWindow()
{
    // Deleting the items and going back to one row restores the empty first row that addRejectRows
    // looks for.
    StringGrid1->clearContents();
    StringGrid1->setRowCount(1);
    Gauge1->setMaximum(100);
    Gauge1->setValue(0);
    showCounters({});
    Memo1->clear();
    m_linesRead = 0;
    m_counters = {};
    // Lines not yet shown go too; after a failed import the closing showProgress would otherwise
    // list lines that were not stored.
    m_acceptedLines.clear();
    m_rejectedLines.clear();
    m_pace.restart();
}

void Taktarf::AddRejectRow(const QString& line, const QString& value, const QString& reason)
{
    // The order changes here: RejectedLine holds the reason before the value, the parameters name
    // the value first.
    addRejectRows({{line, reason, value}});
}

void Taktarf::addRejectRows(const QList<RejectedLine>& rejects)
{
    if (rejects.isEmpty())
        return;
    // The first reject fills the empty row the grid starts with; the rest come in one step.
    int row = StringGrid1->rowCount() - 1;
    // With the empty starting row, row stays 0 and three rejects make three rows. With those
    // filled, row goes from 2 to 3 and two more rejects make five.
    if (StringGrid1->item(row, 0))
        ++row;
    StringGrid1->setRowCount(row + int(rejects.size()));
    for (const RejectedLine& rejected : rejects) {
        StringGrid1->setItem(row, 0, new QTableWidgetItem(rejected.line));
        StringGrid1->setItem(row, 1, new QTableWidgetItem(rejected.reason));
        StringGrid1->setItem(row, 2, new QTableWidgetItem(rejected.value));
        ++row;
    }
}

void Taktarf::importStarting()
{
    ResetImportWindow();
}

void Taktarf::importFailed()
{
    // The same reset as at the start, so the window shows no counts or lines of an import that was
    // rolled back.
    ResetImportWindow();
}

void Taktarf::pause(int ms)
{
    // The window paints meanwhile; clicks and keys wait, as during the import.
    QEventLoop loop;
    // The timer ends the local loop, so the call returns to the import after about ms
    // milliseconds.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void Taktarf::linesToRead(int count)
{
    // A QProgressBar whose minimum and maximum are both 0 shows a busy indicator, so an empty file
    // gets a maximum of 1.
    Gauge1->setMaximum(std::max(count, 1));
    Gauge1->setValue(0);
}

void Taktarf::lineRead()
{
    ++m_linesRead;
    // Updating the widgets for each line would slow a long import, so most of the work waits until
    // m_pace is due.
    if (m_pace.due())
        showProgress();
}

void Taktarf::lineAccepted(const QString& line, const ImportCounters& counters)
{
    m_acceptedLines.append(line);
    // The counters arrive as running totals, so the latest copy replaces the former and nothing is
    // added up here.
    m_counters = counters;
}

void Taktarf::lineRejected(const RejectedLine& rejected, const ImportCounters& counters)
{
    m_rejectedLines.append(rejected);
    m_counters = counters;
}

void Taktarf::showProgress()
{
    // QProgressBar ignores a value above its maximum, so a count beyond it is held at the maximum
    // to keep the bar full.
    Gauge1->setValue(std::min(m_linesRead, Gauge1->maximum()));
    showCounters(m_counters);
    if (!m_acceptedLines.isEmpty()) {
        // Joined into one append, which costs the memo a single update for the whole batch.
        Memo1->appendPlainText(m_acceptedLines.join(u'\n'));
        m_acceptedLines.clear();
    }
    // An empty list returns at once there, so no check is needed here.
    addRejectRows(m_rejectedLines);
    m_rejectedLines.clear();
    // Drawn while the import goes on; clicks and keys wait until it has ended.
    if (m_importing)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Taktarf::showCounters(const ImportCounters& c)
{
    StaticText1->setText(QString::number(c.accepted));
    StaticText2->setText(QString::number(c.unknownCard));
    StaticText3->setText(QString::number(c.invalidDateTime));
    StaticText4->setText(QString::number(c.repeatedCard));
    StaticText6->setText(QString::number(c.invalidTerminal));
    StaticText7->setText(QString::number(c.invalidSpecialCard));
}

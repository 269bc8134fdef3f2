/*
 * Runs the driver's window: a grid of terminals, a panel to edit one of them and the buttons that
 * download and save. The table in m_devices is the state behind it; it is loaded from Config.cfg
 * on construction, changed by cmdSave_Click and written back when the window closes. The grid's
 * current row ties grid and panel together and decides where an edit is stored. A download runs on
 * the window's own thread and reports back through the DownloadView methods at the end, so events
 * are processed in between.
 */
#include "drivers/frame/driver_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>
#include <QtMath>

#include "core/platform/message_service.h"
#include "drivers/frame/config_file.h"
#include "drivers/frame/device_grid.h"
#include "drivers/frame/edit_panel.h"

namespace {

// Column widths come in twips: 900 make 60 pixels.
constexpr int TwipsPerPixel = 15;
const QColor SelectedRowColour(255, 128, 128); // 8421631

} // namespace

frmMain::frmMain(DriverKind kind, TerminalDownload& device, MessageService& messages, const QString& folder,
                 QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_kind(kind), m_device(device), m_messages(messages), m_folder(folder), m_devices(kind)
{
    setWindowTitle(windowCaption(kind));
    // The order counts: Form_Load fills the controls buildControls made and sets the column
    // widths, from which placeOnScreen works out the window's size.
    buildControls();
    Form_Load();
    placeOnScreen();
}

void frmMain::placeOnScreen()
{
    // The grid takes the width its columns came to; the layout then fixes the window's
    // size, and only that size can be centred.
    int gridWidth = 0;
    for (int c = 0; c < FlexDevice->columnCount(); ++c)
        gridWidth += FlexDevice->columnWidth(c);
    // Room for the scroll bar and both frame edges is added, so that the columns fit beside them.
    FlexDevice->setFixedSize(
        gridWidth + FlexDevice->verticalScrollBar()->sizeHint().width() + 2 * FlexDevice->frameWidth(), 420);
    adjustSize();
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void frmMain::buildControls()
{
    const QList<GridColumn> columns = gridColumns(m_kind);
    // One row more than the entries shown, so that entry n stands in row n and no index needs
    // converting.
    FlexDevice = new QTableWidget(1 + DeviceTable::Shown, int(columns.size()), this);
    // Row 0 holds the header texts as the fixed row; the table's own header shows
    // them, so they stay in view while the rows scroll.
    FlexDevice->setRowHidden(0, true);
    FlexDevice->verticalHeader()->hide();
    FlexDevice->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    FlexDevice->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FlexDevice->horizontalHeader()->setDefaultAlignment(
        gridHeaderCentred(m_kind) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    FlexDevice->setWordWrap(false);
    // The current row, where "Kaydet" stores, moves only with a click, which also shows the entry.
    FlexDevice->setFocusPolicy(Qt::NoFocus);
    FlexDevice->setSelectionMode(QAbstractItemView::NoSelection);
    FlexDevice->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(FlexDevice, &QTableWidget::cellClicked, this, [this] { FlexDevice_Click(); });

    lblIndex = new QLabel(this);
    QFont bold = lblIndex->font();
    bold.setBold(true);
    lblIndex->setFont(bold);
    chkActive = new QCheckBox(this);
    txtID = new QLineEdit(QStringLiteral("1"), this);
    opsConType[0] = new QRadioButton(QStringLiteral("RS232"), this);
    opsConType[1] = new QRadioButton(QStringLiteral("TCP/IP"), this);
    opsConType[0]->setChecked(true);
    auto* conType = new QHBoxLayout;
    conType->addWidget(opsConType[0]);
    conType->addWidget(opsConType[1]);
    cmbCOMPort = new QComboBox(this);
    txtIP = new QLineEdit(QStringLiteral("192.168.1.217"), this);

    auto* panel = new QFormLayout;
    panel->addRow(QStringLiteral("Sıra No:"), lblIndex);
    panel->addRow(QStringLiteral("Aktif:"), chkActive);
    panel->addRow(QStringLiteral("Cihaz ID:"), txtID);
    panel->addRow(QStringLiteral("Bağlantı:"), conType);
    panel->addRow(QStringLiteral("COM Port:"), cmbCOMPort);
    // These two controls are made for Orvicel alone; the other methods test the pointers for null
    // instead of asking for the kind.
    if (m_kind == DriverKind::Orvicel) {
        cmbBaudRate = new QComboBox(this);
        cmbBaudRate->setEditable(true);
        txtPort = new QLineEdit(QStringLiteral("5600"), this);
        panel->addRow(QStringLiteral("Baud Rate:"), cmbBaudRate);
        panel->addRow(QStringLiteral("TCP Port:"), txtPort);
    }
    panel->addRow(QStringLiteral("IP Adres:"), txtIP);

    cmdSave = new QPushButton(QStringLiteral("Kaydet"), this);
    cmdReceiveLog = new QPushButton(QStringLiteral("Geçiş Verilerini Al"), this);
    cmdOpen = new QPushButton(QStringLiteral("AccessFile.txt Aç"), this);
    cmdExit = new QPushButton(QStringLiteral("Kapat"), this);
    chkDelete = new QCheckBox(QStringLiteral("Aldıktan Sonra Belleği Sil"), this);
    chkDelete->setChecked(true);
    connect(cmdSave, &QPushButton::clicked, this, &frmMain::cmdSave_Click);
    connect(cmdReceiveLog, &QPushButton::clicked, this, &frmMain::cmdReceiveLog_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &frmMain::cmdOpen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmMain::cmdExit_Click);

    auto* right = new QVBoxLayout;
    right->addLayout(panel);
    right->addWidget(cmdSave);
    right->addSpacing(12);
    right->addWidget(chkDelete);
    right->addWidget(cmdReceiveLog);
    right->addWidget(cmdOpen);
    right->addStretch();
    right->addWidget(cmdExit);

    auto* top = new QHBoxLayout;
    top->addWidget(FlexDevice);
    top->addLayout(right);

    lblMesg = new QLabel(this);
    lblMesg->setFrameShape(QFrame::StyledPanel);
    lblPBar = new QLabel(this);
    lblPBar->setMinimumWidth(110);
    lblPBar->setFrameShape(QFrame::StyledPanel);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblMesg, 1);
    bottom->addWidget(new QLabel(QStringLiteral("Kayıt:"), this));
    bottom->addWidget(lblPBar);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(bottom);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

QString frmMain::configPath() const
{
    return m_folder + QStringLiteral("/Config.cfg");
}

// The lists are filled first, as SelectDevice picks from them by position; UpdateFlex makes the
// cells, which SelectFlexRow then colours.
void frmMain::Form_Load()
{
    cmbCOMPort->clear();
    for (int port = 1; port <= 16; ++port)
        cmbCOMPort->addItem(QString::number(port));
    cmbCOMPort->setCurrentIndex(0);
    if (cmbBaudRate) {
        cmbBaudRate->clear();
        cmbBaudRate->addItems({QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("28800"),
                               QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200")});
        cmbBaudRate->setCurrentIndex(5);
    }
    m_devices = LoadDeviceTable(configPath(), m_kind);
    applyStartDefaults(m_devices);
    InitFlex();
    for (qint16 n = 1; n <= DeviceTable::Shown; ++n)
        UpdateFlex(n);
    SelectDevice(1);
    SelectFlexRow(1);
}

// Writes the table as it stands in memory, with the start defaults but without panel edits that
// "Kaydet" has not stored.
void frmMain::Form_Unload()
{
    SaveDeviceTable(m_devices, configPath());
}

void frmMain::InitFlex()
{
    // The style may set a font only on polishing, and the widths are measured with that font.
    FlexDevice->ensurePolished();
    QFont bold = FlexDevice->font();
    bold.setBold(true);
    const QList<GridColumn> columns = gridColumns(m_kind);
    for (int c = 0; c < columns.size(); ++c) {
        auto* cell = new QTableWidgetItem(columns[c].header);
        // A fixed row: it never becomes the current row.
        cell->setFlags(Qt::NoItemFlags);
        cell->setTextAlignment(gridHeaderCentred(m_kind) ? Qt::AlignCenter
                                                         : Qt::AlignLeft | Qt::AlignVCenter);
        FlexDevice->setItem(0, c, cell);
        FlexDevice->setHorizontalHeaderItem(c, new QTableWidgetItem(columns[c].header));
        // The designed width is a minimum; the header's own hint and then each sample text in bold
        // can only widen it.
        FlexDevice->setColumnWidth(c, qMax(columns[c].widthTwips / TwipsPerPixel,
                                           FlexDevice->horizontalHeader()->sectionSizeHint(c)));
        for (const QString& text : columns[c].widest)
            fitColumn(c, text, bold);
    }
}

// Only ever widens, so that calling it for cell after cell leaves the column wide enough for the
// widest text. A text 80.2 pixels wide with a margin of 4 needs 81 + 8 + 1 = 90.
void frmMain::fitColumn(int column, const QString& text, const QFont& font)
{
    // The item view's text margin on either side and the grid line.
    const int margin =
        FlexDevice->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, FlexDevice) + 1;
    const int width = qCeil(QFontMetricsF(font).horizontalAdvance(text)) + 2 * margin + 1;
    if (width > FlexDevice->columnWidth(column))
        FlexDevice->setColumnWidth(column, width);
}

// Shows one entry in its row and ignores an index outside 1 to 100. Cells are made on the first
// call and reused afterwards, so it can run again after each change.
void frmMain::UpdateFlex(qint16 index)
{
    if (index < 1 || index > DeviceTable::Shown)
        return;
    const DeviceRecord& record = m_devices.entry(index);
    const QStringList texts = gridRowTexts(index, record, m_kind);
    for (int c = 0; c < texts.size(); ++c) {
        QTableWidgetItem* cell = FlexDevice->item(index, c);
        if (!cell) {
            cell = new QTableWidgetItem;
            cell->setFlags(Qt::ItemIsEnabled);
            FlexDevice->setItem(index, c, cell);
        }
        cell->setText(texts[c]);
        QFont font = cell->font();
        font.setBold(gridRowBold(record));
        cell->setFont(font);
        cell->setTextAlignment(Qt::AlignCenter);
        // The cell's font carries only the bold setting; family and size come from the grid,
        // otherwise the measure would be of another font.
        fitColumn(c, texts[c], font.resolve(FlexDevice->font()));
    }
}

void frmMain::SelectFlexRow(int index)
{
    if (index < 1 || index > DeviceTable::Shown)
        return;
    // Painting waits until every cell has its colour, instead of following cell by cell.
    FlexDevice->setUpdatesEnabled(false);
    const QColor buttonFace = palette().color(QPalette::Button);
    const QColor window = palette().color(QPalette::Base);
    for (int r = 1; r <= DeviceTable::Shown; ++r)
        for (int c = 0; c < FlexDevice->columnCount(); ++c)
            if (QTableWidgetItem* cell = FlexDevice->item(r, c))
                cell->setBackground(r == index ? SelectedRowColour : c == 0 ? buttonFace : window);
    // Makes this the row that cmdSave_Click stores to. Without a current cell the column is -1,
    // and column 0 is taken.
    FlexDevice->setCurrentCell(index, FlexDevice->currentColumn() < 0 ? 0 : FlexDevice->currentColumn());
    FlexDevice->setUpdatesEnabled(true);
}

// Copies an entry into the panel without moving the grid's current row, so the callers here pair
// it with SelectFlexRow; otherwise "Kaydet" would store the panel in another entry.
void frmMain::SelectDevice(int index)
{
    if (index < 1 || index > DeviceTable::Shown)
        return;
    const EditPanel panel = editPanelFor(m_devices.entry(index));
    lblIndex->setText(QString::number(index));
    chkActive->setChecked(panel.active);
    txtID->setText(panel.id);
    opsConType[panel.tcpIp ? 1 : 0]->setChecked(true);
    cmbCOMPort->setCurrentIndex(panel.comPortPosition);
    if (cmbBaudRate)
        cmbBaudRate->setCurrentText(panel.baudRate);
    if (txtPort)
        txtPort->setText(panel.tcpPort);
    txtIP->setText(panel.ip);
}

// Keeps clicks and keys from the window while a download processes events, so that no second
// download or edit starts in the middle of one. Each call needs one EnableWindow, as the override
// cursors form a stack.
void frmMain::DisableWindow()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
}

void frmMain::EnableWindow()
{
    QApplication::restoreOverrideCursor();
    setEnabled(true);
}

void frmMain::FlexDevice_Click()
{
    const int row = FlexDevice->currentRow();
    SelectDevice(row);
    SelectFlexRow(row);
}

// Stores to the table in memory only; the file is written on closing. Without a current row, which
// the grid gives as -1, nothing is stored.
void frmMain::cmdSave_Click()
{
    const int row = FlexDevice->currentRow();
    if (row < 1 || row > DeviceTable::Shown)
        return;
    EditPanel panel;
    panel.active = chkActive->isChecked();
    panel.id = txtID->text();
    panel.tcpIp = !opsConType[0]->isChecked();
    panel.comPortPosition = cmbCOMPort->currentIndex();
    if (cmbBaudRate)
        panel.baudRate = cmbBaudRate->currentText();
    if (txtPort)
        panel.tcpPort = txtPort->text();
    panel.ip = txtIP->text();
    storeEditPanel(panel, m_devices.entry(row), m_kind);
    UpdateFlex(qint16(row));
}

void frmMain::cmdReceiveLog_Click()
{
    // Set before the first event is processed, because closeEvent relies on it to refuse a close
    // in mid-run.
    m_downloading = true;
    DisableWindow();
    runDownload(m_devices, *this, m_device);
    EnableWindow();
    m_downloading = false;
    // Cut short because the program ends: nothing to report as done.
    if (m_stopRequested)
        return;
    m_messages.message(programTitle(m_kind), QStringLiteral("İşlem tamamlandı"), MessageService::Icon::None);
}

void frmMain::cmdOpen_Click()
{
    if (!m_messages.openDocument(m_folder + QStringLiteral("/AccessFile.txt")))
        m_messages.message(programTitle(m_kind), QStringLiteral("NotePad.exe programı çalıştırılamadı"),
                           MessageService::Icon::None);
}

void frmMain::cmdExit_Click()
{
    close();
}

// Leaves the terminal under way to finish, as runDownload asks for a stop only before it starts
// one; outside a download the call does nothing.
void frmMain::stopAfterCurrentTerminal()
{
    if (m_downloading)
        m_stopRequested = true;
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Nothing closes the window while it downloads.
    if (m_downloading) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

void frmMain::processEvents()
{
    QCoreApplication::processEvents();
}

void frmMain::pause(int milliseconds)
{
    const QDeadlineTimer until(milliseconds);
    // Sleeps at most 10 ms at a time to keep the window alive, the last time only for what is
    // left: 4 ms when 96 of 100 are gone. Events are processed at least once, even for 0 ms.
    do {
        QCoreApplication::processEvents();
        QThread::msleep(qMin(until.remainingTime(), qint64(10)));
    } while (!until.hasExpired());
}

// Called by runDownload for each terminal it is about to ask; grid and panel move together, and
// the last row stays chosen after the run.
void frmMain::showEntry(int index)
{
    SelectFlexRow(index);
    SelectDevice(index);
}

void frmMain::setMessage(const QString& text)
{
    lblMesg->setText(text);
}

void frmMain::setProgress(const QString& text)
{
    lblPBar->setText(text);
}

// Read when asked; the disabled window keeps the user from changing the box during a run.
bool frmMain::clearAfterDownload() const
{
    return chkDelete->isChecked();
}

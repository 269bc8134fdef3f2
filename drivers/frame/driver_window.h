#pragma once

#include <QWidget>

#include "drivers/frame/device_table.h"
#include "drivers/frame/download_run.h"

class MessageService;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The one window of both terminal drivers: the device grid, the edit panel of the
// selected entry, the buttons and the status line. The table lives in Config.cfg of
// the driver's folder, read at start and written when the window closes.
class frmMain : public QWidget, public DownloadView {
    Q_OBJECT

public:
    frmMain(DriverKind kind, TerminalDownload& device, MessageService& messages, const QString& folder,
            QWidget* parent = nullptr);

    const DeviceTable& Devices() const { return m_devices; }

    void InitFlex();
    void UpdateFlex(qint16 index);
    void SelectFlexRow(int index);
    void SelectDevice(int index);
    void DisableWindow();
    void EnableWindow();

    // Handlers.
    void Form_Load();
    void Form_Unload();
    void FlexDevice_Click();
    void cmdSave_Click();
    void cmdReceiveLog_Click();
    void cmdOpen_Click();
    void cmdExit_Click();

    // The program is to end: a download in progress stops after its current terminal,
    // and the window closes once it has.
    void stopAfterCurrentTerminal();

    // Controls.
    QTableWidget* FlexDevice;
    QLabel* lblIndex;
    QCheckBox* chkActive;
    QLineEdit* txtID;
    QRadioButton* opsConType[2];
    QComboBox* cmbCOMPort;
    QComboBox* cmbBaudRate = nullptr; // Orvicel
    QLineEdit* txtPort = nullptr;     // Orvicel
    QLineEdit* txtIP;
    QPushButton* cmdSave;
    QPushButton* cmdReceiveLog;
    QPushButton* cmdOpen;
    QPushButton* cmdExit;
    QCheckBox* chkDelete;
    QLabel* lblMesg;
    QLabel* lblPBar;

    // DownloadView.
    void processEvents() override;
    void pause(int milliseconds) override;
    void showEntry(int index) override;
    void setMessage(const QString& text) override;
    void setProgress(const QString& text) override;
    bool clearAfterDownload() const override;
    bool stopRequested() const override { return m_stopRequested; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    // Widens a column, never narrows it, so that a text in a font fits without "…".
    void fitColumn(int column, const QString& text, const QFont& font);
    void placeOnScreen();
    QString configPath() const;

    DriverKind m_kind;
    TerminalDownload& m_device;
    MessageService& m_messages;
    QString m_folder;
    DeviceTable m_devices;
    bool m_downloading = false;
    bool m_stopRequested = false;
};

#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

#include <optional>

#include "attendance/import/import_progress.h"
#include "attendance/layouts/terminal_layout.h"
#include "core/ui/progress_pace.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
struct AppContext;

// "Saatten Gelen Bilgileri Aktar": the chosen terminal type's transfer file read into the
// entry/exit records. The import itself is runTransfer; the window shows its progress: the
// gauge, the counters, the accepted lines and the rejects are brought up to date at most 25
// times a second and painted then, so the import goes at the engine's speed. Meanwhile the
// wait cursor shows, clicks and keys wait, and the window does not close.
class Taktarf : public QDialog, private ImportObserver {
    Q_OBJECT
public:
    explicit Taktarf(AppContext& context, QWidget* parent = nullptr);

    void FormShow();
    void FormClose();
    void LoadTerminalTypes();
    void saatlisteClick();
    void LoadChosenTerminalType();
    void SpeedButton3Click(); // "Terminal Okut"
    void dxButton1Click();    // "Transfer"
    void ResetImportWindow();
    void AddRejectRow(const QString& line, const QString& value, const QString& reason);

    QComboBox* saatliste; // "Terminal"
    QLineEdit* MaskEdit1; // "Tolerans"
    QPushButton* SpeedButton3;
    QPushButton* dxButton1;
    QPlainTextEdit* Memo1;
    QTableWidget* StringGrid1;
    QProgressBar* Gauge1;
    QLineEdit* StaticText1; // "Aktarılan Kayıt Sayısı"
    QLineEdit* StaticText2; // "Tanımsız Personel"
    QLineEdit* StaticText3; // "Geçersiz Tarih Saat"
    QLineEdit* StaticText4; // "Tekrar Eden Kart"
    QLineEdit* StaticText6; // "Geçersiz Terminal"
    QLineEdit* StaticText7; // "Geçersiz Mazeret Kartı"

    // The chosen type's row as last loaded.
    const std::optional<TerminalLayout>& chosenType() const { return m_chosen; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void importStarting() override;
    void linesToRead(int count) override;
    void lineRead() override;
    void lineAccepted(const QString& line, const ImportCounters& counters) override;
    void lineRejected(const RejectedLine& rejected, const ImportCounters& counters) override;
    void importFailed() override;
    void pause(int ms) override;
    void showCounters(const ImportCounters& counters);
    void addRejectRows(const QList<RejectedLine>& rejects);
    // What the import told since the last time, on the screen.
    void showProgress();

    AppContext& m_context;
    std::optional<TerminalLayout> m_chosen;
    bool m_importing = false;
    ProgressPace m_pace;
    int m_linesRead = 0;
    ImportCounters m_counters;
    QStringList m_acceptedLines;
    QList<RejectedLine> m_rejectedLines;
};

#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

#include "core/ui/close_on_termination.h"
#include "core/ui/progress_pace.h"

class DateField;
class NameLookup;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class TimesheetRun;
class WageRun;
struct AppContext;
struct TimesheetPersonFilter;
struct TimesheetRunRequest;
enum class OrgUnit;

// "Günlük ve Aylık Puantaj İşlemleri". The daily tab: the daily timesheet run over the
// chosen days and persons; "Durdur" is honoured after the person in hand (the whole run is
// then rolled back), and so is the end of the program. The monthly tab: the period wage run
// over the chosen persons, without a stop. A run goes person by person; at most 25 times a
// second it brings the gauges and the log up to date and lets the window's events run, so
// the window stays responsive and the run goes at the engine's speed. While a run goes the
// busy cursor shows, every other control is disabled and the window does not close.
class THesapF : public QDialog, public StopsOnTermination {
    Q_OBJECT
public:
    explicit THesapF(AppContext& context, QWidget* parent = nullptr);
    ~THesapF() override;

    // Handlers.
    void FormCreate();
    void egKBasButtonClick();
    void egKBitButtonClick();
    void dxButton1Click(); // "Hesapla" / "Durdur"
    void dxButton3Click(); // "Puantaj Sonuçları": the timesheet browser, modally
    void eaKBasButtonClick();
    void eaKBitButtonClick();
    void dxButton2Click(); // "Hesapla" of the monthly tab

    bool isRunning() const { return m_run != nullptr || m_wageRun != nullptr; }
    // The daily run stops after the person in hand; the wage run is short and goes on.
    void stopForTermination() override;

    QTabWidget* PageControl1;
    DateField* DateTimePicker1; // "Başlangıç"
    DateField* DateTimePicker2; // "Bitiş"
    QLineEdit* egKBas;          // "Kart No Başlangıç"
    QLineEdit* egKBit;          // "Kart No Bitiş"
    QToolButton* egKBasButton;
    QToolButton* egKBitButton;
    NameLookup* grup;
    NameLookup* bolum;
    NameLookup* gorev;
    NameLookup* servis;
    NameLookup* durum;
    NameLookup* firma;
    QProgressBar* Gauge2; // the days of the person in hand
    QProgressBar* Gauge1; // the persons
    QPlainTextEdit* Memo1;
    QPushButton* dxButton1;
    QPushButton* dxButton3; // "Puantaj Sonuçları"

    DateField* DateTimePicker3; // "Başlangıç" of the period
    DateField* DateTimePicker4; // "Bitiş"
    QLineEdit* eaKBas;
    QLineEdit* eaKBit;
    QToolButton* eaKBasButton;
    QToolButton* eaKBitButton;
    NameLookup* agrup;
    NameLookup* abolum;
    NameLookup* agorev;
    NameLookup* aservis;
    NameLookup* adurum;
    NameLookup* afirma;
    QProgressBar* Gauge4; // the persons of the wage run
    QPushButton* dxButton2;

signals:
    // A run has ended: completed, stopped or failed.
    void runEnded();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TimesheetRunRequest request() const;
    TimesheetPersonFilter personFilter(const QLineEdit* first, const QLineEdit* last, bool monthly) const;
    NameLookup* lookup(OrgUnit unit, bool monthly = false) const;
    void startRun();
    void runNextPerson();
    void endRun();
    void startWageRun();
    void runNextWagePerson();
    void endWageRun();
    void setFilterEnabled(bool enabled);
    void showRunProgress();

    AppContext& m_context;
    std::unique_ptr<TimesheetRun> m_run;
    std::unique_ptr<WageRun> m_wageRun;
    bool m_stopRequested = false;
    // What the daily run told since its progress was last shown.
    QStringList m_logLines;
    int m_daysDone = 0;
    ProgressPace m_pace;
};

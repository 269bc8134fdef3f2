#pragma once

#include <QDialog>

#include <array>
#include <optional>

#include "masterdata/worktime/group_plan.h"

class QComboBox;
class QProgressBar;
class QPushButton;
class QTabWidget;
struct AppContext;
class DateField;
class NameLookup;
class PlanPage;
template <typename Row> class RowGrid;

// "Yıllık Çalışma Planı": per work group the holiday kind of each day and per shift the
// working-hour table of each day, filled for a date range by weekday.
class TPlanf : public QDialog {
    Q_OBJECT
public:
    explicit TPlanf(AppContext& context, QWidget* parent = nullptr);

    // Handlers.
    void FormCreate();
    void AnaGrupAdiChange();
    void AltGrupAdiChange();
    void dxButton3Click();     // "Aktar" on "Tatiller"
    void dxButton4Click();     // "Aktar" on "Çalışma Planı"
    void dxButton1Click();     // "Sil" on "Tatiller"
    void dxButton2Click();     // "Tümünü Sil" on "Tatiller"
    void bsSkinButton2Click(); // "Sil" on "Çalışma Planı"
    void bsSkinButton1Click(); // "Tümünü Sil" on "Çalışma Planı"

    // The current group (K) and the plan's shift number (S).
    const std::optional<PlanGroup>& currentGroup() const { return m_group; }
    int currentShift() const;

    QComboBox* AnaGrupAdi; // "Grup"
    QComboBox* AltGrupAdi; // "Vardiya"
    QTabWidget* PageControl1;
    RowGrid<PlanDay>* DBGrid1; // holiday plan
    RowGrid<PlanDay>* DBGrid2; // work plan of the shift
    // Monday first: GPzt, GSal, GCar, GPer, GCum, GCts, GPaz and APzt ... APaz.
    std::array<NameLookup*, 7> holidayLookups;
    std::array<NameLookup*, 7> workLookups;
    DateField* DateTimePicker1;
    DateField* DateTimePicker2;
    DateField* DateTimePicker3;
    DateField* DateTimePicker4;
    QPushButton* dxButton3;     // "Aktar"
    QPushButton* dxButton1;     // "Sil"
    QPushButton* dxButton2;     // "Tümünü Sil"
    QPushButton* dxButton4;     // "Aktar"
    QPushButton* bsSkinButton2; // "Sil"
    QPushButton* bsSkinButton1; // "Tümünü Sil"
    QProgressBar* Gauge1;
    QProgressBar* Gauge2;

private:
    void loadShifts();
    void loadHolidayGrid();
    void loadWorkGrid();
    bool confirmDelete(const QString& question);

    AppContext& m_context;
    PlanPage* m_holidays;
    PlanPage* m_work;
    std::optional<PlanGroup> m_group;
};

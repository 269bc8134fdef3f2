#pragma once

#include <QDialog>

#include <array>

#include "masterdata/worktime/personal_plan.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
struct AppContext;
class DateField;
class NameLookup;
class PlanPage;
template <typename Row> class RowGrid;

// "Süreli Personel Kaydırma": one person's holiday kinds and working-hour tables of chosen
// days, filled for a date range by weekday. The personnel browser opens it for its current
// person ("İşlemler" > "Süreli Personel Planı") through openPersonalPlan.
class TPerPlanF : public QDialog {
    Q_OBJECT
public:
    TPerPlanF(AppContext& context, const PlanPerson& person, QWidget* parent = nullptr);

    const PlanPerson& person() const { return m_person; }

    // Handlers.
    void FormCreate();
    void dxButton3Click(); // "Aktar" on "Tatil Planı"
    void dxButton4Click(); // "Aktar" on "Çalışma Planı"
    void tSilClick();      // "Sil" on "Tatil Planı"
    void ttSilClick();     // "Tümünü Sil" on "Tatil Planı"
    void pSilClick();      // "Sil" on "Çalışma Planı"
    void ptSilClick();     // "Tümünü Sil" on "Çalışma Planı"

    QLineEdit* bsSkinDBEdit1; // "Kart No"
    QLineEdit* bsSkinDBEdit2; // "Adı"
    QLineEdit* bsSkinDBEdit3; // "Soyadı"
    QTabWidget* PageControl1;
    RowGrid<PlanDay>* DBGrid1; // holiday plan
    RowGrid<PlanDay>* DBGrid2; // work plan
    // Monday first: GPzt, Gsal, GCar, GPer, GCum, GCmt, GPaz and APzt ... APaz.
    std::array<NameLookup*, 7> holidayLookups;
    std::array<NameLookup*, 7> workLookups;
    DateField* DateTimePicker1;
    DateField* DateTimePicker2;
    DateField* DateTimePicker3;
    DateField* DateTimePicker4;
    QPushButton* dxButton3; // "Aktar"
    QPushButton* tSil;      // "Sil"
    QPushButton* ttSil;     // "Tümünü Sil"
    QPushButton* dxButton4; // "Aktar"
    QPushButton* pSil;      // "Sil"
    QPushButton* ptSil;     // "Tümünü Sil"
    QProgressBar* Gauge1;
    QProgressBar* Gauge2;

private:
    void loadHolidayGrid();
    void loadWorkGrid();
    // The right, a person and a listed day to work on, then the question.
    bool confirmDelete(const RowGrid<PlanDay>* grid, const QString& text);

    AppContext& m_context;
    PlanPerson m_person;
    PlanPage* m_holidays;
    PlanPage* m_work;
};

// "Süreli Personel Planı" of the personnel browser: the YPLAN check (its message when
// refused, and nothing else), then the window modally for the person; nothing without a
// person (an empty list). Answers whether the window was shown.
bool openPersonalPlan(AppContext& context, const PlanPerson& person, QWidget* parent = nullptr);

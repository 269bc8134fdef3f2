/*
 * Declares the dialog for daily working-hour tables: a grid of tables, the widgets for one entry
 * and the buttons that act on it. fieldEntry() returns a whole WorkingHourEntry and showEntry()
 * takes one, so an entry can pass between widgets and handlers as a single value. The widgets are
 * public raw pointers without initialisers, so none may be read before it has been assigned.
 */
#pragma once

#include <QDialog>

#include <array>

#include "masterdata/worktime/working_hour_table.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
struct AppContext;
class ClockField;
class DefinitionController;
// The declaration is enough here because the class holds just a pointer to the grid; code that
// calls into it needs the full template.
template <typename Row> class RowGrid;
class DurationField;
class NameLookup;
class NumberField;

// "Günlük Çalışma Saatleri": the daily working-hour tables. Writes go through the
// shared timesheet transaction, committed once per action.
class Tpuanbilgif : public QDialog {
    Q_OBJECT
public:
    explicit Tpuanbilgif(AppContext& context, QWidget* parent = nullptr);

    // Handlers.
    void FormCreate();
    void DBGrid1CellClick();
    void dxButton2Click(); // "Yeni" / "İptal"
    void dxButton1Click(); // "Kaydet"
    void dxButton3Click(); // "Değiştir"
    void dxButton4Click(); // "Sil"
    void dxButton5Click(); // "Tümünü Sil"

    WorkingHourEntry fieldEntry() const;
    void showEntry(const WorkingHourEntry& entry);

    RowGrid<WorkingHourTable>* DBGrid1;
    QLineEdit* Edit1;
    ClockField* Gdsaat;
    ClockField* meGunBit;
    ClockField* igs;
    ClockField* ggt;
    ClockField* egt;
    ClockField* dcs;
    ClockField* ect;
    ClockField* gct;
    QTabWidget* PageControl1; // "Çalışma Saatleri", "Molalar"
    // These arrays take their size from WorkingHourTable::kBands, which is why
    // working_hour_table.h is included instead of forward declaring its class.
    std::array<NameLookup*, WorkingHourTable::kBands> csb;
    std::array<ClockField*, WorkingHourTable::kBands> bs;
    std::array<ClockField*, WorkingHourTable::kBands> bts;
    std::array<DurationField*, WorkingHourTable::kBands> minFields;
    std::array<DurationField*, WorkingHourTable::kBands> makFields;
    QCheckBox* HesaplamaTuru;
    QCheckBox* chGunKay;
    NameLookup* sskbalan;
    DurationField* sskesure;
    DurationField* Devamsizlik;
    DurationField* DevCeza;
    NumberField* Gceza;
    NumberField* Eksikceza;
    NumberField* ErCeza;
    // Sized by kBreaks, a separate constant from kBands, so an index valid in one group of arrays
    // need not be valid in the other.
    std::array<QLineEdit*, WorkingHourTable::kBreaks> mad;
    std::array<ClockField*, WorkingHourTable::kBreaks> mbas;
    std::array<ClockField*, WorkingHourTable::kBreaks> mbit;
    QPushButton* dxButton1; // "Kaydet"
    QPushButton* dxButton2; // "Yeni"
    QPushButton* dxButton3; // "Değiştir"
    QPushButton* dxButton4; // "Sil"
    QPushButton* dxButton5; // "Tümünü Sil"

private:
    QWidget* makeTimesPage();
    QWidget* makeBreaksPage();
    void showCurrentTable();
    bool saveChecked(WorkingHourCheck check);

    // Held by reference, so the context must outlive the dialog.
    AppContext& m_context;
    DefinitionController* m_controller;
};

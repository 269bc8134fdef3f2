#pragma once

#include <QDialog>

#include <array>

#include "masterdata/worktime/work_group.h"

class QLineEdit;
class QPushButton;
struct AppContext;
class ClockField;
class DefinitionController;
template <typename Row> class RowGrid;
class DurationField;
namespace WorkGroups {
enum class Check;
}

// "Çalışma Grupları": the work groups with their shifts, punch windows and working times.
class Tgrupf : public QDialog {
    Q_OBJECT
public:
    explicit Tgrupf(AppContext& context, QWidget* parent = nullptr);

    // Handlers.
    void FormShow();
    void bsSkinDBGrid1CellClick();
    void bsSkinButton2Click(); // "Yeni" / "İptal"
    void bsSkinButton1Click(); // "Kaydet"
    void bsSkinButton3Click(); // "Değiştir"
    void bsSkinButton4Click(); // "Sil"

    // The fields as typed, and the shown group put into them.
    WorkGroupEntry fieldEntry() const;
    void showEntry(const WorkGroupEntry& entry);

    QLineEdit* Edit1;          // name
    DurationField* MaskEdit11; // period working time "000:00"
    DurationField* MaskEdit12; // daily working time "00:00"
    QLineEdit* eMKod;          // terminal code
    RowGrid<WorkGroup>* DBGrid1;
    std::array<ClockField*, WorkGroup::kShifts> dayTurnFields;  // Gd1 to Gd5
    std::array<ClockField*, WorkGroup::kShifts> startFields;    // MaskEdit1, 3, 5, 7, 9
    std::array<ClockField*, WorkGroup::kShifts> endFields;      // MaskEdit2, 4, 6, 8, 10
    std::array<QLineEdit*, WorkGroup::kShifts> shiftNameFields; // Edit2 to Edit6
    QPushButton* dxButton6;                                     // "Kaydet"
    QPushButton* dxButton5;                                     // "Yeni"
    QPushButton* dxButton4;                                     // "Değiştir"
    QPushButton* dxButton3;                                     // "Sil"

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The current group when it has a name.
    const WorkGroup* shownGroup() const;
    void showCurrentGroup();
    void clearFields();
    bool saveChecked(WorkGroups::Check check, const QString& emptyNameCaption);

    AppContext& m_context;
    DefinitionController* m_controller;
};

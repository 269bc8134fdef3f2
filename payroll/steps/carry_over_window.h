#pragma once

#include <QDialog>

#include "core/ui/row_grid.h"
#include "payroll/steps/carry_over.h"

class DateField;
class QButtonGroup;
class QProgressBar;
class QPushButton;
struct AppContext;

// "Dönem Devir İşlemi": lists the remainders of a source period and carries the chosen one
// into the wage rows of the target period.
class TDonemDevirF : public QDialog {
    Q_OBJECT
public:
    explicit TDonemDevirF(AppContext& context, QWidget* parent = nullptr);

    // Handlers.
    void FormCreate();
    void dxButton1Click(); // "Göster"
    void dxButton2Click(); // "Aktar"

    // The remainder "Aktarılacak Alan" chooses.
    CarryOver::Remainder remainder() const;

    DateField* DateTimePicker1 = nullptr; // source "Dönem Başlangıcı"
    DateField* DateTimePicker2 = nullptr; // source "Dönem Bitişi"
    DateField* DateTimePicker3 = nullptr; // target "Dönem Başlangıcı"
    DateField* DateTimePicker4 = nullptr; // target "Dönem Bitişi"
    QButtonGroup* Secenek = nullptr;      // ids: 0 normal, 1 overtime, 2 total remainder
    QPushButton* dxButton1 = nullptr;
    QPushButton* dxButton2 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    RowGrid<CarryOver::Row>* DBGrid1 = nullptr;

private:
    // Lists the period; "Aktar" carries this list until the next one.
    void LoadCarryOverRows(const CarryOver::Period& source);

    AppContext& m_context;
    std::optional<CarryOver::Period> m_listed; // the period of the list shown
};

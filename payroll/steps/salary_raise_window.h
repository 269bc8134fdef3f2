#pragma once

#include <QDialog>

#include <optional>

class DateField;
class AmountField;
class QProgressBar;
class QPushButton;
class ReportFilterPanel;
struct AppContext;
namespace SalaryRaise {
struct Selection;
}

// "Personel Maaş Zammı": raises the salaries of the chosen employed persons by one
// percentage after a confirmation, and previews them in the MaasZammi report.
class TMaasArtirF : public QDialog {
    Q_OBJECT
public:
    explicit TMaasArtirF(AppContext& context, QWidget* parent = nullptr);

    // Handlers.
    void FormCreate();
    void MaskEdit1ButtonClick();
    void MaskEdit2ButtonClick();
    void dxButton1Click(); // "Zam Yap"
    void dxButton3Click(); // "Önizleme"

    ReportFilterPanel* filter = nullptr;  // lookups and "Kart No Başlangıç", "Kart No Bitiş"
    DateField* DateTimePicker1 = nullptr; // "İşe Girişi" … "Tarihinden Önce Olanlara"
    AmountField* MaskEdit4 = nullptr;     // "Maaş Zam Oranı %", a percentage
    QProgressBar* Gauge1 = nullptr;
    QPushButton* dxButton1 = nullptr;
    QPushButton* dxButton3 = nullptr;

private:
    // nullopt after a refusal was shown.
    std::optional<SalaryRaise::Selection> selection();

    AppContext& m_context;
};

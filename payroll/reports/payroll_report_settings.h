#pragma once

#include <QDialog>

class DateField;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class ReportFilterPanel;
struct AppContext;

// The settings window the payroll lists and the pay slips share: the period, the report
// filter and the order; "Önizleme" reads the period's wage rows and shows the template that
// templateName() answers.
class PayrollReportSettings : public QDialog {
    Q_OBJECT
public:
    PayrollReportSettings(AppContext& context, const QString& title, QWidget* parent = nullptr);

    // The period of the current month and the filter's lookups.
    void FormCreate();
    void dxButton1Click();
    void MaskEdit1ButtonClick();
    void MaskEdit2ButtonClick();

    DateField* DateTimePicker1 = nullptr; // "Başlangıç"
    DateField* DateTimePicker2 = nullptr; // "Bitiş"
    ReportFilterPanel* filter = nullptr;
    QRadioButton* spkno = nullptr; // "Kart No"
    QRadioButton* sad = nullptr;   // "Ad - Soyad"
    QRadioButton* ssad = nullptr;  // "Soyad - Ad"
    QPushButton* dxButton1 = nullptr;

protected:
    virtual QString templateName() const = 0;
    // Where a window puts controls of its own, above the button.
    QVBoxLayout* extras() const { return m_extras; }

private:
    AppContext& m_context;
    QVBoxLayout* m_extras = nullptr;
};

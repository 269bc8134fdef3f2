#pragma once

#include <QDialog>

class DateField;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReportFilterPanel;
struct AppContext;

// "İzinli Personel Rapor Ayarları": the leave records of a date range, per person or per day.
class TPerIzinF : public QDialog {
    Q_OBJECT
public:
    explicit TPerIzinF(AppContext& context, QWidget* parent = nullptr);

    // The filter's lookups and the current month.
    void FormCreate();
    void dxButton2Click();
    void eKartBasButtonClick();
    void eKartBitButtonClick();

    DateField* BaslaT = nullptr; // "Başlangıç"
    DateField* BitisT = nullptr; // "Bitiş"
    ReportFilterPanel* filter = nullptr;
    QLineEdit* eKartBas = nullptr;        // the filter's "Kart No Başlangıç"
    QLineEdit* eKartBit = nullptr;        // the filter's "Kart No Bitiş"
    QRadioButton* RadioButton1 = nullptr; // "Kişi Bazında"
    QRadioButton* RadioButton2 = nullptr; // "Gün Bazında"
    QComboBox* cbISure = nullptr;         // "Süre"
    QComboBox* cbITur = nullptr;          // "Türü"
    QComboBox* cbIMazeret = nullptr;      // "Mazaret"
    QPushButton* dxButton2 = nullptr;     // "Önizleme"

private:
    AppContext& m_context;
};

#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
struct AppContext;
class AmountField;
class ClockField;
struct PunchRuleFields;
struct PunchRuleRow;
template <typename Row> class RowGrid;

// "Yuvarlatmalar": the result roundings of the timesheet and wage runs (the one YUVARLA
// row) and the punch rounding rules of the import (SAATYUV).
class TYuvarlaF : public QDialog {
    Q_OBJECT
public:
    explicit TYuvarlaF(AppContext& context, QWidget* parent = nullptr);

    // Handlers of "Puantaj sonuçları".
    void FormCreate();
    void LoadRoundingSettings();
    void SaveRoundingSettings();
    void dxButton1Click(); // "Kaydet"
    void MaskEdit2Exit();
    void eUcretExit();

    // Handlers of "Giriş Çıkış Saatleri".
    void FormShow();
    void LoadPunchRules();
    void ShowPunchRule();
    bool ValidatePunchRule();
    void DBGrid1CellClick();
    void DBGrid1KeyUp();
    void bKaydetClick();
    void bDegistirClick();
    void bSilClick();
    void bTunubuSilClick();
    void mskGirisExit();
    void mskCikisExit();
    void mskYuvExit();

    // The rule the fields show.
    PunchRuleFields typedRule() const;

    QTabWidget* PageControl1;
    AmountField* eUcret;    // "Ücret Yuvarlaması"
    QComboBox* ComboBox1;   // its direction
    QLineEdit* MaskEdit2;   // "Saat Yuvarlaması"
    QComboBox* ComboBox2;   // its direction
    QPushButton* dxButton1; // "Kaydet"
    RowGrid<PunchRuleRow>* DBGrid1;
    ClockField* mskGiris;       // "Başlama"
    ClockField* mskCikis;       // "Bitiş"
    ClockField* mskYuv;         // "Y.Başla"
    ClockField* mskYuvBit;      // "Y.Bitiş"
    QRadioButton* RadioButton1; // "Giriş"
    QRadioButton* RadioButton2; // "Çıkış"
    QPushButton* bKaydet;
    QPushButton* bDegistir;
    QPushButton* bSil;
    QPushButton* bTunubuSil;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool checkClockField(ClockField* field);
    void afterRuleChange();

    AppContext& m_context;
    bool m_checkingField = false;
};

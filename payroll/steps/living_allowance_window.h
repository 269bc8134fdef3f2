#pragma once

#include <QDialog>

#include "personnel/filters/sql_condition.h"

class AmountField;
class DateField;
class NameLookup;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class ReportFilterPanel;
class TfOrganizasyonFilitre;
struct AppContext;

// "Asgari Geçim İnidirimi Hesaplama": the minimum living allowance of a period computed into
// extra items of the chosen kind. Its settings are read from Data/Options.ini when it opens
// and written back when it closes.
class TfrmAgiHesapla : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAgiHesapla(AppContext& context, QWidget* parent = nullptr);

    // Handlers.
    void FormCreate();
    void FormClose();
    void bsSkinButton1Click(); // "Filitre"
    void edtPKNOBasButtonClick();
    void edtPKNOBitButtonClick();
    void dxButton1Click(); // "Hesapla"

    // The organisation filter in force (empty: everybody).
    const SqlCondition& orgCondition() const { return m_orgCondition; }

    DateField* DateTimePicker1 = nullptr; // period "Başlangıç"
    DateField* DateTimePicker2 = nullptr; // period "Bitiş"
    DateField* DateTimePicker4 = nullptr; // "İşlem Tarihi"
    DateField* DateTimePicker3 = nullptr; // "Veriliş Tarihi"
    ReportFilterPanel* cards = nullptr;
    QLineEdit* edtPKNOBas = nullptr;  // "Kart No Başlangıç"
    QLineEdit* edtPKNOBit = nullptr;  // "Kart No Bitiş"
    NameLookup* Tur = nullptr;        // "Ekleneceği Alan"
    AmountField* nedAUcret = nullptr; // "Brüt Asgari Ücret"
    AmountField* nedUcret = nullptr;  // "Ücret Yuvarlaması"
    QComboBox* ComboBox1 = nullptr;   // "Yön": "+", "-"
    QPushButton* bsSkinButton1 = nullptr;
    QPushButton* dxButton1 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    TfOrganizasyonFilitre* orgFilterWindow = nullptr;

public slots:
    void done(int result) override;

private:
    void loadKinds();

    AppContext& m_context;
    QList<std::pair<qint64, QString>> m_kinds;
    SqlCondition m_orgCondition;
    bool m_closed = false;
};

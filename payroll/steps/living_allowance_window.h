#pragma once

#include <QDialog>

#include "personnel/filters/org_filter.h"
#include "personnel/filters/sql_condition.h"

class AmountField;
class DateField;
class NameLookup;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class ReportFilterPanel;
class TfOrganizasyonFilitre;
struct AppContext;

// "Asgari Geçim İnidirimi Hesaplama": the minimum living allowance of a period computed into
// extra items of the chosen kind. Its settings are read from Data/Options.ini when it opens
// and written back when it closes. Its organisation filter lives in `orgFilter`, which the menu
// keeps until the program ends, so the next opening works with it again; the window shows it.
class TfrmAgiHesapla : public QDialog {
    Q_OBJECT
public:
    TfrmAgiHesapla(AppContext& context, OrgFilter& orgFilter, QWidget* parent = nullptr);
    // With a filter of its own, which ends with it.
    explicit TfrmAgiHesapla(AppContext& context, QWidget* parent = nullptr);

    // Handlers.
    void FormCreate();
    void FormClose();
    void bsSkinButton1Click(); // "Filitre"
    void edtPKNOBasButtonClick();
    void edtPKNOBitButtonClick();
    void dxButton1Click(); // "Hesapla"

    // The organisation filter in force (empty: everybody).
    SqlCondition orgCondition() const;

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
    QLabel* orgFilterShown = nullptr; // the filter in force, or "Tüm personel"
    QPushButton* dxButton1 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    TfOrganizasyonFilitre* orgFilterWindow = nullptr;

public slots:
    void done(int result) override;

private:
    void loadKinds();
    void showOrgFilter();

    AppContext& m_context;
    OrgFilter m_ownOrgFilter;
    OrgFilter& m_orgFilter;
    QList<std::pair<qint64, QString>> m_kinds;
    bool m_closed = false;
};

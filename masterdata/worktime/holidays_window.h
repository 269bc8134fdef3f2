#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QRadioButton;
struct AppContext;
class DefinitionController;
template <typename Row> class RowGrid;
class DurationField;
class NameLookup;
class NumberField;
enum class HolidayKindCheck;
struct HolidayKind;

// "Tatil Tanımlamaları": holiday and leave kinds, what they credit and how the timesheet
// combines them with the day's work.
class Ttatilf : public QDialog {
    Q_OBJECT
public:
    explicit Ttatilf(AppContext& context, QWidget* parent = nullptr);

    // Shows the payroll fields for a kind saved without one: by default the window
    // Ttanimlamalarf on its page "bordro", modally.
    using PayrollFieldsOpener = std::function<void(QWidget* parent)>;
    void setPayrollFieldsOpener(PayrollFieldsOpener opener) { m_openPayrollFields = std::move(opener); }

    // Handlers.
    void FormShow();
    void bsSkinDBGrid1CellClick();
    void bsSkinDBGrid1KeyUp();
    void dxButton5Click(); // "Yeni" / "İptal"
    void dxButton6Click(); // "Kaydet"
    void dxButton4Click(); // "Değiştir"
    void dxButton3Click(); // "Sil"
    void dxButton2Click(); // "Tümünü Sil"

    // The kind the fields show.
    HolidayKind typedKind() const;

    RowGrid<HolidayKind>* DBGrid1;
    QLineEdit* Edit1;         // "Tatil Adı"
    DurationField* MaskEdit2; // "Hakedilen Süre"
    NumberField* MaskEdit3;   // "Çalışma Günü"
    NameLookup* ComboBox2;    // "Bordro Alanı"
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;
    QRadioButton* RadioButton6;
    QPushButton* dxButton6; // "Kaydet"
    QPushButton* dxButton5; // "Yeni"
    QPushButton* dxButton4; // "Değiştir"
    QPushButton* dxButton3; // "Sil"
    QPushButton* dxButton2; // "Tümünü Sil"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reload();
    void loadPayrollFields();
    void showCurrentKind();
    bool saved(HolidayKindCheck check);
    void offerPayrollFields();

    AppContext& m_context;
    DefinitionController* m_controller;
    PayrollFieldsOpener m_openPayrollFields;
};

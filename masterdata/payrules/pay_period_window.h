#pragma once

#include <QDialog>

#include <optional>

#include "masterdata/payrules/pay_periods.h"

class QLabel;
class QLineEdit;
class QPushButton;
struct AppContext;
class DefinitionController;
class DateField;
class DurationField;
class NameLookup;
class NumberField;
template <typename Row> class RowGrid;

// "Dönem Tanımlamaları": pay periods of the work groups with their shortage and surplus
// adjustments. The fields always show the grid's current period, which "Değiştir" and
// "Sil" act on.
class Tdonemf : public QDialog {
    Q_OBJECT
public:
    explicit Tdonemf(AppContext& context, QWidget* parent = nullptr);

    // Handlers.
    void FormCreate();
    void FormShow();
    void DBGrid1CellClick();
    void DBGrid1KeyUp();
    void dxButton6Click();    // "Yeni" / "İptal"
    void dxButton1Click();    // "Kaydet"
    void dxButton2Click();    // "Değiştir"
    void dxButton3Click();    // "Sil"
    void dxButton4Click();    // "Tümünü Sil"
    void SpeedButton1Click(); // "Listele"
    void SpeedButton2Click(); // "Tümü"

    // The period the fields show.
    PayPeriod typedPeriod() const;

    RowGrid<PayPeriod>* DBGrid1;
    QLineEdit* Edit1; // "Dönem Adı"
    DateField* DateTimePicker1;
    DateField* DateTimePicker2;
    QLabel* StaticText1;        // days of the shown period
    DurationField* MaskEdit2;   // shortage, "Saat"
    NumberField* MaskEdit3;     // shortage, "Gün"
    NameLookup* Combobox1;      // "Ekleneceği Alan"
    DurationField* MaskEdit4;   // surplus, "Saat"
    NumberField* MaskEdit5;     // surplus, "Gün"
    NameLookup* Combobox2;      // "Çıkarılacağı Alan"
    NameLookup* ComboBox6;      // "Grubu"
    QPushButton* dxButton1;     // "Kaydet"
    QPushButton* dxButton6;     // "Yeni"
    QPushButton* dxButton2;     // "Değiştir"
    QPushButton* dxButton3;     // "Sil"
    QPushButton* dxButton4;     // "Tümünü Sil"
    DateField* DateTimePicker3; // filter from
    DateField* DateTimePicker4; // filter to
    QPushButton* SpeedButton1;  // "Listele"
    QPushButton* SpeedButton2;  // "Tümü"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reloadLookups();
    void loadList(const std::optional<PeriodFilter>& filter = std::nullopt);
    void showCurrentPeriod();
    bool periodFieldsHoldValues();
    bool saved(PayPeriodCheck check, const QString& emptyNameCaption);

    AppContext& m_context;
    DefinitionController* m_controller;
};

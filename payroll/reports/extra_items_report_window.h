#pragma once

#include <QDialog>
#include <QList>

#include "masterdata/organisation/extra_kind.h"

class DateField;
class NameLookup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReportFilterPanel;
struct AppContext;

// "Ek Kesinti ve Kazanç Raporu Ayarları": the extra earnings and deductions of a date range.
class TAvansRAF : public QDialog {
    Q_OBJECT
public:
    explicit TAvansRAF(AppContext& context, QWidget* parent = nullptr);

    // The filter's lookups, the current month, the kinds in id order and none chosen.
    void FormCreate();
    void dxButton2Click();
    void KartBasButtonClick();
    void KartBitButtonClick();

    DateField* BaslaT = nullptr; // "Başlangıç"
    DateField* BitisT = nullptr; // "Bitiş"
    ReportFilterPanel* filter = nullptr;
    QLineEdit* KartBas = nullptr;         // the filter's "Kart No Başlangıç"
    QLineEdit* KartBit = nullptr;         // the filter's "Kart No Bitiş"
    NameLookup* Tur = nullptr;            // "Türü"
    QRadioButton* RadioButton2 = nullptr; // "Ad-Soyad"
    QRadioButton* RadioButton3 = nullptr; // "Soyad-Ad"
    QPushButton* dxButton2 = nullptr;     // "Önizleme"

private:
    AppContext& m_context;
    QList<ExtraKind> m_kinds; // Tur's rows
};

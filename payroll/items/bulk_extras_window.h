#pragma once

#include <QDialog>

#include "masterdata/organisation/extra_kind.h"

class DateField;
class NameLookup;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
struct AppContext;

// "Ek Kesinti  ve Kazanç Girişleri": amounts of one kind of extra earning or deduction typed
// for many persons at once. Made for one use by its opener, which checks the right EKKK
// first; "Ekle" checks it again.
class TAvansGirisF : public QDialog {
    Q_OBJECT
public:
    explicit TAvansGirisF(AppContext& context, QWidget* parent = nullptr);

    // The grid's columns.
    enum Column { CardNo, Name, Surname, Hired, Salary, Amount };

    void RadioButton1Click(); // any of the six radios
    void dxButton7Click();    // "Ekle"
    void dxButton9Click();    // "Temizle"
    void ClearAmounts();

    QTableWidget* PerList;
    QRadioButton* RadioButton1;    // "Tümü"
    QRadioButton* RadioButton2;    // "Aktif Çalışanlar"
    QRadioButton* RadioButton3;    // "İşten Ayrılanlar"
    QRadioButton* RadioButton4;    // "Kart No"
    QRadioButton* RadioButton5;    // "Adı"
    QRadioButton* RadioButton6;    // "Soyadı"
    DateField* DateTimePicker3;    // "İşlem Tarihi"
    DateField* DateTimePicker5;    // "Veriliş Tarihi"
    NameLookup* DBLookupComboBox2; // "Türü"
    QLineEdit* edAciklama1;        // "Açıklama"
    QProgressBar* Gauge2;
    QPushButton* dxButton7; // "Ekle"
    QPushButton* dxButton9; // "Temizle"

private:
    void FillPersonGrid(bool opening);

    AppContext& m_context;
    QList<ExtraKind> m_kinds;
};

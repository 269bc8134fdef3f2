#pragma once

#include <QDialog>

#include "attendance/records/person_choice.h"

class ClockField;
class DateField;
class DurationField;
class NameLookup;
class QComboBox;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
struct AppContext;
template <typename Row> class RowGrid;

// "Personel İzin Girişi": whole-day or hourly leave for the chosen persons at once. Made for
// one use by its opener, which checks the right IZIN first; "Ekle" checks it again.
class TIzinEkleF : public QDialog {
    Q_OBJECT
public:
    explicit TIzinEkleF(AppContext& context, QWidget* parent = nullptr);

    void RefreshPersonList();
    void dxButton3Click();            // ">"
    void dxButton4Click();            // ">>"
    void dxButton5Click();            // "<"
    void dxButton6Click();            // "<<"
    void bsSkinCheckRadioBox3Click(); // "Saatlik İzin" or "Tam Günlük İzin"
    void dxButton1Click();            // "Ekle"

    void AddChosenPerson(const PersonChoice::Person& person);
    void RemoveChosenPerson();
    const PersonChoice::ChosenPersons& chosen() const { return m_chosen; }
    // Leave for this person only: the person is chosen and the choice controls disabled.
    void chooseOnly(const PersonChoice::Person& person);

    RowGrid<PersonChoice::Person>* DBGrid1;
    NameLookup* grup;
    NameLookup* bolum;
    NameLookup* gorev;
    NameLookup* servis;
    NameLookup* durum;
    NameLookup* firma;
    QRadioButton* RadioButton5; // "Tümü"
    QRadioButton* RadioButton6; // "Çalışanlar"
    QRadioButton* RadioButton7; // "Ayrılanlar"
    QPushButton* dxButton3;
    QPushButton* dxButton4;
    QPushButton* dxButton5;
    QPushButton* dxButton6;
    QTableWidget* bsSkinStringGrid1;
    QRadioButton* RadioButton1;    // "Ücretli"
    QRadioButton* RadioButton2;    // "Ücretsiz"
    QRadioButton* RadioButton3;    // "Saatlik İzin"
    QRadioButton* RadioButton4;    // "Tam Günlük İzin"
    DateField* DateTimePicker1;    // "Başlangıç Tarihi"
    DateField* DateTimePicker2;    // "Bitiş Tarihi"
    ClockField* MaskEdit1;         // "Başlangıç Saati"
    ClockField* MaskEdit2;         // "Bitiş Saati"
    DurationField* MaskEdit3;      // "Hakedilen Süre"
    QComboBox* ComboBox1;          // "Mazaret"
    NameLookup* DBLookupComboBox1; // "Ekleneceği Alan"
    QPushButton* dxButton1;        // "Ekle"
    QProgressBar* Gauge1;

protected:
    // "." in a lookup clears its choice, as Backspace and blank do.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<NameLookup*> lookups() const;
    void LoadPersonLookups();
    void showChosen();

    AppContext& m_context;
    PersonChoice::ChosenPersons m_chosen;
};

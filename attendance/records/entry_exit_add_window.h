#pragma once

#include <QDialog>

#include "attendance/records/person_choice.h"

class ClockField;
class DateField;
class NameLookup;
class NumberField;
class QProgressBar;
class QPushButton;
class QTableWidget;
struct AppContext;
template <typename Row> class RowGrid;

// "Giriş Çıkış Ekleme": entry and/or exit times typed for the chosen persons at once. Made for
// one use by its opener, which checks the right GIRCIK first.
class Tgceklef : public QDialog {
    Q_OBJECT
public:
    explicit Tgceklef(AppContext& context, QWidget* parent = nullptr);

    void LoadPersonLookups();
    void RefreshPersonList();
    void dxButton3Click(); // ">"
    void dxButton4Click(); // ">>"
    void dxButton5Click(); // "<"
    void dxButton6Click(); // "<<"
    void dxButton1Click(); // "Ekle"

    // AddChosenPerson.
    void AddChosenPerson(const PersonChoice::Person& person);
    const PersonChoice::ChosenPersons& chosen() const { return m_chosen; }
    // Records for this person only: the person is chosen and the choice controls disabled.
    void chooseOnly(const PersonChoice::Person& person);

    RowGrid<PersonChoice::Person>* DBGrid1;
    NameLookup* grup;
    NameLookup* bolum;
    NameLookup* gorev;
    NameLookup* servis;
    NameLookup* durum;
    NameLookup* firma;
    QPushButton* dxButton3;
    QPushButton* dxButton4;
    QPushButton* dxButton5;
    QPushButton* dxButton6;
    QTableWidget* bsSkinStringGrid1;
    DateField* DateTimePicker1; // "Giriş Tarihi"
    ClockField* MaskEdit1;      // "Giriş Saati"
    NumberField* msgtolerans;
    DateField* DateTimePicker2; // "Çıkış Tarihi"
    ClockField* MaskEdit2;      // "Çıkış Saati"
    NumberField* msctolerans;
    QPushButton* dxButton1; // "Ekle"
    QProgressBar* Gauge1;

protected:
    // "." in a lookup clears its choice, as Backspace and blank do.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<NameLookup*> lookups() const;
    void showChosen();

    AppContext& m_context;
    QString m_mark;
    PersonChoice::ChosenPersons m_chosen;
};

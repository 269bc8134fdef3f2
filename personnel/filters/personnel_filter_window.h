#pragma once

#include <QDialog>

#include "personnel/filters/personnel_filter.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
struct AppContext;
class NameLookup;

// "Personel Filitreleme": narrows the personnel browser's list by organisation unit,
// employment state and card range. Each opening starts with empty fields; "Tamam" builds the
// filter from them (no input: no filter), "İptal" and closing keep the one it was given.
//
//   TFilitreF w(context, m_filter, this);
//   w.exec();
//   m_filter = w.filter();
class TFilitreF : public QDialog {
    Q_OBJECT
public:
    TFilitreF(AppContext& context, const PersonnelFilter& current, QWidget* parent = nullptr);

    // The filter of "Tamam"; until then (and after "İptal") the one the window was given.
    const PersonnelFilter& filter() const { return m_filter; }
    // The fields as the logic takes them.
    PersonnelFilterInput input() const;

    // Handlers.
    void FormCreate();
    void dxButton1Click(); // "Tamam"
    void dxButton3Click(); // "Temizle"
    void dxButton2Click(); // "İptal"
    void MaskEdit1ButtonClick();
    void MaskEdit2ButtonClick();

    NameLookup* grup;           // "Grubu"
    NameLookup* bolum;          // "Bölümü"
    NameLookup* durum;          // "Durum"
    NameLookup* servis;         // "Servisi"
    NameLookup* gorev;          // "Görevi"
    NameLookup* firma;          // "Firma"
    QRadioButton* RadioButton3; // "Tümü"
    QRadioButton* RadioButton1; // "Aktif Çalışanlar"
    QRadioButton* RadioButton2; // "İşten Ayrılanlar"
    QLineEdit* MaskEdit1;       // "Kart No Başlangıç"
    QLineEdit* MaskEdit2;       // "Kart No Bitiş"
    QPushButton* dxButton1;     // "Tamam"
    QPushButton* dxButton3;     // "Temizle"
    QPushButton* dxButton2;     // "İptal"

private:
    AppContext& m_context;
    PersonnelFilter m_filter;
};

// The browser's filter step: the window modally over the current filter; answers the filter
// to keep (the current one unless "Tamam" was pressed).
PersonnelFilter choosePersonnelFilter(AppContext& context, const PersonnelFilter& current,
                                      QWidget* parent = nullptr);

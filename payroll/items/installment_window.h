#pragma once

#include <QDialog>

#include <optional>

#include "masterdata/organisation/extra_kind.h"
#include "payroll/items/installments.h"

class AmountField;
class DateField;
class NameLookup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct AppContext;

// "Ek Kazanç ve Kesinti Girişi": one person's extra earning or deduction, a new one split into
// monthly installments, or the correction of a stored item (ExtraEditMode). Made for one use
// by the personnel browser, which checks the right EKKK first; "Kaydet" checks it again.
class TAvansDuzeltF : public QDialog {
    Q_OBJECT
public:
    struct Person {
        QString cardNo;
        QString name;
        QString surname;
        QString hired; // IGTARIH as shown
        QString left;  // ICTARIH as shown
    };
    // A new entry without an item; the correction of the item otherwise.
    TAvansDuzeltF(AppContext& context, const Person& person, const std::optional<Installments::Stored>& item,
                  QWidget* parent = nullptr);

    void eMiktarChange();
    void bsSkinButton1Click(); // "Kaydet"
    void bsSkinButton2Click(); // "İptal"

    // 0: new entry, 1: correction.
    int ExtraEditMode() const { return m_item ? 1 : 0; }

    QLineEdit* Edit1;              // "Kart Numarası"
    QLineEdit* Edit2;              // "Adı"
    QLineEdit* Edit3;              // "Soyadı"
    QLineEdit* Edit4;              // "İşe Giriş Tarihi"
    QLineEdit* Edit5;              // "İşten Ayrılma Tarihi"
    DateField* DateTimePicker1;    // "İşlem Tarihi"
    DateField* DateTimePicker2;    // "Veriliş Tarihi"
    AmountField* eMiktar;          // "Miktarı"
    NameLookup* DBLookupComboBox1; // "Türü"
    QLineEdit* edAciklama;         // "Açıklama"
    QGroupBox* GroupBox3;          // "Taksitlendirme"
    QRadioButton* RadioButton1;    // "Adet"
    QRadioButton* RadioButton2;    // "Birim"
    AmountField* nedAdetMiktar;    // "Adet/Birim Miktarı"
    QLineEdit* edHesMiktar;        // "Taksit Adeti/Miktarı"
    QPushButton* bsSkinButton1;    // "Kaydet"
    QPushButton* bsSkinButton2;    // "İptal"

private:
    AppContext& m_context;
    QString m_cardNo;
    std::optional<Installments::Stored> m_item;
    QList<ExtraKind> m_kinds;
};

#pragma once

#include <QDialog>

class ClockField;
class DateField;
class DurationField;
class NameLookup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct AppContext;

// "İzin Formu": corrects one stored leave row of a person. Made for one use by the personnel
// browser, which checks the right IZIN first and hands over the person and the row's key
// (LeaveEditPkno and SIRA); "Kaydet" checks the right again.
class TIzinDuzeltF : public QDialog {
    Q_OBJECT
public:
    struct Person {
        QString cardNo; // LeaveEditPkno
        QString name;
        QString surname;
    };
    TIzinDuzeltF(AppContext& context, const Person& person, qint64 sequence, QWidget* parent = nullptr);

    void RadioButton4Click();  // either length
    void dxButton1Click();     // "Kaydet"
    void bsSkinButton2Click(); // "İptal"

    const QString& LeaveEditPkno() const { return m_cardNo; }

    QLineEdit* Edit1;              // "Kart Numarası"
    QLineEdit* Edit2;              // "Adı"
    QLineEdit* Edit3;              // "Soyad"
    QRadioButton* RadioButton1;    // "Ücretli"
    QRadioButton* RadioButton2;    // "Ücretsiz"
    QRadioButton* RadioButton3;    // "Saatlik İzin"
    QRadioButton* RadioButton4;    // "Tam Günlük İzin"
    DateField* DateTimePicker1;    // "İzin Tarihi"
    QCheckBox* chOtoCik;           // "Otomatik Çıkış Tamamlama"
    ClockField* MaskEdit1;         // "Başlangıç Saati"
    ClockField* MaskEdit2;         // "Bitiş Saati"
    DurationField* MaskEdit3;      // "Hakedilen Süre"
    QComboBox* ComboBox1;          // "Mazeret"
    NameLookup* DBLookupComboBox1; // "Bordro Alanı"
    QPushButton* dxButton1;        // "Kaydet"
    QPushButton* bsSkinButton2;    // "İptal"

private:
    AppContext& m_context;
    QString m_cardNo;
    qint64 m_sequence;
};

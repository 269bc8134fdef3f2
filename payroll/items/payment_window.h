#pragma once

#include <QDialog>

#include <optional>

#include "payroll/items/payments.h"

class AmountField;
class DateField;
class QLineEdit;
class QPushButton;
struct AppContext;

// "Personel Maaş ve Mesai Ödemesi": what was paid to the browser's current person for the
// period chosen on its payments page. Made for one use by the personnel browser; "Kaydet"
// checks the right EKKK.
class TOdemeF : public QDialog {
    Q_OBJECT
public:
    struct Person {
        QString cardNo;
        QString name;
        QString surname;
    };
    // No period when the browser has none chosen: "Kaydet" then refuses.
    TOdemeF(AppContext& context, const Person& person, const std::optional<Payments::Period>& period,
            QWidget* parent = nullptr);

    void LoadPayment();
    void dxButton1Click(); // "Kaydet"
    void dxButton2Click(); // "İptal"

    QLineEdit* bsSkinDBEdit1;   // "Kart Numarası"
    QLineEdit* bsSkinDBEdit2;   // "Adı"
    QLineEdit* bsSkinDBEdit3;   // "Soyadı"
    QLineEdit* bsSkinDBEdit4;   // "Maaş Hakedişi"
    QLineEdit* bsSkinDBEdit5;   // "Mesai Hakedişi"
    DateField* DateTimePicker1; // "Dönem Başlangıç Tarihi"
    DateField* DateTimePicker2; // "Dönem Bitiş Tarihi"
    AmountField* eMaasOde;      // "Maaş Ödemesi"
    DateField* DateTimePicker3; // its "Ödeme Tarihi"
    AmountField* eMesaiOde;     // "Mesai Ödemesi"
    DateField* DateTimePicker4; // its "Ödeme Tarihi"
    QPushButton* dxButton1;     // "Kaydet"
    QPushButton* dxButton2;     // "İptal"

private:
    AppContext& m_context;
    QString m_cardNo;
    std::optional<Payments::Period> m_period;
};

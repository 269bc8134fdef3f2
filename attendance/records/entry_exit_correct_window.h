#pragma once

#include <QDialog>

#include "attendance/records/manual_entry.h"

class ClockField;
class DateField;
class QLineEdit;
class QPushButton;
struct AppContext;

// "Giriş Çıkış Düzeltme": corrects the two sides of one record. Made for one use by its
// opener, which checks the right GIRCIK first and hands over the record as it found it.
class Tgcduzeltf : public QDialog {
    Q_OBJECT
public:
    Tgcduzeltf(AppContext& context, const ManualEntry::CorrectionStart& start, QWidget* parent = nullptr);

    void bsSkinButton1Click(); // "Kaydet"
    void bsSkinButton2Click(); // "İptal"

    const ManualEntry::EditedPair& EditedPairOriginal() const { return m_original; }

    QLineEdit* edtKartNo;
    QLineEdit* edtAd;
    QLineEdit* edtSoyad;
    DateField* DateTimePicker1; // "Giriş Tarihi"
    ClockField* MaskEdit2;      // "Giriş Saati"
    DateField* DateTimePicker2; // "Çıkış Tarihi"
    ClockField* MaskEdit3;      // "Çıkış Saati"
    QPushButton* bsSkinButton1;
    QPushButton* bsSkinButton2;

private:
    AppContext& m_context;
    ManualEntry::EditedPair m_original;
    QString m_mark;
};

#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;
struct AppContext;

// "Personel Sayısı": how many persons each unit of one organisation table has.
class TPerSayF : public QDialog {
    Q_OBJECT
public:
    explicit TPerSayF(AppContext& context, QWidget* parent = nullptr);

    void bsSkinButton1Click();

    // "Filitrelenecek Kriteri Belirtiniz": department, group, position, service, status, company.
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QRadioButton* RadioButton6 = nullptr;
    // "Çalışma Durumu": "Aktif Çalışan", "İşten Ayrılanlar", "Tümü".
    QRadioButton* RadioButton7 = nullptr;
    QRadioButton* RadioButton8 = nullptr;
    QRadioButton* RadioButton9 = nullptr;
    QPushButton* bsSkinButton1 = nullptr; // "Önizleme"

private:
    AppContext& m_context;
};

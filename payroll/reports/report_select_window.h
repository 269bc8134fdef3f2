#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// "Rapor Seçiniz": the personnel list's template. "Tamam" writes the chosen template's name
// into the text it was given; closing it otherwise leaves the text as it was.
class TfrmReportSelect : public QDialog {
    Q_OBJECT
public:
    explicit TfrmReportSelect(QString& chosenTemplate, QWidget* parent = nullptr);

    void bsSkinButton1Click();

    QComboBox* cmgReport = nullptr;       // the five templates, the first chosen
    QPushButton* bsSkinButton1 = nullptr; // "Tamam"

private:
    QString& m_chosenTemplate;
};

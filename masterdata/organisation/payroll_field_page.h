#pragma once

#include <QWidget>

#include "masterdata/organisation/payroll_field.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct AppContext;
class DefinitionController;
template <typename Row> class RowGrid;
class NumberField;

// The payroll fields page of "Çalışma Sistemleri": saving a field adds its six columns
// of PUANTAJ and UCRETLER, deleting it drops them.
class PayrollFieldPage : public QWidget {
    Q_OBJECT
public:
    PayrollFieldPage(AppContext& context, QString right, QWidget* parent = nullptr);

    void pageShow();
    void gridClick();
    void saveClick();
    void newClick();
    void changeClick();
    void deleteClick();

    PayrollField fieldValues() const;

    RowGrid<PayrollField>* DBGrid5;
    QLabel* StaticText1;     // code
    QLineEdit* Edit13;       // name
    QLineEdit* Edit14;       // short name
    QComboBox* ComboBox2;    // kind
    NumberField* MaskEdit1;  // factor
    QComboBox* ComboBox3;    // area
    QPushButton* dxButton25; // "Kaydet"
    QPushButton* dxButton26; // "Yeni"
    QPushButton* dxButton24; // "Değiştir"
    QPushButton* dxButton23; // "Sil"

private:
    void showCurrentRow();
    // The current field when it has a name.
    const PayrollField* shownField() const;
    bool refused(NameCheck check);

    AppContext& m_context;
    QString m_right;
    DefinitionController* m_controller;
};

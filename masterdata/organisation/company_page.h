#pragma once

#include <QWidget>

#include <functional>

#include "masterdata/organisation/company.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
struct AppContext;
class DefinitionController;
template <typename Row> class RowGrid;

// The companies page of "Çalışma Sistemleri". Changes and deletes act on the company
// of the grid's current row; a change of the active company goes to the main window.
class CompanyPage : public QWidget {
    Q_OBJECT
public:
    CompanyPage(AppContext& context, QString right, QWidget* parent = nullptr);

    void pageShow();
    void gridClick();
    void saveClick();
    void newClick();
    void changeClick();
    void deleteClick();
    void deleteAllClick();

    Company fieldCompany() const;
    void showCompany(const Company& company);

    RowGrid<Company>* bsSkinDBGrid1;
    QLineEdit* edFirmaKod;
    QLineEdit* ComboBox1;    // name
    QLineEdit* Edit5;        // address
    QLineEdit* Edit9;        // telephone
    QLineEdit* Edit10;       // telephone
    QLineEdit* Edit11;       // fax
    QLineEdit* Edit6;        // province
    QLineEdit* Edit7;        // district
    QLineEdit* Edit8;        // registration number
    QCheckBox* CheckBox1;    // "Varsayılan Firma"
    QPushButton* dxButton31; // "Kaydet"
    QPushButton* dxButton30; // "Yeni"
    QPushButton* dxButton29; // "Değiştir"
    QPushButton* dxButton28; // "Sil"
    QPushButton* dxButton27; // "Tümünü Sil"

private:
    void showCurrentRow();
    bool refused(NameCheck check);
    // Runs a write; tells the main window when the active company is another one after it.
    bool writeFollowingActive(const std::function<void()>& write);

    AppContext& m_context;
    QString m_right;
    DefinitionController* m_controller;
};

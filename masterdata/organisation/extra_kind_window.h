#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
struct AppContext;
class DefinitionController;
template <typename Row> class RowGrid;
struct ExtraKind;

// "Ek Kazanç ve Kesinti Türleri": the kinds of extra earnings and deductions, each with
// its column EX<id> of the wage rows.
class Tavturf : public QDialog {
    Q_OBJECT
public:
    explicit Tavturf(AppContext& context, QWidget* parent = nullptr);

    // Handlers.
    void FormShow();
    void DBGrid1CellClick();
    void dxButton3Click(); // "Yeni" / "İptal"
    void Bitbtn1Click();   // "Kaydet"
    void Bitbtn2Click();   // "Değiştir"
    void Bitbtn6Click();   // "Sil"

    QLineEdit* edAlanAdi; // the column of the shown kind
    QLineEdit* Edit1;     // name
    QCheckBox* CheckBox2; // a deduction
    RowGrid<ExtraKind>* DBGrid1;
    QPushButton* Bitbtn1;   // "Kaydet"
    QPushButton* dxButton3; // "Yeni"
    QPushButton* Bitbtn2;   // "Değiştir"
    QPushButton* Bitbtn6;   // "Sil"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showCurrentKind();

    AppContext& m_context;
    DefinitionController* m_controller;
};

#pragma once

#include <QDialog>
#include <QVariantList>

#include <optional>

#include "core/db/result_set.h"
#include "payroll/reports/personnel_list_query.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReportFilterPanel;
struct AppContext;
template <typename Row> class RowGrid;

// "Personel Listesi": the register narrowed and sorted as chosen, re-read on every change of
// a filter control, printed through the template the chooser gives.
class TPerListF : public QDialog {
    Q_OBJECT
public:
    explicit TPerListF(AppContext& context, QWidget* parent = nullptr);

    // The lookups, the list without a month, the visible columns, this month and year.
    void FormCreate();
    void KartnoChange();       // the edits, the lists, the sort buttons
    void grupClick();          // a lookup chosen or emptied
    void dxButton4Click();     // hiring "Göster"
    void dxButton5Click();     // leaving "Göster"
    void bsSkinButton1Click(); // hiring "Tümü"
    void bsSkinButton2Click(); // leaving "Tümü"
    void dxButton1Click();     // "Rapor"

    // Page "Seçenekeler".
    QLineEdit* Kartno = nullptr;
    QLineEdit* SicilNo = nullptr;
    QLineEdit* Ad = nullptr;
    QLineEdit* Soyad = nullptr;
    QComboBox* Yas = nullptr;
    QComboBox* Cinsiyet = nullptr;
    QComboBox* Asdurum = nullptr;
    QComboBox* Ehliyet = nullptr;
    QComboBox* Egtdurum = nullptr;
    QComboBox* KGB = nullptr;
    QComboBox* Medhal = nullptr;
    QComboBox* Ydil = nullptr;
    QRadioButton* RadioButton1 = nullptr; // "Kart No"
    QRadioButton* RadioButton2 = nullptr; // "Adı - Soyadı"
    QRadioButton* RadioButton4 = nullptr; // "İşe Giriş Tarihi"
    QRadioButton* RadioButton5 = nullptr; // "Sicil Numarası"
    QComboBox* GirAy = nullptr;
    QComboBox* GirYil = nullptr;
    QPushButton* dxButton4 = nullptr;
    QPushButton* bsSkinButton1 = nullptr;
    QComboBox* CikAy = nullptr;
    QComboBox* CikYil = nullptr;
    QPushButton* dxButton5 = nullptr;
    QPushButton* bsSkinButton2 = nullptr;
    // Page "Filitreler".
    ReportFilterPanel* filter = nullptr;
    QComboBox* cGrupla = nullptr;

    RowGrid<QVariantList>* DBGrid1 = nullptr;
    QLabel* StatusBar1 = nullptr;
    QPushButton* dxButton1 = nullptr; // "Rapor"

    // The rows on screen (PerListQ), which the report prints.
    const ResultSet& rows() const { return m_rows; }

private:
    void requery(const std::optional<PersonnelListQuery::Month>& month);
    void showRows(ResultSet rows);
    void showMonth(PersonnelListQuery::Month::Kind kind, const QComboBox* monthList,
                   const QComboBox* yearList);

    AppContext& m_context;
    ResultSet m_rows;
    QList<bool> m_visible;
    bool m_columnsSet = false;
    QString m_reportTemplate; // the chooser's last "Tamam"
};

#pragma once

#include <QDialog>

#include <optional>

#include "payroll/items/installments.h"
#include "personnel/register/person_tabs.h"
#include "personnel/register/personal_reports.h"
#include "personnel/register/personnel_list.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QLabel;
class QTableWidget;
class QTabWidget;
struct AppContext;
class PersonDetailsView;
class RangeTabPage;
template <typename Row> class RowGrid;

// "Personel Bilgileri": the hub of the personnel area, made once at start and shown as
// often as the user opens it. The list of the register (filter, search, three orders,
// counters; persons who left in red) makes one person current; the tabs show the person's
// card and, each over a date range chosen through a pay period, the entry/exit records,
// leaves, extra earnings and deductions, timesheet days and payments. Each showing reads
// everything again, so a card changed elsewhere shows without a restart.
class TPersonelF : public QDialog {
    Q_OBJECT
public:
    explicit TPersonelF(AppContext& context, QWidget* parent = nullptr);

    // Handlers.
    void FormShow();
    void bsSkinDBEdit1Change(); // the current person changed
    void RadioButton1Click();   // any of the three orders
    void isimKeyPress();        // Enter in the search field
    void DBGrid1DblClick();     // the filter: the list's double click, "Personel Listesi Filitreleme"
    void dxButton1Click();      // "Yeni"
    void dxButton2Click();      // "Değiştir"
    void dxButton3Click();      // "Sil"
    void DBLookupComboBox1Click();
    void DBLookupComboBox2Click();
    void DBLookupComboBox3Click();
    void DBLookupComboBox4Click();
    void DBLookupComboBox5Change();
    void dxButton4Click();  // "Listele" of "Giriş ve Çıkışlar"
    void dxButton13Click(); // "Listele" of "İzinler"
    void dxButton14Click(); // "Listele" of "Kazanç ve Kesintiler"
    void dxButton20Click(); // "Listele" of "Puantaj Bilgileri"
    void dxButton7Click();  // "Yeni" of "Giriş ve Çıkışlar"
    void dxButton5Click();  // "Değiştir" of "Giriş ve Çıkışlar"
    void dxButton6Click();  // "Sil" of "Giriş ve Çıkışlar"
    void dxButton8Click();  // "Tümünü Sil" of "Giriş ve Çıkışlar"
    void dxButton9Click();  // "Yeni" of "İzinler"
    void dxButton12Click(); // "Değiştir" of "İzinler"
    void dxButton10Click(); // "Sil" of "İzinler"
    void dxButton11Click(); // "Tümünü Sil" of "İzinler"
    void dxButton15Click(); // "Yeni" of "Kazanç ve Kesintiler"
    void dxButton16Click(); // "Değiştir" of "Kazanç ve Kesintiler"
    void dxButton17Click(); // "Sil" of "Kazanç ve Kesintiler"
    void dxButton18Click(); // "Tümünü Sil" of "Kazanç ve Kesintiler"
    void dxButton21Click(); // "Ödeme Yap"
    void AyrntlKiiselBordro2Click();
    void AyrntlKiiselBordroYazdrTm1Click();
    void PersonelBilgiFormu1Click();
    void PersonelBilgiFormuBo1Click();
    void GirikRaporu1Click();
    void zinBilgiFormu1Click();
    void KazanveKesintiRaporu1Click();
    void SreliPersonelPlan1Click(); // "Süreli Personel Planı"

    // The list's current person; none on an empty list.
    const PersonnelList::Person* currentPerson() const;
    // Makes the person with exactly the card number current (the first row when none has it).
    void goToCard(const QString& cardNo);
    // The filter in force (ListWhereClause): kept for the run, over every reload.
    const PersonnelFilter& listFilter() const { return m_listFilter; }
    void setListFilter(const PersonnelFilter& filter) { m_listFilter = filter; }
    // The status bar's four texts.
    QStringList counterTexts() const;

    QMenuBar* MainMenu1;
    QAction* AyrntlKiiselBordro2;
    QAction* AyrntlKiiselBordroYazdrTm1;
    QAction* PersonelBilgiFormu1;
    QAction* PersonelBilgiFormuBo1;
    QAction* GirikRaporu1;
    QAction* zinBilgiFormu1;
    QAction* KazanveKesintiRaporu1;
    QAction* SreliPersonelPlan1;
    QAction* PersonelListesiFilitreleme1;

    RowGrid<PersonnelList::Person>* DBGrid1;
    QComboBox* cAramaAlani; // "Arama Alanı": "Ad", "Soyad", "Kart No"
    QLineEdit* isim;
    QRadioButton* RadioButton1; // "Kart No"
    QRadioButton* RadioButton2; // "Ad- Soyad"
    QRadioButton* RadioButton3; // "Soyad - Ad"
    QLabel* bsSkinStatusPanel1;
    QLabel* bsSkinStatusPanel2;
    QLabel* bsSkinStatusPanel3;
    QLabel* bsSkinStatusPanel4;

    PersonDetailsView* details;
    QTabWidget* PageControl1;
    QPushButton* dxButton1;  // "Yeni"
    QPushButton* dxButton2;  // "Değiştir"
    QPushButton* dxButton3;  // "Sil"
    QPushButton* dxButton19; // "Per. Bilg."

    RangeTabPage* entryExitTab; // "Giriş ve Çıkışlar"
    RowGrid<PersonTabs::EntryExitRecord>* DBGrid2;
    QPushButton* dxButton7; // "Yeni"
    QPushButton* dxButton5; // "Değiştir"
    QPushButton* dxButton6; // "Sil"
    QPushButton* dxButton8; // "Tümünü Sil"

    RangeTabPage* leaveTab; // "İzinler"
    RowGrid<PersonTabs::Leave>* DBGrid3;
    QPushButton* dxButton9;  // "Yeni"
    QPushButton* dxButton12; // "Değiştir"
    QPushButton* dxButton10; // "Sil"
    QPushButton* dxButton11; // "Tümünü Sil"

    RangeTabPage* extraTab; // "Kazanç ve Kesintiler"
    RowGrid<PersonTabs::ExtraItem>* DBGrid4;
    QPushButton* dxButton15; // "Yeni"
    QPushButton* dxButton16; // "Değiştir"
    QPushButton* dxButton17; // "Sil"
    QPushButton* dxButton18; // "Tümünü Sil"

    RangeTabPage* timesheetTab; // "Puantaj Bilgileri"
    RowGrid<PersonTabs::TimesheetDay>* DBGrid5;

    RangeTabPage* paymentsTab; // "Ödemeler"
    QTableWidget* StringGrid1;
    QLineEdit* OdenecekTutar; // "Ödenecek Net Tutar"
    QPushButton* dxButton21;  // "Ödeme Yap"
    // The group "Ücretler", in the order of PaymentsView::Totals.
    QList<QLineEdit*> wageFields;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RefreshPersonnelList(const std::optional<PersonnelList::Search>& search = std::nullopt);
    void ShowPersonDetails();
    void LoadGroupPeriods();
    void SelectCurrentPeriod();
    void ApplyTabPeriod(RangeTabPage* tab, void (TPersonelF::*list)());
    void ListEntryExitTab();
    void ListLeaveTab();
    void ListExtraTab();
    void ListTimesheetTab();
    void ShowPaymentsTab();
    void enableRowButtons(const QList<QPushButton*>& buttons, bool hasRows);
    void showReport(PersonalReports::Kind kind, const PersonPeriods::DateRange& range);
    void openCard(bool newCard);
    void openExtraItem(const std::optional<Installments::Stored>& item);
    PersonnelList::Order currentOrder() const;

    QWidget* makePersonPage();
    void makeTabs();
    QWidget* makePaymentsContent();

    AppContext& m_context;
    QList<PersonnelList::Person> m_persons;
    PersonnelFilter m_listFilter;
    QString m_shownCardNo;
    QList<PersonPeriods::Period> m_periods;
    PersonnelList::Counts m_counts;
    // The ranges the tabs were listed over: "Tümünü Sil" deletes what the tab lists.
    PersonPeriods::DateRange m_entryExitRange;
    PersonPeriods::DateRange m_leaveRange;
    PersonPeriods::DateRange m_extraRange;
    QString m_firstName;
    QString m_surname;
};

#pragma once

#include <QDialog>

#include "attendance/records/entry_exit_list.h"
#include "attendance/records/listed_rows_delete.h"
#include "core/report/report_variables.h"
#include "core/ui/close_on_termination.h"

class ClockField;
class DateField;
class LongRunProgress;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
struct AppContext;
template <typename Row> class ListRowsGrid;

// "Giriş ve Çıkışlar": the entry/exit records of a date range, filtered and ordered, with the
// adding, correcting, deleting and printing made from it. Made once at program start; its
// filters keep their values for the whole run. The list is read as it scrolls, from a snapshot
// taken at "Göster" (or after a change made here) and let go when the window hides or the list
// is left alone (ListRowsModel); its actions keep acting on the rows listed. "Listedekileri Sil"
// goes in steps with its progress (DeleteProgress), which "Durdur" or the end of the program
// stops before the commit; the window does not close meanwhile.
class Tgiriscikisf : public QDialog, public StopsOnTermination {
    Q_OBJECT
public:
    explicit Tgiriscikisf(AppContext& context, QWidget* parent = nullptr);

    void FormShow();
    void FillListFilters();
    void ShowEntryExitList();
    void dxButton1Click(); // "Göster"
    void MaskEdit1ButtonClick();
    void MaskEdit2ButtonClick();
    void bsSkinButton1Click(); // "Yeni"
    void btnDegistirClick();   // "Değiştir"
    void btnSilClick();        // "Sil", Delete in the grid
    void btnListeSilClick();   // "Listedekileri Sil"
    void btnTumunuSilClick();  // "Tümünü Sil"
    void bsSkinButton6Click(); // "Rapor"
    void stopForTermination() override;
    void done(int result) override;

    // The filter the fields make.
    EntryExitList::Filter listFilter() const;

    ListRowsGrid<EntryExitList::Row>* DBGrid1;
    QLineEdit* MaskEdit1; // "Kart No Başlangıç"
    QToolButton* MaskEdit1Button;
    QLineEdit* MaskEdit2; // "Kart No Bitiş"
    QToolButton* MaskEdit2Button;
    QLineEdit* Edit1;           // "Adı"
    DateField* DateTimePicker1; // "Başlangıç Tarihi"
    DateField* DateTimePicker2; // "Bitiş Tarihi"
    QComboBox* ComboBox4;       // "Durum" (missing side)
    ClockField* MaskEdit3;      // "Giriş Saati"
    QCheckBox* CheckBox1;       // "Sonra"
    QCheckBox* CheckBox2;       // "Önce"
    ClockField* MaskEdit4;      // "Çıkış Saati"
    QCheckBox* CheckBox3;       // "Sonra"
    QCheckBox* CheckBox4;       // "Önce"
    QComboBox* ComboBox2;       // "Grup"
    QComboBox* ComboBox3;       // "Bölüm"
    QComboBox* ComboBox6;       // "Firma"
    QComboBox* ComboBox1;       // "Görev"
    QComboBox* ComboBox7;       // "Durum"
    QComboBox* ComboBox5;       // "Servis"
    QComboBox* cbSiralama;
    QPushButton* dxButton1;
    QPushButton* bsSkinButton1;
    QPushButton* btnDegistir;
    QPushButton* btnSil;
    QPushButton* btnListeSil;
    QPushButton* btnTumunuSil;
    QPushButton* bsSkinButton6;
    LongRunProgress* DeleteProgress; // of "Listedekileri Sil"

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The six organisation lists in the order of the units.
    QList<QComboBox*> orgLists() const;
    // No list: the snapshot is let go and the buttons that need a row are disabled.
    void clearList();
    void enableRowButtons();
    // Steps of the delete until it reaches the stage; false when stopped first.
    bool deleteUntil(EntryExitList::ListedRowsDelete& remove, EntryExitList::ListedRowsDelete::Stage stage,
                     const QString& text, bool stoppable);

    AppContext& m_context;
    // The days of the rows listed, which the report prints.
    ReportVariables m_listedDays;
    EntryExitList::Listing m_listing; // of the list shown
    bool m_deleting = false;
};

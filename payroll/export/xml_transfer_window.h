#pragma once

#include <QDialog>
#include <QList>

#include <array>
#include <atomic>

#include "core/ui/close_on_termination.h"
#include "payroll/export/transfer_fields.h"

class DateField;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTabWidget;
class QToolButton;
class ReportFilterPanel;
class TfOrganizasyonFilitre;
struct AppContext;

// "XML İçin Transfer Modülü": chosen personnel, timesheet and wage fields of the persons of a
// card range and an organisation filter over a date range, written as a workbook. The three
// field choices and the file name are kept in Transfer/xml.ini ("Ayarları Kaydet").
// "Aktar" reads and writes on a thread of its own, over an attachment of its own, while the
// window paints its gauge under the wait cursor; clicks and keys wait and the window does not
// close until the file is written. The end of the program stops the export; the file under
// the chosen name then stays as it was.
class TXmlTransferF : public QDialog, public StopsOnTermination {
    Q_OBJECT
public:
    explicit TXmlTransferF(AppContext& context, QWidget* parent = nullptr);

    enum class FieldPage { Personnel, Timesheet, Wage };

    // Settings, catalogues, the current month, the organisation filter dialog.
    void FormCreate();
    void LoadXmlSettings();
    void dxButton1Click(); // "Ayarları Kaydet"
    void dxButton2Click(); // "Aktar"
    void dxButton3Click(); // "Filitre"
    // ">" adds the catalogue's current field, "<" removes the chosen list's current one.
    void bsSkinSpeedButton1Click();
    void bsSkinSpeedButton2Click();
    void bsSkinSpeedButton3Click();
    void bsSkinSpeedButton4Click();
    void bsSkinSpeedButton5Click();
    void bsSkinSpeedButton6Click();
    void MaskEdit1ButtonClick();
    void MaskEdit2ButtonClick();
    void edTransferFileNameButtonClick();

    bool isExporting() const { return m_exporting; }
    void stopForTermination() override;

    const QList<BordroField>& catalogue(FieldPage page) const { return m_pages[size_t(page)].catalogue; }
    const QList<BordroField>& chosen(FieldPage page) const { return m_pages[size_t(page)].chosen; }
    QTableWidget* fieldList(FieldPage page) const { return m_pages[size_t(page)].list; }
    QTableWidget* selectField(FieldPage page) const { return m_pages[size_t(page)].select; }

    QTabWidget* PageControl1 = nullptr;
    ReportFilterPanel* filter = nullptr; // "Kart No Başlangıç", "Kart No Bitiş"
    DateField* BaslaT = nullptr;         // "Başlangıç Tarihi"
    DateField* BitisT = nullptr;         // "Bitiş Tarihi"
    QRadioButton* spkno = nullptr;       // "Kart No"
    QRadioButton* sad = nullptr;         // "Ad - Soyad"
    QRadioButton* ssad = nullptr;        // "Soyad - Ad"
    QRadioButton* sigt = nullptr;        // "İşe Giriş Tarihi"
    QPushButton* dxButton3 = nullptr;    // "Filitre"
    TfOrganizasyonFilitre* fOrganizasyonFilitre = nullptr;
    QTableWidget* sgPKBFieldList = nullptr;
    QTableWidget* sgPKBSelectField = nullptr;
    QTableWidget* sgPBFieldList = nullptr;
    QTableWidget* sgPBSelectField = nullptr;
    QTableWidget* sgUBFieldList = nullptr;
    QTableWidget* sgUBSelectField = nullptr;
    QLineEdit* edTransferFileName = nullptr; // "Aktarılacak Dosya"
    QToolButton* edTransferFileNameButton = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QPushButton* dxButton2 = nullptr; // "Aktar"
    QPushButton* dxButton1 = nullptr; // "Ayarları Kaydet"

protected:
    void done(int result) override;

private:
    struct Page {
        QList<BordroField> catalogue;
        QList<BordroField> chosen;
        QTableWidget* list = nullptr;
        QTableWidget* select = nullptr;
    };

    QWidget* makeFieldPage(FieldPage page, const QString& title, QTableWidget** list, QTableWidget** select);
    void addField(FieldPage page);
    void removeField(FieldPage page);
    void showCatalogue(FieldPage page);
    void showChosen(FieldPage page);

    AppContext& m_context;
    std::array<Page, 3> m_pages;
    bool m_exporting = false;
    std::atomic<bool> m_stop = false;
};

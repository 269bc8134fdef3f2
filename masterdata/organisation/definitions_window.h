#pragma once

#include <QDialog>

class QTabWidget;
struct AppContext;
class CodeTablePage;
class CompanyPage;
class PayrollFieldPage;

// "Çalışma Sistemleri": departments, positions, statuses, services, companies and payroll
// fields on six pages. Whoever opens it on a page checks that page's right first; a page
// chosen by its tab is shown only when its right is granted.
class Ttanimlamalarf : public QDialog {
    Q_OBJECT
public:
    enum class Page { bolum, gorev, durum, servis, firma, bordro };

    Ttanimlamalarf(AppContext& context, Page page, QWidget* parent = nullptr);

    Page currentPage() const { return m_page; }
    // CS for the first five pages, BORDRO for the payroll fields.
    static QString rightOf(Page page);

    // A tab chosen: stays on the shown page unless the new page's right is granted.
    void PageControl1Change(int index);

    // The pages' handlers.
    void bolumShow();
    void DBGrid4CellClick();
    void dxButton6Click(); // "Kaydet"
    void dxButton5Click(); // "Yeni"
    void dxButton4Click(); // "Değiştir"
    void dxButton3Click(); // "Sil"
    void dxButton2Click(); // "Tümünü Sil"

    void gorevShow();
    void DBGrid1CellClick();
    void dxButton21Click();
    void dxButton20Click();
    void dxButton19Click();
    void dxButton18Click();
    void dxButton17Click();

    void durumShow();
    void DBGrid2CellClick();
    void dxButton16Click();
    void dxButton15Click();
    void dxButton14Click();
    void dxButton13Click();
    void dxButton12Click();

    void servisShow();
    void DBGrid3CellClick();
    void dxButton11Click();
    void dxButton10Click();
    void dxButton9Click();
    void dxButton8Click();
    void dxButton7Click();

    void firmaShow();
    void bsSkinDBGrid1CellClick();
    void dxButton31Click();
    void dxButton30Click();
    void dxButton29Click();
    void dxButton28Click();
    void dxButton27Click();

    void bordroShow();
    void DBGrid5CellClick();
    void dxButton25Click();
    void dxButton26Click();
    void dxButton24Click();
    void dxButton23Click();

    QTabWidget* PageControl1;
    CodeTablePage* bolum;
    CodeTablePage* gorev;
    CodeTablePage* durum;
    CodeTablePage* servis;
    CompanyPage* firma;
    PayrollFieldPage* bordro;

private:
    void connectHandlers();
    void showPage(Page page);

    AppContext& m_context;
    Page m_page;
};

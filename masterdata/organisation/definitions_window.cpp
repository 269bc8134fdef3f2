/*
 * Builds the tabbed definitions dialog, with four code table pages, a company page and a payroll
 * field page, and connects their widgets. A signal of a page's widget goes to a handler of this
 * window, which forwards it to the matching method of the page; the pages do the work. Changing
 * tabs passes through PageControl1Change, which checks the right for the wanted page and then has
 * showPage load it. m_page holds the last page accepted and is where a refused change returns to.
 */
#include "masterdata/organisation/definitions_window.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/row_grid.h"
#include "masterdata/organisation/code_table_page.h"
#include "masterdata/organisation/company_page.h"
#include "masterdata/organisation/payroll_field_page.h"

namespace {

using Kind = OrganisationUnits::Kind;
using Page = Ttanimlamalarf::Page;

// Builds the texts of a page from four captions and one lower-case noun, so the messages of the
// four kinds share their wording.
CodeTablePage::Texts textsOf(Kind kind)
{
    const auto texts = [](const char* grid, const char* code, const char* name, const char* change,
                          const char* what) {
        const QString w = QString::fromUtf8(what);
        // The values follow the member order of Texts. The noun is capitalised where it opens the
        // sentence: "görev" becomes "Görev adı alanını ...". A single arg call fills both %1
        // places of the name message.
        return CodeTablePage::Texts{
            QString::fromUtf8(grid),
            QString::fromUtf8(code),
            QString::fromUtf8(name),
            QString::fromUtf8(change),
            QStringLiteral("%1 adı alanını boş bırakamazsınız..!").arg(w.left(1).toUpper() + w.mid(1)),
            QStringLiteral("Bu adla kayıtlı bir %1 adı var. Lütfen %1 adını değiştirin...!").arg(w),
            QStringLiteral("Seçili olan %1 tanımlamasını silmek istediğinizden emin misiniz ?").arg(w),
            QStringLiteral("Tüm %1 tanımlamalarını silmek istediğinizden emin misiniz ?").arg(w)};
    };
    switch (kind) {
    case Kind::Department:
        return texts("Bölüm Adı", "Bölüm Kodu", "Bölüm Adı", "Değiştir", "bölüm");
    case Kind::Position:
        return texts("Görev Adı", "Görev Kodu", "Görev Adı", "Değiştir", "görev");
    case Kind::Status:
        // The code caption can stay empty: the page reads it only for a kind that has a code
        // column of its own.
        return texts("Durum Adları", "", "Durum Adı", "Değiştir", "durum");
    // Leaves the switch for the return below it, so the function ends in a return for whatever
    // value it is given.
    case Kind::Service:
        break;
    }
    return texts("Servis Adları", "", "Servis Adı", "Degistir", "servis");
}

} // namespace

// The payroll page has a right of its own; the other five share one.
QString Ttanimlamalarf::rightOf(Page page)
{
    return page == Page::bordro ? QStringLiteral("BORDRO") : QStringLiteral("CS");
}

Ttanimlamalarf::Ttanimlamalarf(AppContext& context, Page page, QWidget* parent)
    : QDialog(parent), m_context(context), m_page(page)
{
    setWindowTitle(QStringLiteral("Çalışma Sistemleri"));
    const QString cs = rightOf(Page::bolum);
    bolum = new CodeTablePage(context, Kind::Department, textsOf(Kind::Department), cs, this);
    gorev = new CodeTablePage(context, Kind::Position, textsOf(Kind::Position), cs, this);
    durum = new CodeTablePage(context, Kind::Status, textsOf(Kind::Status), cs, this);
    servis = new CodeTablePage(context, Kind::Service, textsOf(Kind::Service), cs, this);
    firma = new CompanyPage(context, cs, this);
    bordro = new PayrollFieldPage(context, rightOf(Page::bordro), this);

    // Tab positions are cast to Page and back, so the order of the addTab calls has to match the
    // values of the enum. A tab added or moved here needs the same step there.
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(bolum, QStringLiteral("Bölümler"));
    PageControl1->addTab(gorev, QStringLiteral("Görevler"));
    PageControl1->addTab(durum, QStringLiteral("Durum"));
    PageControl1->addTab(servis, QStringLiteral("Servisler"));
    PageControl1->addTab(firma, QStringLiteral("Firma"));
    PageControl1->addTab(bordro, QStringLiteral("Bordor Alanları"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    resize(620, 520);

    // Needs the finished pages, because it reaches into their public grids and buttons.
    connectHandlers();
    installEnterMovesFocus(this);

    // The start tab is set before currentChanged is connected, since adding the first tab and
    // selecting another one both emit it. The start page is therefore loaded by the explicit
    // showPage, once.
    PageControl1->setCurrentIndex(int(page));
    connect(PageControl1, &QTabWidget::currentChanged, this, &Ttanimlamalarf::PageControl1Change);
    showPage(page);
}

void Ttanimlamalarf::PageControl1Change(int index)
{
    const Page wanted = Page(index);
    // Already the accepted page: no second right check and no reload.
    if (wanted == m_page)
        return;
    // The tab widget has already switched when its signal arrives, so a refusal has to put the old
    // tab back. The blocker keeps that step from emitting currentChanged again. For example, a
    // user on the first tab without the "BORDRO" right who clicks the last one ends on the first
    // again, and m_page is unchanged.
    if (!m_context.session.CheckUserRight(rightOf(wanted))) {
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(int(m_page));
        return;
    }
    // Not needed when the signal calls, as the index is then current already; it brings the tab
    // along when the method is called directly.
    if (PageControl1->currentIndex() != index) {
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(index);
    }
    m_page = wanted;
    showPage(wanted);
}

// Goes through the window's own show handlers, whose pageShow has the page load its rows. Each
// accepted change of tab therefore reads the page afresh.
void Ttanimlamalarf::showPage(Page page)
{
    switch (page) {
    case Page::bolum:
        bolumShow();
        break;
    case Page::gorev:
        gorevShow();
        break;
    case Page::durum:
        durumShow();
        break;
    case Page::servis:
        servisShow();
        break;
    case Page::firma:
        firmaShow();
        break;
    case Page::bordro:
        bordroShow();
        break;
    }
}

void Ttanimlamalarf::connectHandlers()
{
    using T = Ttanimlamalarf;
    // The six handler parameters have the same type, so the compiler does not notice two that are
    // swapped: the order is grid, save, new, change, delete, delete all.
    const auto wire = [this](CodeTablePage* p, void (T::*grid)(), void (T::*save)(), void (T::*newCancel)(),
                             void (T::*change)(), void (T::*remove)(), void (T::*removeAll)()) {
        // The signal belongs to DefinitionGrid because a class template such as RowGrid cannot
        // declare Qt signals of its own.
        connect(p->grid, &DefinitionGrid::currentRowChanged, this, grid);
        connect(p->saveButton, &QPushButton::clicked, this, save);
        connect(p->newButton, &QPushButton::clicked, this, newCancel);
        connect(p->changeButton, &QPushButton::clicked, this, change);
        connect(p->deleteButton, &QPushButton::clicked, this, remove);
        connect(p->deleteAllButton, &QPushButton::clicked, this, removeAll);
    };
    // Within a page the button numbers run downwards, from save to delete all: here 6 to 2.
    wire(bolum, &T::DBGrid4CellClick, &T::dxButton6Click, &T::dxButton5Click, &T::dxButton4Click,
         &T::dxButton3Click, &T::dxButton2Click);
    wire(gorev, &T::DBGrid1CellClick, &T::dxButton21Click, &T::dxButton20Click, &T::dxButton19Click,
         &T::dxButton18Click, &T::dxButton17Click);
    wire(durum, &T::DBGrid2CellClick, &T::dxButton16Click, &T::dxButton15Click, &T::dxButton14Click,
         &T::dxButton13Click, &T::dxButton12Click);
    wire(servis, &T::DBGrid3CellClick, &T::dxButton11Click, &T::dxButton10Click, &T::dxButton9Click,
         &T::dxButton8Click, &T::dxButton7Click);

    // The company page is not a CodeTablePage, so wire cannot take it; the roles are the same six.
    connect(firma->bsSkinDBGrid1, &DefinitionGrid::currentRowChanged, this, &T::bsSkinDBGrid1CellClick);
    connect(firma->dxButton31, &QPushButton::clicked, this, &T::dxButton31Click);
    connect(firma->dxButton30, &QPushButton::clicked, this, &T::dxButton30Click);
    connect(firma->dxButton29, &QPushButton::clicked, this, &T::dxButton29Click);
    connect(firma->dxButton28, &QPushButton::clicked, this, &T::dxButton28Click);
    connect(firma->dxButton27, &QPushButton::clicked, this, &T::dxButton27Click);

    // The payroll page has four buttons connected here, with no handler for deleting everything.
    connect(bordro->DBGrid5, &DefinitionGrid::currentRowChanged, this, &T::DBGrid5CellClick);
    connect(bordro->dxButton25, &QPushButton::clicked, this, &T::dxButton25Click);
    connect(bordro->dxButton26, &QPushButton::clicked, this, &T::dxButton26Click);
    connect(bordro->dxButton24, &QPushButton::clicked, this, &T::dxButton24Click);
    connect(bordro->dxButton23, &QPushButton::clicked, this, &T::dxButton23Click);
}

void Ttanimlamalarf::bolumShow()
{
    bolum->pageShow();
}
// Despite its name this runs on the grid's currentRowChanged, not on a mouse click; the same holds
// for the other CellClick handlers.
void Ttanimlamalarf::DBGrid4CellClick()
{
    bolum->gridClick();
}
void Ttanimlamalarf::dxButton6Click()
{
    bolum->saveClick();
}
// Also the way to cancel: the page decides by its state whether the click starts or abandons a new
// entry.
void Ttanimlamalarf::dxButton5Click()
{
    bolum->newClick();
}
void Ttanimlamalarf::dxButton4Click()
{
    bolum->changeClick();
}
void Ttanimlamalarf::dxButton3Click()
{
    bolum->deleteClick();
}
void Ttanimlamalarf::dxButton2Click()
{
    bolum->deleteAllClick();
}

void Ttanimlamalarf::gorevShow()
{
    gorev->pageShow();
}
void Ttanimlamalarf::DBGrid1CellClick()
{
    gorev->gridClick();
}
// Buttons 21 to 17 belong to the positions page, in the order save, new, change, delete, delete
// all.
void Ttanimlamalarf::dxButton21Click()
{
    gorev->saveClick();
}
void Ttanimlamalarf::dxButton20Click()
{
    gorev->newClick();
}
void Ttanimlamalarf::dxButton19Click()
{
    gorev->changeClick();
}
void Ttanimlamalarf::dxButton18Click()
{
    gorev->deleteClick();
}
void Ttanimlamalarf::dxButton17Click()
{
    gorev->deleteAllClick();
}

void Ttanimlamalarf::durumShow()
{
    durum->pageShow();
}
void Ttanimlamalarf::DBGrid2CellClick()
{
    durum->gridClick();
}
// Buttons 16 to 12 serve the statuses page in the same order.
void Ttanimlamalarf::dxButton16Click()
{
    durum->saveClick();
}
void Ttanimlamalarf::dxButton15Click()
{
    durum->newClick();
}
void Ttanimlamalarf::dxButton14Click()
{
    durum->changeClick();
}
void Ttanimlamalarf::dxButton13Click()
{
    durum->deleteClick();
}
void Ttanimlamalarf::dxButton12Click()
{
    durum->deleteAllClick();
}

void Ttanimlamalarf::servisShow()
{
    servis->pageShow();
}
void Ttanimlamalarf::DBGrid3CellClick()
{
    servis->gridClick();
}
// Buttons 11 to 7 serve the services page in the same order.
void Ttanimlamalarf::dxButton11Click()
{
    servis->saveClick();
}
void Ttanimlamalarf::dxButton10Click()
{
    servis->newClick();
}
void Ttanimlamalarf::dxButton9Click()
{
    servis->changeClick();
}
void Ttanimlamalarf::dxButton8Click()
{
    servis->deleteClick();
}
void Ttanimlamalarf::dxButton7Click()
{
    servis->deleteAllClick();
}

void Ttanimlamalarf::firmaShow()
{
    firma->pageShow();
}
void Ttanimlamalarf::bsSkinDBGrid1CellClick()
{
    firma->gridClick();
}
// Buttons 31 to 27 serve the company page, where a write may also change the active company.
void Ttanimlamalarf::dxButton31Click()
{
    firma->saveClick();
}
void Ttanimlamalarf::dxButton30Click()
{
    firma->newClick();
}
void Ttanimlamalarf::dxButton29Click()
{
    firma->changeClick();
}
void Ttanimlamalarf::dxButton28Click()
{
    firma->deleteClick();
}
void Ttanimlamalarf::dxButton27Click()
{
    firma->deleteAllClick();
}

void Ttanimlamalarf::bordroShow()
{
    bordro->pageShow();
}
void Ttanimlamalarf::DBGrid5CellClick()
{
    bordro->gridClick();
}
// Here the first two numbers are the other way round from the other pages: 25 saves and 26 starts
// a new entry.
void Ttanimlamalarf::dxButton25Click()
{
    bordro->saveClick();
}
void Ttanimlamalarf::dxButton26Click()
{
    bordro->newClick();
}
void Ttanimlamalarf::dxButton24Click()
{
    bordro->changeClick();
}
void Ttanimlamalarf::dxButton23Click()
{
    bordro->deleteClick();
}

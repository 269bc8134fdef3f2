/*
 * Fills the registry with one action for each menu item, keyed by the item's component name. Most
 * actions build their window when the item is clicked, run it modally and destroy it on return, so
 * such a window starts anew each time. Two windows are built during registration instead and
 * reused by every click, and three items start a separate program. The actions hold references to
 * the context, so the context must outlive the registry and every copy of an action taken from it.
 */
#include "app/menu_registration.h"

#include <QPointer>

#include <memory>

#include "app/about_window.h"
#include "app/menu_action_registry.h"
#include "app/outside_programs.h"
#include "app/program_options.h"
#include "attendance/import/import_window.h"
#include "attendance/layouts/terminal_layout_window.h"
#include "attendance/records/entry_exit_window.h"
#include "core/data/app_context.h"
#include "core/users/user_window.h"
#include "masterdata/organisation/definitions_window.h"
#include "masterdata/organisation/extra_kind_window.h"
#include "masterdata/payrules/pass_card_window.h"
#include "masterdata/payrules/pay_period_window.h"
#include "masterdata/payrules/penalty_window.h"
#include "masterdata/payrules/rounding_window.h"
#include "masterdata/worktime/holidays_window.h"
#include "masterdata/worktime/work_group_window.h"
#include "masterdata/worktime/working_hour_window.h"
#include "masterdata/worktime/yearly_plan_window.h"
#include "payroll/export/xml_transfer_window.h"
#include "payroll/items/bulk_extras_window.h"
#include "payroll/items/leave_entry_window.h"
#include "payroll/reports/extra_items_report_window.h"
#include "payroll/reports/general_payroll_window.h"
#include "payroll/reports/head_count_window.h"
#include "payroll/reports/leave_report_window.h"
#include "payroll/reports/pay_slip_window.h"
#include "payroll/reports/personnel_list_window.h"
#include "payroll/reports/timesheet_browser.h"
#include "payroll/reports/timesheet_summary_window.h"
#include "payroll/steps/carry_over_window.h"
#include "payroll/steps/leave_entitlement_window.h"
#include "payroll/steps/living_allowance_window.h"
#include "payroll/steps/salary_raise_window.h"
#include "payroll/timesheet/timesheet_run_window.h"
#include "personnel/filters/org_filter.h"
#include "personnel/register/personnel_browser.h"

namespace {

// Opens a window of the main program modally and frees it when it closes.
template <typename Window>
void addWindow(MenuActionRegistry& registry, const QString& component, AppContext& context)
{
    // The context is captured by reference and shared by all windows, while the parent comes with
    // each click. exec() returns only when the window is closed, so the local object lives exactly
    // as long as it is on screen.
    registry.add(component, [&context](QWidget* parent) {
        Window window(context, parent);
        window.exec();
    });
}

void addDefinitionsPage(MenuActionRegistry& registry, const QString& component, AppContext& context,
                        Ttanimlamalarf::Page page)
{
    // The page is captured by value because the parameter is gone by the time the item is clicked;
    // a reference to it would dangle.
    registry.add(component, [&context, page](QWidget* parent) {
        Ttanimlamalarf window(context, page, parent);
        window.exec();
    });
}

} // namespace

void registerMenuActions(MenuActionRegistry& registry, AppContext& context, QWidget* mainWindow)
{
    // A copy, because the actions capture it by value and run long after this function has
    // returned. A later change of context.programRoot does not reach them.
    const QString root = context.programRoot;
    MessageService& messages = context.messages;

    // Windows that live for the whole run are made here, owned by the main window (by their
    // action when there is none).
    auto* personnelBrowser = new TPersonelF(context, mainWindow);
    // Exactly one owner frees the browser. With a main window this pointer stays empty and Qt
    // deletes the browser as a child; without one, the pointer owns it. It is shared rather than
    // unique because std::function needs a copyable callable, so the browser lives until the last
    // copy of the action is gone.
    const std::shared_ptr<TPersonelF> personnelBrowserOwner(mainWindow ? nullptr : personnelBrowser);
    registry.add(QStringLiteral("PersonelBilgileri1"),
                 [browser = QPointer<TPersonelF>(personnelBrowser), personnelBrowserOwner](QWidget*) {
                     // The QPointer turns null when the main window deletes its child, so an
                     // action called after that does nothing instead of touching a freed window.
                     if (browser)
                         browser->exec();
                 });
    auto* entryExitList = new Tgiriscikisf(context, mainWindow);
    // Same ownership rule as for the personnel browser: the parent if there is one, otherwise the
    // action.
    const std::shared_ptr<Tgiriscikisf> entryExitListOwner(mainWindow ? nullptr : entryExitList);
    registry.add(QStringLiteral("GenelGiriklar1"),
                 [list = QPointer<Tgiriscikisf>(entryExitList), entryExitListOwner](QWidget*) {
                     if (list)
                         list->exec();
                 });

    // Tanımlamalar
    using Page = Ttanimlamalarf::Page;
    // The names must match the menu's component names letter for letter, since the lookup is an
    // exact, case-sensitive one. A name registered twice keeps only its later action.
    addWindow<Tsaatayarf>(registry, QStringLiteral("erminalTanmlar1"), context);
    addWindow<Tgrupf>(registry, QStringLiteral("almaGruplar1"), context);
    // Six items share one window class and differ only in the page handed to it: BlmTanmlar1 opens
    // it with Page::bolum, FirmaTanmlar1 with Page::firma.
    addDefinitionsPage(registry, QStringLiteral("BlmTanmlar1"), context, Page::bolum);
    addDefinitionsPage(registry, QStringLiteral("GrevTanmlar1"), context, Page::gorev);
    addDefinitionsPage(registry, QStringLiteral("DurumTanmlar1"), context, Page::durum);
    addDefinitionsPage(registry, QStringLiteral("ServiTanmlar1"), context, Page::servis);
    addDefinitionsPage(registry, QStringLiteral("FirmaTanmlar1"), context, Page::firma);
    addDefinitionsPage(registry, QStringLiteral("BordroAlanlar1"), context, Page::bordro);
    addWindow<Tpuanbilgif>(registry, QStringLiteral("almaParametreleri1"), context);
    addWindow<Ttatilf>(registry, QStringLiteral("GenelTatiller1"), context);
    addWindow<TPlanf>(registry, QStringLiteral("YllkalmaPlan1"), context);
    addWindow<Tdonemf>(registry, QStringLiteral("Dnemler1"), context);
    addWindow<Tavturf>(registry, QStringLiteral("KazanveKesintiTrleri1"), context);
    addWindow<TDevcezaF>(registry, QStringLiteral("CezaKesintileri1"), context);
    addWindow<TMKartF>(registry, QStringLiteral("zelGeiKartlar1"), context);
    addWindow<TYuvarlaF>(registry, QStringLiteral("Yuvarlamalar1"), context);

    // İşlemler
    addWindow<Taktarf>(registry, QStringLiteral("VeriTransferi1"), context);
    addWindow<THesapF>(registry, QStringLiteral("Puantaj1"), context);
    addWindow<TAvansGirisF>(registry, QStringLiteral("KazanveKesintiGirii1"), context);
    addWindow<TIzinEkleF>(registry, QStringLiteral("zinGirii1"), context);
    addWindow<TMaasArtirF>(registry, QStringLiteral("PersonelMaaZamm1"), context);
    addWindow<TDonemDevirF>(registry, QStringLiteral("DnemDevirlemi1"), context);
    // The allowance's organisation filter lasts from one opening to the next until the program ends.
    registry.add(QStringLiteral("AsgariGeimndirimiHesaplama1"),
                 [&context, filter = std::make_shared<OrgFilter>()](QWidget* parent) {
                     // The window is new at each click, but the filter was made once, when the
                     // action was registered. The window works on it by reference, and copies of
                     // the action share the same object through the shared pointer, so a choice
                     // left in it is there at the next opening.
                     TfrmAgiHesapla window(context, *filter, parent);
                     window.exec();
                 });
    registry.add(QStringLiteral("KullancBilgileri1"), [&context](QWidget* parent) {
        TUserF window(context, parent);
        window.exec();
    });
    // ProgramOptions is built inside the action, so Options.ini is read again at each click and a
    // changed argument takes effect without a restart.
    registry.add(QStringLiteral("EkstraGirikKontrol1"), [&messages, root](QWidget*) {
        OutsidePrograms::start(messages, OutsidePrograms::ostrival(root),
                               {ProgramOptions(root).ostrivalArgument()});
    });
    // Needs no parent, as no window of this program opens; the click returns without waiting for
    // the backup tool to finish.
    registry.add(QStringLiteral("Yedekle1"), [&messages, root](QWidget*) {
        OutsidePrograms::start(messages, OutsidePrograms::backupTool(root));
    });

    // Raporlar
    addWindow<TDegeF>(registry, QStringLiteral("PuantajSonular1"), context);
    addWindow<TfPuanOzet>(registry, QStringLiteral("zetPuantaj1"), context);
    addWindow<TGenelBordroAF>(registry, QStringLiteral("GenelMaaBordrosu1"), context);
    addWindow<TPusulaAF>(registry, QStringLiteral("GenelMaaPusulas1"), context);
    addWindow<TPerKidemF>(registry, QStringLiteral("PersonelYllkzinHakedii1"), context);
    addWindow<TAvansRAF>(registry, QStringLiteral("KazanveKesintiRaporu1"), context);
    addWindow<TPerIzinF>(registry, QStringLiteral("zinliPersonelRapor1"), context);
    addWindow<TPerSayF>(registry, QStringLiteral("almaSistemineGrePersonelSays1"), context);
    addWindow<TPerListF>(registry, QStringLiteral("PersonelListesi1"), context);

    // Transfer
    addWindow<TXmlTransferF>(registry, QStringLiteral("XMLTransfer1"), context);
    registry.add(QStringLiteral("DaBordroAktar1"), [&messages, root](QWidget*) {
        OutsidePrograms::start(messages, OutsidePrograms::payrollTransfer(root));
    });

    // Hakkında
    registry.add(QStringLiteral("Hakknda2"), [](QWidget* parent) {
        TAboutF window(parent);
        window.exec();
    });
}

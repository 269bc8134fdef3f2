/*
 * Holds the main menu and the buttons bar as static tables from which the main window makes its
 * widgets. An item names its menu by caption and carries a component name, the key that ties
 * together the item, its button in the bar and its registered action. The tables are built on
 * first use and handed out as const, so references and pointers into them stay valid while the
 * program runs.
 */
#include "app/main_menu.h"

namespace {

// The captions double as keys: an item is put into the menu with the same text, so both tables
// must use these constants.
const QString kDefinitions = QStringLiteral("Tanımlamalar");
const QString kOperations = QStringLiteral("İşlemler");
const QString kReports = QStringLiteral("Raporlar");
const QString kTransfer = QStringLiteral("Transfer");
const QString kAbout = QStringLiteral("Hakkında");

MainMenuItem item(const QString& menu, const QString& caption, const QString& component,
                  const QString& shortcut, const QString& right, const QString& opens)
{
    // The false is administratorOnly; an item that needs the flag sets it after this call.
    return {menu, caption, component, shortcut, right, false, opens};
}

MainMenuItem separator(const QString& menu)
{
    // The caption "-" is what isSeparator() tests. The component stays empty, so a separator has
    // no key to be found by.
    return {menu, QStringLiteral("-"), {}, {}, {}, false, {}};
}

} // namespace

const QList<MainMenu>& mainMenus()
{
    // The menus appear in the menu bar in this order; the second text of each becomes the menu's
    // object name.
    static const QList<MainMenu> menus = {
        {kDefinitions, QStringLiteral("anmlamalar1")}, {kOperations, QStringLiteral("lemler1")},
        {kReports, QStringLiteral("Raporlar1")},       {kTransfer, QStringLiteral("ransfer1")},
        {kAbout, QStringLiteral("Hakknda1")},
    };
    return menus;
}

const QList<MainMenuItem>& mainMenuItems()
{
    // The lambda runs once, at the first call, and later calls return the same list. Items appear
    // in their menus in the order of these entries, and a separator draws its line where it
    // stands.
    static const QList<MainMenuItem> items = [] {
        QList<MainMenuItem> l;
        const QString d = kDefinitions;
        MainMenuItem terminals = item(d, "Terminal Tanımları", "erminalTanmlar1", "", "", "Tsaatayarf");
        // The flag has to be set before the next line, since the list takes a copy. The right is
        // empty because the flag alone guards this item.
        terminals.administratorOnly = true;
        l << terminals;
        l << item(d, "Çalışma Grupları", "almaGruplar1", "", "GRUP", "Tgrupf");
        l << separator(d);
        // The five entries from here on name the same window and differ in the word after it; one
        // right, CS, covers them all.
        l << item(d, "Bölüm Tanımları", "BlmTanmlar1", "", "CS", "Ttanimlamalarf bolum");
        l << item(d, "Görev Tanımları", "GrevTanmlar1", "", "CS", "Ttanimlamalarf gorev");
        l << item(d, "Durum Tanımları", "DurumTanmlar1", "", "CS", "Ttanimlamalarf durum");
        l << item(d, "Servis Tanımları", "ServiTanmlar1", "", "CS", "Ttanimlamalarf servis");
        l << item(d, "Firma Tanımları", "FirmaTanmlar1", "", "CS", "Ttanimlamalarf firma");
        l << separator(d);
        l << item(d, "Bordro Alanları", "BordroAlanlar1", "", "BORDRO", "Ttanimlamalarf bordro");
        l << item(d, "Çalışma Parametreleri", "almaParametreleri1", "", "TABLO", "Tpuanbilgif");
        l << item(d, "Genel Tatiller", "GenelTatiller1", "", "TABLO", "Ttatilf");
        l << item(d, "Yıllık Çalışma Planı", "YllkalmaPlan1", "", "YPLAN", "TPlanf");
        l << separator(d);
        // Pay periods and extra kinds change payroll definitions.
        l << item(d, "Dönemler", "Dnemler1", "", "BORDRO", "Tdonemf");
        l << item(d, "Kazanç ve Kesinti Türleri", "KazanveKesintiTrleri1", "", "BORDRO", "Tavturf");
        l << separator(d);
        l << item(d, "Ceza Kesintileri", "CezaKesintileri1", "", "TABLO", "TDevcezaF");
        l << item(d, "Özel Geçiş Kartları", "zelGeiKartlar1", "", "GIRCIK", "TMKartF");
        l << item(d, "Yuvarlamalar", "Yuvarlamalar1", "", "TABLO", "TYuvarlaF");

        const QString o = kOperations;
        // The shortcut text goes through QKeySequence() and has to be unique in the window: Qt
        // treats a doubled shortcut as ambiguous and triggers neither action.
        l << item(o, "Veri Transferi", "VeriTransferi1", "F2", "SGBA", "Taktarf");
        // With an empty right, MenuItemClick() runs the action without asking for one.
        l << item(o, "Genel Giriş Çıkışlar", "GenelGiriklar1", "F3", "", "Tgiriscikisf");
        l << item(o, "Personel Bilgileri", "PersonelBilgileri1", "F4", "", "TPersonelF");
        l << separator(o);
        l << item(o, "Kazanç ve Kesinti Girişi", "KazanveKesintiGirii1", "", "EKKK", "TAvansGirisF");
        l << item(o, "İzin Girişi", "zinGirii1", "", "IZIN", "TIzinEkleF");
        l << item(o, "Personel Maaş Zammı", "PersonelMaaZamm1", "", "PERBILGI", "TMaasArtirF");
        l << item(o, "Dönem Devir İşlemi", "DnemDevirlemi1", "", "PUANTAJ", "TDonemDevirF");
        l << item(o, "Asgari Geçim İndirimi Hesaplama", "AsgariGeimndirimiHesaplama1", "", "EKKK",
                  "TfrmAgiHesapla");
        l << separator(o);
        l << item(o, "Puantaj", "Puantaj1", "F5", "PUANTAJ", "THesapF");
        l << separator(o);
        l << item(o, "Kullanıcı Bilgileri", "KullancBilgileri1", "", "", "TUserF");
        l << item(o, "Ekstra Giriş Çıkış Kontrolü", "EkstraGirikKontrol1", "", "", "Ostrival");
        l << item(o, "Yedekle", "Yedekle1", "", "", "yedekle");

        const QString r = kReports;
        // The entries of this menu all check the same right, RAPOR.
        l << item(r, "Puantaj Sonuçları", "PuantajSonular1", "", "RAPOR", "TDegeF");
        l << item(r, "Özet Puantaj", "zetPuantaj1", "", "RAPOR", "TfPuanOzet");
        l << separator(r);
        l << item(r, "Genel Maaş Bordrosu", "GenelMaaBordrosu1", "", "RAPOR", "TGenelBordroAF");
        l << item(r, "Genel Maaş Pusulası", "GenelMaaPusulas1", "", "RAPOR", "TPusulaAF");
        l << separator(r);
        l << item(r, "Kazanç ve Kesinti Raporu", "KazanveKesintiRaporu1", "", "RAPOR", "TAvansRAF");
        l << item(r, "İzinli Personel Raporu", "zinliPersonelRapor1", "", "RAPOR", "TPerIzinF");
        l << separator(r);
        l << item(r, "Çalışma Sistemine Göre Personel Sayısı", "almaSistemineGrePersonelSays1", "", "RAPOR",
                  "TPerSayF");
        l << item(r, "Personel Listesi", "PersonelListesi1", "", "RAPOR", "TPerListF");
        l << item(r, "Personel Yıllık İzin Hakedişi", "PersonelYllkzinHakedii1", "", "RAPOR", "TPerKidemF");

        l << item(kTransfer, "XML Transfer", "XMLTransfer1", "", "RAPOR", "TXmlTransferF");
        l << item(kTransfer, "Dışa Bordro Aktar", "DaBordroAktar1", "", "", "Transfer");

        // "Hakknda2" is the item; "Hakknda1" is the menu that holds it, and both serve as object
        // names.
        l << item(kAbout, "Hakkında", "Hakknda2", "", "", "TAboutF");
        return l;
    }();
    return items;
}

const MainMenuItem* findMainMenuItem(const QString& component)
{
    // Separators carry an empty component, so without this test an empty name would find the first
    // separator.
    if (component.isEmpty())
        return nullptr;
    // The first match wins, so a component name may stand only once in the table. The pointer
    // leads into the static list and needs no release.
    for (const MainMenuItem& i : mainMenuItems()) {
        if (i.component == component)
            return &i;
    }
    return nullptr;
}

const QList<ButtonBarSection>& buttonBarSections()
{
    // A button repeats the component name of a menu item, and its click goes through the same
    // checks. The name must exist in mainMenuItems(); with an unknown one the button would do
    // nothing. Captions belong to the bar and may differ from the menu's, as "Puantaj sonuçları"
    // does from "Puantaj Sonuçları". The first section is the one open at the start.
    static const QList<ButtonBarSection> sections = {
        {kOperations,
         {{"Veri Transferi", "VeriTransferi1"},
          {"Genel Giriş Çıkışlar", "GenelGiriklar1"},
          {"Puantaj", "Puantaj1"},
          {"Personel Bilgileri", "PersonelBilgileri1"},
          {"Kazanç Ve Kesinti Girişi", "KazanveKesintiGirii1"}}},
        {kReports,
         {{"Genel Maaş Bordrosu", "GenelMaaBordrosu1"},
          {"Genel Maaş Pusulası", "GenelMaaPusulas1"},
          {"Puantaj sonuçları", "PuantajSonular1"},
          {"Personel Listesi", "PersonelListesi1"}}},
        {kDefinitions,
         {{"Bölüm Tanımları", "BlmTanmlar1"},
          {"Görev Tanımları", "GrevTanmlar1"},
          {"Durum Tanımları", "DurumTanmlar1"},
          {"Servis Tanımları", "ServiTanmlar1"},
          {"Firma Tanımları", "FirmaTanmlar1"}}},
    };
    return sections;
}

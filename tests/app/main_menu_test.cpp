#include "app/main_menu.h"

#include <gtest/gtest.h>

#include "app/menu_action_registry.h"
#include "app/menu_registration.h"
#include "core/data/app_context.h"
#include "core/data/data_module.h"
#include "core/users/user_session.h"
#include "tests/app/program_root.h"
#include "tests/support/scripted_message_service.h"

namespace {

// menu | caption | component | shortcut | right ("*": the administrator only)
const char* const kExpected[][5] = {
    {"Tanımlamalar", "Terminal Tanımları", "erminalTanmlar1", "", "*"},
    {"Tanımlamalar", "Çalışma Grupları", "almaGruplar1", "", "GRUP"},
    {"Tanımlamalar", "-", "", "", ""},
    {"Tanımlamalar", "Bölüm Tanımları", "BlmTanmlar1", "", "CS"},
    {"Tanımlamalar", "Görev Tanımları", "GrevTanmlar1", "", "CS"},
    {"Tanımlamalar", "Durum Tanımları", "DurumTanmlar1", "", "CS"},
    {"Tanımlamalar", "Servis Tanımları", "ServiTanmlar1", "", "CS"},
    {"Tanımlamalar", "Firma Tanımları", "FirmaTanmlar1", "", "CS"},
    {"Tanımlamalar", "-", "", "", ""},
    {"Tanımlamalar", "Bordro Alanları", "BordroAlanlar1", "", "BORDRO"},
    {"Tanımlamalar", "Çalışma Parametreleri", "almaParametreleri1", "", "TABLO"},
    {"Tanımlamalar", "Genel Tatiller", "GenelTatiller1", "", "TABLO"},
    {"Tanımlamalar", "Yıllık Çalışma Planı", "YllkalmaPlan1", "", "YPLAN"},
    {"Tanımlamalar", "-", "", "", ""},
    {"Tanımlamalar", "Dönemler", "Dnemler1", "", "BORDRO"},
    {"Tanımlamalar", "Kazanç ve Kesinti Türleri", "KazanveKesintiTrleri1", "", "BORDRO"},
    {"Tanımlamalar", "-", "", "", ""},
    {"Tanımlamalar", "Ceza Kesintileri", "CezaKesintileri1", "", "TABLO"},
    {"Tanımlamalar", "Özel Geçiş Kartları", "zelGeiKartlar1", "", "GIRCIK"},
    {"Tanımlamalar", "Yuvarlamalar", "Yuvarlamalar1", "", "TABLO"},
    {"İşlemler", "Veri Transferi", "VeriTransferi1", "F2", "SGBA"},
    {"İşlemler", "Genel Giriş Çıkışlar", "GenelGiriklar1", "F3", ""},
    {"İşlemler", "Personel Bilgileri", "PersonelBilgileri1", "F4", ""},
    {"İşlemler", "-", "", "", ""},
    {"İşlemler", "Kazanç ve Kesinti Girişi", "KazanveKesintiGirii1", "", "EKKK"},
    {"İşlemler", "İzin Girişi", "zinGirii1", "", "IZIN"},
    {"İşlemler", "Personel Maaş Zammı", "PersonelMaaZamm1", "", "PERBILGI"},
    {"İşlemler", "Dönem Devir İşlemi", "DnemDevirlemi1", "", "PUANTAJ"},
    {"İşlemler", "Asgari Geçim İndirimi Hesaplama", "AsgariGeimndirimiHesaplama1", "", "EKKK"},
    {"İşlemler", "-", "", "", ""},
    {"İşlemler", "Puantaj", "Puantaj1", "F5", "PUANTAJ"},
    {"İşlemler", "-", "", "", ""},
    {"İşlemler", "Kullanıcı Bilgileri", "KullancBilgileri1", "", ""},
    {"İşlemler", "Ekstra Giriş Çıkış Kontrolü", "EkstraGirikKontrol1", "", ""},
    {"İşlemler", "Yedekle", "Yedekle1", "", ""},
    {"Raporlar", "Puantaj Sonuçları", "PuantajSonular1", "", "RAPOR"},
    {"Raporlar", "Özet Puantaj", "zetPuantaj1", "", "RAPOR"},
    {"Raporlar", "-", "", "", ""},
    {"Raporlar", "Genel Maaş Bordrosu", "GenelMaaBordrosu1", "", "RAPOR"},
    {"Raporlar", "Genel Maaş Pusulası", "GenelMaaPusulas1", "", "RAPOR"},
    {"Raporlar", "-", "", "", ""},
    {"Raporlar", "Kazanç ve Kesinti Raporu", "KazanveKesintiRaporu1", "", "RAPOR"},
    {"Raporlar", "İzinli Personel Raporu", "zinliPersonelRapor1", "", "RAPOR"},
    {"Raporlar", "-", "", "", ""},
    {"Raporlar", "Çalışma Sistemine Göre Personel Sayısı", "almaSistemineGrePersonelSays1", "", "RAPOR"},
    {"Raporlar", "Personel Listesi", "PersonelListesi1", "", "RAPOR"},
    {"Raporlar", "Personel Yıllık İzin Hakedişi", "PersonelYllkzinHakedii1", "", "RAPOR"},
    {"Transfer", "XML Transfer", "XMLTransfer1", "", "RAPOR"},
    {"Transfer", "Dışa Bordro Aktar", "DaBordroAktar1", "", ""},
    {"Hakkında", "Hakkında", "Hakknda2", "", ""},
};

TEST(MainMenu, EveryItemWithItsShortcutAndRight)
{
    const QList<MainMenuItem>& items = mainMenuItems();
    ASSERT_EQ(items.size(), qsizetype(std::size(kExpected)));
    for (int i = 0; i < items.size(); ++i) {
        const auto& e = kExpected[i];
        const MainMenuItem& item = items[i];
        EXPECT_EQ(item.menu, e[0]) << i;
        EXPECT_EQ(item.caption, e[1]) << i;
        EXPECT_EQ(item.component, e[2]) << i;
        EXPECT_EQ(item.shortcut, e[3]) << i;
        const bool administrator = QString(e[4]) == "*";
        EXPECT_EQ(item.administratorOnly, administrator) << i;
        EXPECT_EQ(item.right, administrator ? QString() : QString(e[4])) << i;
    }
    QStringList menus;
    for (const MainMenu& m : mainMenus())
        menus << m.caption + '/' + m.component;
    EXPECT_EQ(menus, QStringList({"Tanımlamalar/anmlamalar1", "İşlemler/lemler1", "Raporlar/Raporlar1",
                                  "Transfer/ransfer1", "Hakkında/Hakknda1"}));
}

TEST(MainMenu, ButtonsBarRunsMenuItems)
{
    QStringList shown;
    for (const ButtonBarSection& section : buttonBarSections()) {
        QStringList captions;
        for (const ButtonBarButton& b : section.buttons) {
            captions << b.caption;
            EXPECT_NE(findMainMenuItem(b.component), nullptr) << b.component.toStdString();
        }
        shown << section.caption + ": " + captions.join(", ");
    }
    EXPECT_EQ(shown,
              QStringList({"İşlemler: Veri Transferi, Genel Giriş Çıkışlar, Puantaj, Personel Bilgileri, "
                           "Kazanç Ve Kesinti Girişi",
                           "Raporlar: Genel Maaş Bordrosu, Genel Maaş Pusulası, Puantaj sonuçları, "
                           "Personel Listesi",
                           "Tanımlamalar: Bölüm Tanımları, Görev Tanımları, Durum Tanımları, Servis "
                           "Tanımları, Firma Tanımları"}));
}

TEST(MenuRegistration, TheFramesOwnItemsAndTheOutsidePrograms)
{
    ProgramRoot root;
    TDmod dmod;
    ScriptedMessageService messages;
    UserSession session(dmod, messages, "KEPLA");
    AppContext context{dmod, messages, session, root.path()};
    MenuActionRegistry registry;
    registerMenuActions(registry, context, nullptr);
    for (const char* component :
         {"KullancBilgileri1", "EkstraGirikKontrol1", "Yedekle1", "DaBordroAktar1", "Hakknda2"})
        EXPECT_TRUE(registry.contains(component)) << component;
    EXPECT_FALSE(registry.contains("Puantaj1"));

    // A missing program does nothing.
    for (const char* component : {"EkstraGirikKontrol1", "Yedekle1", "DaBordroAktar1"})
        (*registry.find(component))(nullptr);
    EXPECT_TRUE(messages.started().isEmpty());
    EXPECT_TRUE(messages.shown().isEmpty());

    const QString yedekle = root.addProgram("yedek/yedekle");
    const QString ostrival = root.addProgram("Ostrival100/Ostrival");
    const QString transfer = root.addProgram("Transfer/Transfer");
    root.write("Data/Options.ini", "[Program]\r\nOstrivalArgument=0F8E1C2A-1111-4A2B-9C3D-00AA11BB22CC\r\n");
    for (const char* component : {"EkstraGirikKontrol1", "Yedekle1", "DaBordroAktar1"})
        (*registry.find(component))(nullptr);
    EXPECT_EQ(messages.started(), QStringList({ostrival, yedekle, transfer}));
    EXPECT_EQ(messages.startArguments(),
              QList<QStringList>({{"0F8E1C2A-1111-4A2B-9C3D-00AA11BB22CC"}, {}, {}}));

    // An argument not in GUID form gives the default one.
    messages.clear();
    root.write("Data/Options.ini", "[Program]\r\nOstrivalArgument=--sil-hepsini\r\n");
    (*registry.find("EkstraGirikKontrol1"))(nullptr);
    ASSERT_EQ(messages.startArguments().size(), 1);
    EXPECT_EQ(messages.startArguments()[0].value(0).size(), 36);
    EXPECT_NE(messages.startArguments()[0].value(0), "--sil-hepsini");
}

} // namespace

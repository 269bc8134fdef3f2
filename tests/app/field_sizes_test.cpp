// Every field whose text a window writes into a column takes at most what the column holds,
// as the database itself declares it, so that no value typed reaches the engine too long.
#include <QComboBox>
#include <QLineEdit>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "attendance/layouts/terminal_layout_window.h"
#include "core/data/app_context.h"
#include "core/db/result_set.h"
#include "core/users/user_window.h"
#include "masterdata/organisation/code_table_page.h"
#include "masterdata/organisation/company_page.h"
#include "masterdata/organisation/definitions_window.h"
#include "masterdata/organisation/extra_kind_window.h"
#include "masterdata/organisation/payroll_field_page.h"
#include "masterdata/payrules/pass_card_window.h"
#include "masterdata/payrules/pay_period_window.h"
#include "masterdata/worktime/holidays_window.h"
#include "masterdata/worktime/work_group_window.h"
#include "masterdata/worktime/working_hour_window.h"
#include "payroll/items/bulk_extras_window.h"
#include "payroll/items/installment_window.h"
#include "payroll/items/leave_correction_window.h"
#include "payroll/items/leave_entry_window.h"
#include "personnel/register/personnel_card_window.h"
#include "tests/support/fixture_database.h"
#include "tests/support/scripted_message_service.h"
#include "tests/support/test_session.h"

namespace {

// Pairs an input with the column it is saved to. The pointer is borrowed from a window, which must
// outlive the list of fields.
struct Field {
    QLineEdit* edit;
    const char* table;
    const char* column;
};

// Opens windows on the fixture database and looks up column sizes in that same database, so the
// limits compared are those of the schema the windows work with.
class FieldSizesTest : public ::testing::Test {
protected:
    // Builds a window from the shared context followed by its own arguments and keeps it until the
    // test ends. The reference stays valid while more windows are opened: growing the vector moves
    // the unique_ptrs, not the windows they point to.
    template <typename Window, typename... Args> Window& open(Args&&... args)
    {
        auto window = std::make_unique<Window>(context, std::forward<Args>(args)...);
        // Taken before the move, after which the local pointer is null.
        Window& w = *window;
        m_windows.push_back(std::move(window));
        return w;
    }

    // The column's type and size as the database declares them: the characters of a text
    // column, 0 for an integer column.
    struct Column {
        bool integer = false;
        int length = 0;
    };
    // Looks the column up in Firebird's system tables: RDB$RELATION_FIELDS names the column's
    // domain in RDB$FIELD_SOURCE, and RDB$FIELDS holds that domain's type and length. The length
    // counts characters, not bytes, which is also how QLineEdit counts a Turkish letter such as
    // "ş".
    Column column(const char* table, const char* name)
    {
        const ResultSet rows = db.dmod().read(
            QStringLiteral("select f.RDB$FIELD_TYPE, f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS rf "
                           "join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                           "where rf.RDB$RELATION_NAME = ? and rf.RDB$FIELD_NAME = ?"),
            {QString::fromLatin1(table), QString::fromLatin1(name)});
        // A misspelt table or column gives no row and is reported by name here. EXPECT is used
        // because ASSERT cannot return from a function with a result.
        EXPECT_EQ(rows.rowCount(), 1) << table << '.' << name;
        // Firebird's type code for INTEGER. Other numeric types have no character length, so they
        // would be treated as text of length 0.
        constexpr int kInteger = 8;
        return {rows.value(0, 0).toInt() == kInteger, rows.value(0, 1).toInt()};
    }

    // The order of these members matters: messages is needed by session, and context is built from
    // all three. Members are destroyed in reverse, so context goes before what it was built from.
    FixtureTest db;
    ScriptedMessageService messages;
    TestSession session{messages};
    AppContext context{db.dmod(), messages, session, db.folder().path(), {}};

private:
    // Declared last and therefore destroyed first, while the context and database given to the
    // windows still exist.
    std::vector<std::unique_ptr<QWidget>> m_windows;
};

// Gathers the fields of all windows first and checks them in one loop at the end, so a new field
// needs only one more entry in the list.
TEST_F(FieldSizesTest, EveryTypedTextFitsItsColumn)
{
    QList<Field> fields;

    auto& users = open<TUserF>();
    fields << Field{users.KAd, "KULLANICI", "KAD"} << Field{users.Ad, "KULLANICI", "USERNAME"}
           << Field{users.Soyad, "KULLANICI", "USERSURNAME"};

    // One window supplies the fields of several pages. It is opened on bolum, yet the other pages
    // are read at once, so they must exist as soon as it is constructed.
    auto& units = open<Ttanimlamalarf>(Ttanimlamalarf::Page::bolum);
    fields << Field{units.bolum->codeEdit, "BOLUM", "BOLUMKOD"} << Field{units.bolum->nameEdit, "BOLUM", "AD"}
           << Field{units.gorev->codeEdit, "GOREV", "GOREVKOD"} << Field{units.gorev->nameEdit, "GOREV", "AD"}
           << Field{units.durum->nameEdit, "DURUM", "AD"} << Field{units.servis->nameEdit, "SERVIS", "AD"}
           << Field{units.firma->edFirmaKod, "FIRMA", "FIRMAKOD"}
           << Field{units.firma->ComboBox1, "FIRMA", "AD"} << Field{units.firma->Edit5, "FIRMA", "ADRES"}
           << Field{units.firma->Edit9, "FIRMA", "TEL1"} << Field{units.firma->Edit10, "FIRMA", "TEL2"}
           << Field{units.firma->Edit11, "FIRMA", "FAX"} << Field{units.firma->Edit6, "FIRMA", "IL"}
           << Field{units.firma->Edit7, "FIRMA", "ILCE"} << Field{units.firma->Edit8, "FIRMA", "SSK"}
           << Field{units.bordro->Edit13, "BORDRO", "AD"} << Field{units.bordro->Edit14, "BORDRO", "KAD"};

    // The window is opened within the expression, but its field remains usable because the fixture
    // keeps the window.
    fields << Field{open<Tavturf>().Edit1, "EXTUR", "AD"};

    auto& passCards = open<TMKartF>();
    fields << Field{passCards.Edit1, "MKART", "KART"}
           << Field{passCards.ComboBox2->lineEdit(), "MKART", "MAZERET"};

    auto& groups = open<Tgrupf>();
    fields << Field{groups.Edit1, "GRUP", "AD"} << Field{groups.eMKod, "GRUP", "MKOD"};
    // Matched to the window's fields by position. The loop runs to the window's count, so a shift
    // added there needs its column name added here.
    const char* const shiftNames[] = {"VAD1", "VAD2", "VAD3", "VAD4", "VAD5"};
    for (int i = 0; i < int(groups.shiftNameFields.size()); ++i)
        fields << Field{groups.shiftNameFields[i], "GRUP", shiftNames[i]};

    auto& tables = open<Tpuanbilgif>();
    fields << Field{tables.Edit1, "PUANBILGI", "AD"};
    // The same pairing by position: mad[0] belongs to MAD1 and mad[7] to MAD8.
    const char* const breakNames[] = {"MAD1", "MAD2", "MAD3", "MAD4", "MAD5", "MAD6", "MAD7", "MAD8"};
    for (int i = 0; i < int(tables.mad.size()); ++i)
        fields << Field{tables.mad[i], "PUANBILGI", breakNames[i]};

    fields << Field{open<Ttatilf>().Edit1, "TATIL", "AD"} << Field{open<Tdonemf>().Edit1, "DONEM", "AD"};

    auto& layouts = open<Tsaatayarf>();
    fields << Field{layouts.edtTermAd, "SAAT", "TIP"} << Field{layouts.Edit1, "SAAT", "PKNOBAS"}
           << Field{layouts.Edit2, "SAAT", "PKNOBIT"} << Field{layouts.Edit3, "SAAT", "YILBAS"}
           << Field{layouts.Edit4, "SAAT", "YILBIT"} << Field{layouts.Edit5, "SAAT", "AYBAS"}
           << Field{layouts.Edit6, "SAAT", "AYBIT"} << Field{layouts.Edit7, "SAAT", "GUNBAS"}
           << Field{layouts.Edit8, "SAAT", "GUNBIT"} << Field{layouts.Edit9, "SAAT", "TUSBAS"}
           << Field{layouts.Edit10, "SAAT", "TUSBIT"} << Field{layouts.Edit11, "SAAT", "SAATBAS"}
           << Field{layouts.Edit12, "SAAT", "SAATBIT"} << Field{layouts.MaskEdit1, "SAAT", "DAKIKABAS"}
           << Field{layouts.MaskEdit2, "SAAT", "DAKIKABIT"} << Field{layouts.Edit13, "SAAT", "MKBAS"}
           << Field{layouts.Edit14, "SAAT", "MKBIT"} << Field{layouts.Edit15, "SAAT", "GIRIS"}
           << Field{layouts.giris1, "SAAT", "GIRIS1"} << Field{layouts.giris2, "SAAT", "GIRIS2"}
           << Field{layouts.giris3, "SAAT", "GIRIS3"} << Field{layouts.Edit16, "SAAT", "CIKIS"}
           << Field{layouts.cikis1, "SAAT", "CIKIS1"} << Field{layouts.cikis2, "SAAT", "CIKIS2"}
           << Field{layouts.cikis3, "SAAT", "CIKIS3"} << Field{layouts.Edit18, "SAAT", "EXEPATH"}
           << Field{layouts.Edit17, "SAAT", "TRANSFILE"};

    auto& card = open<TPerEkDuzF>(true);
    // These all belong to KIMLIK, so only the column is listed. Some columns are spelt unlike
    // their fields, such as ICIKSEBEB for iciksebep and NCVNED for ncvden; the lookup needs the
    // database's spelling.
    const QList<std::pair<QLineEdit*, const char*>> cardFields{
        {card.pkno, "PKNO"},
        {card.SicilNo, "SICILNO"},
        {card.adi, "AD"},
        {card.soyadi, "SOYAD"},
        {card.iciksebep, "ICIKSEBEB"},
        {card.ukno, "UKNO"},
        {card.babaad, "BABAAD"},
        {card.anaad, "ANAAD"},
        {card.dyer, "DYER"},
        {card.il, "IL"},
        {card.ilce, "ILCE"},
        {card.ciltno, "CILTNO"},
        {card.ksirano, "KSIRANO"},
        {card.sayfano, "SAYFANO"},
        {card.kayitno, "KAYITNO"},
        {card.ncvden, "NCVNED"},
        {card.vyer, "VYER"},
        {card.sskno, "SSKNO"},
        {card.bhno, "BHNO"},
        {card.evtel, "EVTEL"},
        {card.gsm, "GSM"},
        {card.ualan, "UALAN"},
        {card.elbno, "ELBNO"},
        {card.ayno, "AYNO"},
        {card.ccksay, "CCKSAY"},
        {card.kulizin, "KULIZIN"},
        {card.vkno, "VKNO"},
        {card.ebelgeno, "EBELGENO"},
        {card.esinif, "ESINIF"},
        {card.evililce, "EVILILCE"},
        {card.ekc, "EKC"},
        {card.edtFN1, "FN1"},
        {card.edtFV1, "FV1"},
        {card.edtFN2, "FN2"},
        {card.edtFV2, "FV2"},
    };
    for (const auto& [edit, name] : cardFields)
        fields << Field{edit, "KIMLIK", name};

    // OZELIZIN.MAZERET and EXUCRET.ACIKLAMA can each be typed in two windows. Both inputs are
    // listed, since each carries its own limit.
    fields << Field{open<TIzinEkleF>().ComboBox1->lineEdit(), "OZELIZIN", "MAZERET"}
           << Field{open<TIzinDuzeltF>(TIzinDuzeltF::Person{"1", "A", "B"}, 1).ComboBox1->lineEdit(),
                    "OZELIZIN", "MAZERET"}
           << Field{open<TAvansGirisF>().edAciklama1, "EXUCRET", "ACIKLAMA"}
           << Field{
                  open<TAvansDuzeltF>(TAvansDuzeltF::Person{"1", "A", "B", "", ""}, std::nullopt).edAciklama,
                  "EXUCRET", "ACIKLAMA"};

    for (const Field& f : fields) {
        // Adds the table and column to any failure below, which would otherwise show only two
        // numbers.
        SCOPED_TRACE(std::string(f.table) + '.' + f.column);
        // lineEdit() returns null for a combo box that is not editable. Stopping here keeps the
        // lines below from dereferencing it.
        ASSERT_NE(f.edit, nullptr);
        const Column c = column(f.table, f.column);
        // Nine digits reach at most 999,999,999, below the limit of 2,147,483,647; ten could reach
        // 9,999,999,999. This branch comes first because an integer column has no character length
        // to compare with.
        if (c.integer) {
            // Every number the field can hold fits a 32-bit integer.
            EXPECT_LE(f.edit->maxLength(), 9);
        } else if (f.edit->inputMask().isEmpty()) {
            // A field whose limit was never set fails here for ordinary columns, because QLineEdit
            // allows 32767 characters by default.
            EXPECT_LE(f.edit->maxLength(), c.length);
        } else {
            // A masked field is stored with its literals.
            EXPECT_LE(f.edit->displayText().size(), c.length);
        }
    }
}

} // namespace

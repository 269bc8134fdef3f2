/*
 * Runs the shared helpers behind the definition windows against a real test database. The first
 * half drives the static Definitions functions on the BOLUM table: named insert and update,
 * lookups both ways, and deletes that first ask whether other tables still use the code. The
 * second half puts a RowGrid and a DefinitionController on top, with a load callback that reads
 * BOLUM and hands the rows to the grid. Data changed behind the controller reaches the grid
 * through reload, which also settles the current row and the button states.
 */
#include <QAbstractItemModelTester>
#include <QPushButton>

#include <gtest/gtest.h>

#include "masterdata/kit/definition_kit.h"
#include "tests/masterdata/masterdata_fixture.h"

namespace {

const CodeTable kBolum{QStringLiteral("BOLUM")};

using KitTest = MasterdataTest;

TEST_F(KitTest, NamedInsertTakesTheNextKeyAndChecksTheName)
{
    // The table starts empty, so the first two names get the keys 1 and 2.
    TDmod& d = db.dmod();
    auto insert = [&](const QString& name) {
        return Definitions::insertNamed(d, kBolum, name, {{"AD", name}});
    };
    EXPECT_EQ(insert("Üretim"), NameCheck::Ok);
    EXPECT_EQ(insert("Depo"), NameCheck::Ok);
    // A name of blanks alone is refused like an empty one, and the check comes before anything is
    // written.
    EXPECT_EQ(insert("  "), NameCheck::Empty);
    EXPECT_EQ(insert("Depo"), NameCheck::Taken);
    EXPECT_EQ(count("select KOD from BOLUM where AD = ?", {"Üretim"}), 1);
    EXPECT_EQ(count("select KOD from BOLUM where AD = ?", {"Depo"}), 2);
    // The two refused inserts left no row behind, so only Üretim and Depo are counted.
    EXPECT_EQ(count("select count(*) from BOLUM"), 2);

    // The largest key is given again after its row is gone.
    d.RunStatement("delete from BOLUM where KOD = 2");
    EXPECT_EQ(insert("Sevkiyat"), NameCheck::Ok);
    // With only key 1 left, the next key is 1 + 1 = 2. A code that outlives its row in another
    // table would therefore point at the new row, which is why deletes check for uses first.
    EXPECT_EQ(count("select KOD from BOLUM where AD = ?", {"Sevkiyat"}), 2);
}

TEST_F(KitTest, NamedUpdateAcceptsItsOwnName)
{
    TDmod& d = db.dmod();
    Definitions::insertNamed(d, kBolum, "A", {{"AD", "A"}});
    Definitions::insertNamed(d, kBolum, "B", {{"AD", "B"}});
    // Changes the row of code 1. The current name goes along so that keeping it is not taken for a
    // clash with another row.
    auto update = [&](const QString& current, const QString& name) {
        return Definitions::updateNamed(d, kBolum, 1, current, name, {{"AD", name}, {"BOLUMKOD", "X"}});
    };
    EXPECT_EQ(update("A", "A"), NameCheck::Ok);
    EXPECT_EQ(update("A", "B"), NameCheck::Taken);
    EXPECT_EQ(update("A", ""), NameCheck::Empty);
    // The two refusals before wrote nothing, so the row is still called A and "A" is still the
    // right current name.
    EXPECT_EQ(update("A", "C"), NameCheck::Ok);
    // The columns given beside the name are written in the same update.
    EXPECT_EQ(d.readValue("select BOLUMKOD from BOLUM where AD = 'C'").toString(), "X");
}

TEST_F(KitTest, CodeOfNameAndNameOfCodeGiveZeroAndEmptyForNone)
{
    TDmod& d = db.dmod();
    Definitions::insertNamed(d, kBolum, "Depo", {{"AD", "Depo"}});
    d.runAction([&](Transaction& t) {
        EXPECT_EQ(Definitions::codeOfName(t, kBolum, "Depo"), 1);
        // 0 stands for no such row. It cannot be mistaken for a real code here, because the first
        // key given is 1.
        EXPECT_EQ(Definitions::codeOfName(t, kBolum, "Yok"), 0);
        EXPECT_EQ(Definitions::codeOfName(t, kBolum, ""), 0);
        EXPECT_EQ(Definitions::nameOfCode(t, kBolum, 1), "Depo");
        EXPECT_EQ(Definitions::nameOfCode(t, kBolum, 7), "");
        // A null code, as read from an empty column, gives an empty name just as the unknown code
        // 7 does.
        EXPECT_EQ(Definitions::nameOfCode(t, kBolum, QVariant()), "");
    });
}

TEST_F(KitTest, UsedRowsAreNotDeleted)
{
    TDmod& d = db.dmod();
    // Each use names a table, the column there that holds the code, and the label handed back when
    // a row is found. GIRCIK stays empty in this test, so its label is not expected in any result.
    const QList<DefinitionUse> uses{{"KIMLIK", "BOLUM", "Personel kartları"},
                                    {"GIRCIK", "BOLUM", "Giriş-çıkış kayıtları"}};
    Definitions::insertNamed(d, kBolum, "A", {{"AD", "A"}});
    Definitions::insertNamed(d, kBolum, "B", {{"AD", "B"}});
    // The person carries code 2, which is B; A stays free to delete.
    d.RunStatement("insert into KIMLIK (PS, PKNO, ESDRM, BOLUM) values (5, '5', 0, 2)");

    // The result lists the labels of the uses that block the delete; an empty list means that the
    // row is gone.
    EXPECT_EQ(Definitions::deleteUnlessUsed(d, kBolum, 2, uses), QStringList{"Personel kartları"});
    // Deleting all is all or nothing: A is unused, yet it stays because B is in use, and the count
    // remains 2.
    EXPECT_EQ(Definitions::deleteAllUnlessUsed(d, kBolum, uses), QStringList{"Personel kartları"});
    EXPECT_EQ(count("select count(*) from BOLUM"), 2);
    EXPECT_TRUE(Definitions::deleteUnlessUsed(d, kBolum, 1, uses).isEmpty());
    EXPECT_EQ(count("select count(*) from BOLUM"), 1);

    // A null reference does not count as a use, so B can go now.
    d.RunStatement("update KIMLIK set BOLUM = null");
    EXPECT_TRUE(Definitions::deleteAllUnlessUsed(d, kBolum, uses).isEmpty());
    EXPECT_EQ(count("select count(*) from BOLUM"), 0);
    EXPECT_TRUE(Definitions::inUseMessage({"Personel kartları"}).endsWith("\n- Personel kartları"));
}

// A row of BOLUM as a window would get it from its logic.
struct Bolum {
    qint64 code = 0;
    QString name;
};

QList<Bolum> bolumRows(TDmod& dmod)
{
    // The rows come ordered by name, not by code. The controller test relies on it when A,
    // inserted second with code 2, is the first row.
    const ResultSet rows = dmod.read(Definitions::listStatement(kBolum, "AD"));
    QList<Bolum> out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out.append({rows.value(r, "KOD").toLongLong(), rows.value(r, "AD").toString()});
    return out;
}

TEST_F(KitTest, ControllerStatesFollowTheRows)
{
    QPushButton save, newCancel, change, remove;
    RowGrid<Bolum> grid;
    grid.setColumns({{"Bölüm Adı", [](const Bolum& b) { return b.name; }}});
    // Checks the proxy against the rules of Qt item models whenever it changes, and aborts the run
    // on a breach. Being declared after the grid, it is destroyed before the proxy it watches.
    QAbstractItemModelTester tester(&grid.proxy(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The inner list holds the buttons that need a current row; save and new/cancel follow the
    // entry state instead.
    DefinitionController controller(context, &grid, {&save, &newCancel, {&change, &remove}});
    controller.setLoadRows([&] { grid.setRows(bolumRows(db.dmod())); });
    int shown = 0;
    controller.setShowRow([&] { ++shown; });

    controller.reload();
    // The show callback runs after a reload of an empty table too, so a page's callback has to
    // cope with having no current row.
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(controller.hasCurrentRow());
    EXPECT_EQ(grid.currentRow(), nullptr);
    EXPECT_FALSE(change.isEnabled());
    EXPECT_FALSE(save.isEnabled());
    EXPECT_EQ(newCancel.text(), "Yeni");

    Definitions::insertNamed(db.dmod(), kBolum, "B", {{"AD", "B"}});
    Definitions::insertNamed(db.dmod(), kBolum, "A", {{"AD", "A"}});
    // The inserts went past the controller, so the grid knows nothing of them until this reload.
    controller.reload();
    EXPECT_TRUE(change.isEnabled());
    ASSERT_NE(grid.currentRow(), nullptr);
    EXPECT_EQ(grid.currentRow()->name, "A");
    EXPECT_EQ(grid.currentRow()->code, 2);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "Bölüm Adı");

    // The current row is read through the proxy, also when it sorts.
    grid.proxy().sort(0, Qt::DescendingOrder);
    // The argument counts rows in the order they were loaded. Descending order shows B, A, so
    // source row 0 is A and stands at row 1 of the view.
    grid.setCurrentSourceRow(0);
    EXPECT_EQ(grid.currentRow()->name, "A");
    EXPECT_EQ(grid.currentIndex().row(), 1);

    // During a new entry the grid is locked along with the row buttons, so the current row cannot
    // move under the half-filled fields.
    controller.enterNewEntry();
    EXPECT_EQ(newCancel.text(), "İptal");
    EXPECT_TRUE(save.isEnabled());
    EXPECT_FALSE(change.isEnabled());
    EXPECT_FALSE(remove.isEnabled());
    EXPECT_FALSE(grid.isEnabled());
    EXPECT_TRUE(controller.isNewEntry());
}

// A list that cannot be read is shown empty with the error, never with the rows of before.
TEST_F(KitTest, ControllerShowsAReadErrorAndAnEmptyList)
{
    QPushButton save, newCancel, change;
    RowGrid<Bolum> grid;
    DefinitionController controller(context, &grid, {&save, &newCancel, {&change}});
    bool fails = false;
    controller.setLoadRows([&] {
        // The failing read leaves the callback before setRows is reached. The one row loaded
        // earlier must therefore be cleared by the controller, not by the callback.
        if (fails)
            db.dmod().read("select YOK from BOLUM");
        grid.setRows(bolumRows(db.dmod()));
    });
    Definitions::insertNamed(db.dmod(), kBolum, "A", {{"AD", "A"}});
    controller.reload();
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_TRUE(messages.shown().isEmpty());

    fails = true;
    controller.reload();
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_FALSE(change.isEnabled());
    ASSERT_NE(messages.last(), nullptr);
    EXPECT_EQ(messages.last()->caption, "Hata");
    EXPECT_EQ(messages.last()->icon, MessageService::Icon::Error);
}

// A department card names a department through ALAN; a leave card names a payroll field
// there, so it never keeps a department of the same code.
TEST_F(KitTest, AUseCountsOnlyTheRowsItsFilterNames)
{
    TDmod& d = db.dmod();
    // The last part filters on another column: rows whose KTUR equals the text count, and a
    // trailing false turns that round, so here every kind but the leave card counts.
    const DefinitionUse departmentCards{"MKART", "ALAN", "Özel kartlar", {{"KTUR", "İzin Kartı", false}}};
    const DefinitionUse leaveCards{"MKART", "ALAN", "İzin kartları", {{"KTUR", "İzin Kartı"}}};
    d.RunStatement("insert into MKART (KART, KTUR, ALAN) values ('1', 'İzin Kartı', 3)");
    d.RunStatement("insert into MKART (KART, KTUR, ALAN) values ('2', 'Bölüm', 4)");
    d.runAction([&](Transaction& t) {
        // Code 3 stands only on the leave card, so the department use skips it while the leave use
        // below reports it. Code 4 gives the opposite pair.
        EXPECT_EQ(Definitions::usesOf(t, {departmentCards}, 3), QStringList{});
        EXPECT_EQ(Definitions::usesOf(t, {departmentCards}, 4), QStringList{"Özel kartlar"});
        EXPECT_EQ(Definitions::usesOf(t, {leaveCards}, 3), QStringList{"İzin kartları"});
        EXPECT_EQ(Definitions::usesOf(t, {leaveCards}, 4), QStringList{});
    });
}

} // namespace

/*
 * Provokes real engine errors and checks the text that dbErrorMessage makes of each for the user.
 * Every case holds a function that causes one error and the explanation expected for it; the loop
 * runs them in order on one shared database. Where an explanation exists, the shown text is that
 * explanation, then the engine's own message after a blank line; otherwise it is the engine's
 * message alone.
 */
#include "core/data/db_error_message.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/db/db_error.h"
#include "core/db/services.h"
#include "tests/support/fixture_database.h"
#include "tests/support/temp_folder.h"

namespace {

const QString kDuplicate = QStringLiteral("Aynı anahtarla kayıtlı başka bir kayıt var");
const QString kLocked = QStringLiteral("Aynı kaydı şu anda başka bir kullanıcı değiştiriyor");
const QString kLost = QStringLiteral("Veri tabanı ile bağlantı kesildi");
const QString kInUse = QStringLiteral("Veri tabanı şu anda başka bir program tarafından kullanılıyor");
const QString kNoBackup = QStringLiteral("Seçilen dosya bir yedek dosyası değil ya da bozuk");

// Errors the engine really gives: two workstations on one database, a row in BOLUM.
class DbErrorMessageTest : public ::testing::Test {
protected:
    // RunStatement commits the row before the second workstation connects, so both can see and
    // update KOD 1, the row that rename changes.
    DbErrorMessageTest()
    {
        first.RunStatement("insert into BOLUM (KOD, AD) values (1, 'Depo')");
        second.connect(db.path(), FixtureDatabase::login());
    }

    // Runs the action and hands back the DbError it throws. If nothing is thrown, the failure is
    // recorded and an error made from an empty text is returned, which the loop's check for an
    // empty message then stops at.
    static DbError errorOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const DbError& e) {
            return e;
        }
        ADD_FAILURE() << "the engine took it";
        return DbError(QString());
    }
    static void rename(Transaction& t) { Sql::execute(t, "update BOLUM set AD = 'Sevkiyat' where KOD = 1"); }

    FixtureTest db;
    TempFolder scratch;
    TDmod& first = db.dmod();
    // Members are destroyed in reverse order, so this connection goes before db, whose file it
    // uses.
    TDmod second;
};

TEST_F(DbErrorMessageTest, EachKindOfEngineErrorGetsItsTurkishTextBeforeTheEngines)
{
    struct Case {
        const char* name;
        std::function<DbError()> error;
        QString explanation; // empty: the engine's text alone
    };
    const Case cases[] = {
        {"duplicate key",
         [&] {
             return errorOf([&] { first.RunStatement("insert into BOLUM (KOD, AD) values (1, 'Ofis')"); });
         },
         kDuplicate},
        {"row held by another workstation",
         [&] {
             // The uncommitted update holds the row until the lambda ends, so it is still locked
             // while the second workstation tries. A lock timeout of 0 makes that attempt fail at
             // once instead of waiting.
             Transaction held(first.database(), TransactionOptions::write());
             rename(held);
             return errorOf([&] { second.runAction(rename, TransactionOptions::write().lockTimeout(0)); });
         },
         kLocked},
        {"row changed since the snapshot began",
         [&] {
             Transaction run(second.database(), TransactionOptions::snapshot());
             // Reading before the first workstation commits its rename makes sure this snapshot is
             // older than the change; the update through it then conflicts although nobody holds
             // the row any more.
             Sql::query(run, "select * from BOLUM");
             first.runAction(rename);
             return errorOf([&] { rename(run); });
         },
         kLocked},
        {"connection shut down by another workstation",
         [&] {
             TDmod third;
             third.connect(db.path(), FixtureDatabase::login());
             // A third connection is the one cut off, by its own id, so that first and second stay
             // usable for the cases that follow.
             const QVariant id = third.readValue("select current_connection from rdb$database");
             second.RunStatement("delete from mon$attachments where mon$attachment_id = ?", {id});
             return errorOf([&] { third.runAction(rename); });
         },
         kLost},
        // Integrity errors other than a duplicate key share its SQLSTATE; they are no duplicates.
        {"missing value",
         [&] { return errorOf([&] { first.RunStatement("insert into BOLUM (KOD) values (null)"); }); },
         {}},
        {"database file in use",
         [&] { return errorOf([&] { Database(db.path(), FixtureDatabase::login()).drop(); }); }, kInUse},
        {"restore over a database in use",
         [&] {
             // The backup itself is good; the restore fails because the fixture's connections
             // still have the target file open.
             backupDatabase(ServiceTarget(), db.path(), scratch.file("a.gbk"));
             return errorOf([&] { restoreDatabase(ServiceTarget(), scratch.file("a.gbk"), db.path()); });
         },
         kInUse},
        {"restore of a file that is no backup",
         [&] {
             // The target is a new file here, so only the content of the source can make the
             // restore fail.
             const QString noise = scratch.write("gurultu.gbk", QByteArray(100000, '\x5a'));
             return errorOf([&] { restoreDatabase(ServiceTarget(), noise, scratch.file("yeni.gdb")); });
         },
         kNoBackup},
        {"unknown column",
         [&] { return errorOf([&] { first.RunStatement("update BOLUM set YOK = 1"); }); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The error is provoked only now, inside the trace, so a failure in the provoking action
        // is reported under the case's name.
        const DbError error = c.error();
        ASSERT_FALSE(error.message().isEmpty());
        const ErrorMessage shown = dbErrorMessage(error, QStringLiteral("Dönem Tanımlamaları"));
        EXPECT_EQ(shown.caption, QStringLiteral("Dönem Tanımlamaları"));
        if (c.explanation.isEmpty()) {
            EXPECT_EQ(shown.text, error.message());
        } else {
            EXPECT_TRUE(shown.text.startsWith(c.explanation)) << shown.text.toStdString();
            EXPECT_TRUE(shown.text.endsWith(QStringLiteral("\n\n") + error.message()));
        }
    }
}

} // namespace

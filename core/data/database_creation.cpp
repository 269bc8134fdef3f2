#include "core/data/database_creation.h"

#include "core/db/database.h"
#include "core/db/db_error.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/schema/schema_script.h"
#include "core/text/password_hash.h"

void createSuiteDatabase(const QString& path, const ConnectOptions& login, const QString& administratorName,
                         const QString& administratorPassword)
{
    const QString hash = hashPassword(administratorPassword);
    if (hash.isEmpty())
        throw DbError(QStringLiteral("The password hash could not be made."));

    Database db = Database::create(path, login, CreateOptions().pageSize(4096).databaseCharSet("WIN1254"));
    {
        Transaction schema(db);
        for (const QString& statement : schemaStatements())
            Statement(schema, statement).execute();
        schema.commit();
    }
    Transaction seed(db);
    for (const QString& statement : seedStatements())
        Statement(seed, statement).execute();
    Sql::execute(
        seed,
        QStringLiteral("insert into KULLANICI (KAD, USERNAME, USERSURNAME, PASS, PERBILGI, GIRCIK, PUANTAJ, "
                       "SGBA, IZIN, EKKK, RAPOR, YPLAN, GRUP, CS, BORDRO, TABLO) "
                       "values (?, ?, ?, ?, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1)"),
        {administratorName, QStringLiteral("Sistem"), QStringLiteral("Yöneticisi"), hash});
    seed.commit();
}

/*
 * Makes a new database in two committed steps, the schema and then the first rows with the
 * administrator, and can enter it in the settings file. createSuiteDatabaseFile runs
 * createSuiteDatabase on a work path and gives the file its real name at the end.
 * writeInstallationSettings is a separate step for the caller to take afterwards.
 */
#include "core/data/database_creation.h"

#include <QDir>
#include <QFileInfo>

#include "core/db/database.h"
#include "core/db/database_settings.h"
#include "core/db/db_error.h"
#include "core/db/result_set.h"
#include "core/db/statement.h"
#include "core/db/transaction.h"
#include "core/platform/ini_file.h"
#include "core/platform/program_paths.h"
#include "core/platform/replaced_file.h"
#include "core/schema/schema_script.h"
#include "core/text/password_hash.h"

void createSuiteDatabase(const QString& path, const ConnectOptions& login, const QString& administratorName,
                         const QString& administratorPassword)
{
    // Hashing comes before the file is created, so a failure here leaves nothing on the disk.
    const QString hash = hashPassword(administratorPassword);
    if (hash.isEmpty())
        throw DbError(QStringLiteral("The password hash could not be made."));

    Database db = Database::create(path, login, CreateOptions().pageSize(4096).databaseCharSet("WIN1254"));
    {
        // The new tables must be committed before the seed statements can use them; the block also
        // ends this transaction before the next begins.
        Transaction schema(db);
        for (const QString& statement : schemaStatements())
            Statement(schema, statement).execute();
        schema.commit();
    }
    Transaction seed(db);
    for (const QString& statement : seedStatements())
        Statement(seed, statement).execute();
    // The twelve columns set to -1 are the rights; -1 is the value that grants one.
    Sql::execute(
        seed,
        QStringLiteral("insert into KULLANICI (KAD, USERNAME, USERSURNAME, PASS, PERBILGI, GIRCIK, PUANTAJ, "
                       "SGBA, IZIN, EKKK, RAPOR, YPLAN, GRUP, CS, BORDRO, TABLO) "
                       "values (?, ?, ?, ?, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1)"),
        {administratorName, QStringLiteral("Sistem"), QStringLiteral("Yöneticisi"), hash});
    seed.commit();
}

void createSuiteDatabaseFile(const QString& path, const ConnectOptions& login,
                             const QString& administratorName, const QString& administratorPassword)
{
    ReplacedFile work(path);
    // The connection is local to this call and closed on return, before the finished file is
    // renamed.
    createSuiteDatabase(work.workPath(), login, administratorName, administratorPassword);
    // With Keep, a file already at the path is not overwritten; the commit fails and its reason
    // goes into the error.
    if (QString reason; !work.commit(ReplacedFile::Existing::Keep, &reason))
        throw DbError(work.notReplacedText(reason));
}

bool writeInstallationSettings(const QString& programRoot, const QString& path)
{
    const QFileInfo made(path);
    const QFileInfo own(DatabaseSettings::defaultDatabaseFile(programRoot));
    // Canonical paths make two spellings of one folder compare equal; a folder that does not exist
    // gives an empty path and is refused below.
    const QString ownFolder = own.absoluteDir().canonicalPath();
    if (ownFolder.isEmpty() || made.absoluteDir().canonicalPath() != ownFolder ||
        made.fileName() != own.fileName())
        return false;
    IniFile settings(ProgramPaths::below(programRoot, QStringLiteral("Data/Settings.ini")));
    if (QFileInfo::exists(settings.path()))
        return false;
    DatabaseSettings::ConnectionChoice thisComputer;
    thisComputer.folder = made.absoluteFilePath();
    DatabaseSettings::writeConnectionChoice(settings, thisComputer);
    return settings.save();
}

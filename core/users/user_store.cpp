/*
 * Reads and writes the KULLANICI rows behind the user window. Column names and right values are
 * both produced by walking userRights(), and the parameters are matched to the columns by position
 * alone, so the two walks must keep the same order. Every write that stores a password hashes it
 * before its transaction starts, so a failed hash leaves the database untouched.
 */
#include "core/users/user_store.h"

#include "core/data/data_module.h"
#include "core/db/db_error.h"
#include "core/db/result_set.h"
#include "core/text/password_hash.h"
#include "core/users/user_rights.h"

namespace {

// Gives "SGBA, PERBILGI, ..., TABLO", used by the select and by the insert.
QString rightColumns()
{
    QStringList columns;
    for (const UserRight& right : userRights())
        columns << right.column;
    return columns.join(QStringLiteral(", "));
}

// Turns an empty hash into a DbError, so that it reaches the user the same way as a failed write
// and no empty PASS is stored.
QString passwordHash(const QString& password)
{
    const QString hash = hashPassword(password);
    if (hash.isEmpty())
        throw DbError(QStringLiteral("Parola özeti oluşturulamadı."));
    return hash;
}

// Gives one value per right even when user.rights is shorter; missing entries count as not
// granted. Rights of {true, false} give -1, 0 and then ten more zeros.
QVariantList rightValues(const UserRecord& user)
{
    QVariantList values;
    for (int i = 0; i < userRights().size(); ++i)
        values << (i < user.rights.size() && user.rights[i] ? -1 : 0);
    return values;
}

} // namespace

QList<UserRecord> loadUserList(TDmod& dmod, const QString& currentUserName, bool administrator)
{
    const QString select = QStringLiteral("select KAD, USERNAME, USERSURNAME, ") + rightColumns() +
                           QStringLiteral(" from KULLANICI");
    const ResultSet rows = administrator
                               ? dmod.read(select)
                               : dmod.read(select + QStringLiteral(" where KAD = ?"), {currentUserName});
    QList<UserRecord> users;
    for (int r = 0; r < rows.rowCount(); ++r) {
        UserRecord user;
        user.name = rows.value(r, QStringLiteral("KAD")).toString();
        user.firstName = rows.value(r, QStringLiteral("USERNAME")).toString();
        user.surname = rows.value(r, QStringLiteral("USERSURNAME")).toString();
        // Appending in table order is what makes rights[i] belong to userRights()[i]. Any nonzero
        // value is read as granted, though -1 is what gets written.
        for (const UserRight& right : userRights())
            user.rights << (rows.value(r, right.column).toInt() != 0);
        users.append(user);
    }
    return users;
}

bool userNameTaken(TDmod& dmod, const QString& name, const std::optional<QString>& exceptName)
{
    if (!exceptName)
        return !dmod.read(QStringLiteral("select KAD from KULLANICI where KAD = ?"), {name}).isEmpty();
    // Used when an existing row is saved. If "ALI" keeps its name, both parameters are "ALI" and
    // no row fits, so the name counts as free.
    return !dmod.read(QStringLiteral("select KAD from KULLANICI where KAD = ? and KAD <> ?"),
                      {name, *exceptName})
                .isEmpty();
}

void insertUser(TDmod& dmod, const UserRecord& user, const QString& password)
{
    const QString hash = passwordHash(password);
    // The order follows the column list of the insert: four fixed values and then the twelve
    // rights, sixteen in all for the sixteen placeholders.
    QVariantList params{user.name, hash, user.firstName, user.surname};
    params << rightValues(user);
    dmod.runAction([&](Transaction& t) {
        Sql::execute(t,
                     QStringLiteral("insert into KULLANICI (KAD, PASS, USERNAME, USERSURNAME, ") +
                         rightColumns() +
                         QStringLiteral(") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     params);
    });
}

void updateUser(TDmod& dmod, const QString& currentName, const UserRecord& user, const QString& password)
{
    const QString hash = passwordHash(password);
    // The placeholders of the rights are generated here, so this statement follows the table by
    // itself.
    QStringList assignments;
    for (const UserRight& right : userRights())
        assignments << right.column + QStringLiteral(" = ?");
    QVariantList params{user.name, hash, user.firstName, user.surname};
    // The old name comes last, for the where clause. The row is found by it while KAD is set to
    // user.name, which is how a user is renamed.
    params << rightValues(user) << currentName;
    dmod.runAction([&](Transaction& t) {
        Sql::execute(
            t,
            QStringLiteral("update KULLANICI set KAD = ?, PASS = ?, USERNAME = ?, USERSURNAME = ?, ") +
                assignments.join(QStringLiteral(", ")) + QStringLiteral(" where KAD = ?"),
            params);
    });
}

void updateOwnDetails(TDmod& dmod, const QString& name, const QString& firstName, const QString& surname,
                      const QString& password)
{
    const QString hash = passwordHash(password);
    dmod.runAction([&](Transaction& t) {
        // KAD and the right columns are not named, so they keep their values whatever the window
        // holds.
        Sql::execute(
            t, QStringLiteral("update KULLANICI set PASS = ?, USERNAME = ?, USERSURNAME = ? where KAD = ?"),
            {hash, firstName, surname, name});
    });
}

void deleteUser(TDmod& dmod, const QString& name)
{
    dmod.runAction([&](Transaction& t) {
        Sql::execute(t, QStringLiteral("delete from KULLANICI where KAD = ?"), {name});
    });
}

/*
 * Decides whether a name and password may log in, and moves an older stored password to the hashed
 * form on the way. The result starts as refused, and each failed check returns it untouched; it
 * becomes accepted only after the last one.
 */
#include "core/users/login_check.h"

#include "core/data/data_module.h"
#include "core/db/db_error.h"
#include "core/db/result_set.h"
#include "core/platform/text_encoding.h"
#include "core/text/password_hash.h"

namespace {

bool fitsNameColumn(const QString& name)
{
    // A character that Windows-1254 lacks does not survive the round trip, so such a name is
    // refused before any query is made.
    return name.size() <= kUserNameColumnLength && decodeWindows1254(encodeWindows1254(name)) == name;
}

// A failed rewrite leaves the older form in place; the login goes on.
void rehashPassword(TDmod& dmod, const QString& userName, const QString& password)
{
    const QString hash = hashPassword(password);
    // An empty hash means that none could be made; storing it would destroy a password that still
    // works.
    if (hash.isEmpty())
        return;
    try {
        dmod.runAction([&](Transaction& t) {
            Sql::execute(t, QStringLiteral("update KULLANICI set PASS = ? where KAD = ?"), {hash, userName});
        });
    } catch (const DbError&) {
    }
}

} // namespace

LoginResult CheckLogin(TDmod& dmod, const QString& userName, const QString& password,
                       const QString& administratorName, quint16 cipherKey)
{
    LoginResult result;
    if (userName.isEmpty() || !fitsNameColumn(userName))
        return result;
    const ResultSet rows =
        dmod.read(QStringLiteral("select KAD, PASS from KULLANICI where KAD = ?"), {userName});
    if (rows.isEmpty())
        return result;
    // The stored spelling is used from here on, for the rewrite, the session name and the
    // case-sensitive administrator comparison.
    const QString name = rows.value(0, QStringLiteral("KAD")).toString();
    const QString stored = rows.value(0, QStringLiteral("PASS")).toString();
    if (isPasswordHash(stored)) {
        if (!verifyPassword(stored, password))
            return result;
    } else {
        if (!cipherPasswordMatches(stored, password, cipherKey))
            return result;
        // Only a password that has just matched may be hashed over the old one.
        rehashPassword(dmod, name, password);
    }
    result.answer = LoginResult::Accepted;
    result.userName = name;
    result.administrator = name == administratorName;
    return result;
}

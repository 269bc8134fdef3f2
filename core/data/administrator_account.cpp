/*
 * Supplies the administrator account's name and makes new passwords for it.
 */
#include "core/data/administrator_account.h"

#include <QRandomGenerator>

QString administratorAccountName()
{
    const QString name = qEnvironmentVariable("TULVANEX_ADMIN_NAME").trimmed();
    return name.isEmpty() ? QStringLiteral("KEPLA") : name;
}

QString generatedAdministratorPassword()
{
    const QString alphabet = QStringLiteral("abcdefghjkmnpqrstuvwxyzACDEFGHJKLMNPQRTUVWXY3469");
    QString out;
    // bounded(n) answers 0 to n - 1, so each index lies inside the alphabet.
    for (int i = 0; i < 10; ++i)
        out += alphabet[int(QRandomGenerator::system()->bounded(alphabet.size()))];
    return out;
}

#include "core/data/administrator_account.h"

QString administratorAccountName()
{
    const QString name = qEnvironmentVariable("TULVANEX_ADMIN_NAME").trimmed();
    return name.isEmpty() ? QStringLiteral("KEPLA") : name;
}

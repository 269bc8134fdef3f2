/*
 * Builds the status panel texts by putting a fixed Turkish label before the date, company or user
 * name.
 */
#include "app/status_texts.h"

#include "core/platform/turkish_format.h"

QString todayPanelText(const QDate& today)
{
    return QStringLiteral("Bugün : ") + TurkishFormat::longDate(today);
}

QString companyPanelText(const QString& company)
{
    return QStringLiteral("Firma : ") + company;
}

QString userPanelText(const QString& userName)
{
    return QStringLiteral("Kullanıcı : ") + userName;
}

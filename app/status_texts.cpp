#include "app/status_texts.h"

#include "core/data/data_module.h"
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

QString activeCompanyName(TDmod& dmod)
{
    const ResultSet rows =
        dmod.read(QStringLiteral("select AD from FIRMA where AKTIF = ? order by KOD"), {QStringLiteral("*")});
    return rows.isEmpty() ? QString() : rows.value(0, 0).toString();
}

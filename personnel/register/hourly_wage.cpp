/*
 * Computes an hourly wage from a salary and converts wages between numbers and the card's texts;
 * value() reads back what text() and plainText() write.
 */
#include "personnel/register/hourly_wage.h"

#include <cmath>

#include "core/data/data_module.h"
#include "core/db/result_set.h"
#include "core/platform/turkish_format.h"

namespace HourlyWage {

std::optional<double> forSalary(TDmod& dmod, double salary, const QString& groupName)
{
    if (salary == 0)
        return std::nullopt;
    const ResultSet groups = dmod.read(QStringLiteral("select TSAAT from GRUP where AD = ?"), {groupName});
    // A missing group and an empty TSAAT both give 0 and so take the branch that returns the
    // salary.
    const int periodMinutes = groups.isEmpty() ? 0 : groups.value(0, 0).toInt();
    if (periodMinutes <= 0)
        return salary;
    // 13500 minutes are 225 hours, so a salary of 22500 gives 100.
    return salary / (periodMinutes / 60.0);
}

QString text(double wage)
{
    // Rounded before the sign is tested, so -0.001 shows as ",00" without a minus.
    const double rounded = std::round(wage * 100.0) / 100.0;
    // Formatted without the sign so that the zero is found at the start: -0.5 goes "0,50", ",50",
    // "-,50".
    QString shown = TurkishFormat::locale().toString(std::fabs(rounded), 'f', 2);
    if (shown.startsWith(QLatin1String("0,")))
        shown.remove(0, 1);
    return rounded < 0 ? u'-' + shown : shown;
}

std::optional<double> value(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // ",50" is read as "0,50".
    const QString whole = trimmed.startsWith(u',') || trimmed.startsWith(QLatin1String("-,"))
                              ? QString(trimmed).insert(trimmed.indexOf(u','), u'0')
                              : trimmed;
    bool ok = false;
    const double number = TurkishFormat::locale().toDouble(whole, &ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

QString plainText(double wage)
{
    // A copy, so the option stays local.
    QLocale plain = TurkishFormat::locale();
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(wage, 'f', QLocale::FloatingPointShortest);
}

} // namespace HourlyWage

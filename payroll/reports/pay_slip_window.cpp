/*
 * Supplies the title and the Pusula template; PayrollReportSettings does the rest, from widgets to
 * preview.
 */
#include "payroll/reports/pay_slip_window.h"

TPusulaAF::TPusulaAF(AppContext& context, QWidget* parent)
    : PayrollReportSettings(context, QStringLiteral("Personel Maaş Pusulası Ayarları"), parent)
{
}

QString TPusulaAF::templateName() const
{
    return QStringLiteral("Pusula");
}

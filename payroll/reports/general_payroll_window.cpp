/*
 * Adds a choice of three payroll templates to the shared settings dialog. The constructor puts the
 * combo box into the base's extras layout; each entry carries its template name as item data,
 * which templateName returns when the base asks for it at preview.
 */
#include "payroll/reports/general_payroll_window.h"

#include <QComboBox>
#include <QVBoxLayout>

TGenelBordroAF::TGenelBordroAF(AppContext& context, QWidget* parent)
    : PayrollReportSettings(context, QStringLiteral("Genel Maaş Bordrosu Ayarları"), parent)
{
    cmbSelectReport = new QComboBox(this);
    cmbSelectReport->addItem(QStringLiteral("Genel Maaş Bordrosu"), QStringLiteral("GenelBordro"));
    cmbSelectReport->addItem(QStringLiteral("Maaş Bordrosu"), QStringLiteral("MaasBordro"));
    cmbSelectReport->addItem(QStringLiteral("Mesai Bordrosu"), QStringLiteral("MesaiBordro"));
    // Has to follow the addItem calls, because QComboBox by itself selects the first item put into
    // an empty box.
    cmbSelectReport->setCurrentIndex(-1);
    cmbSelectReport->setPlaceholderText(QStringLiteral("Rapor Seçiniz"));
    extras()->addWidget(cmbSelectReport);
}

QString TGenelBordroAF::templateName() const
{
    // No choice prints the general list.
    const QString name = cmbSelectReport->currentData().toString();
    return name.isEmpty() ? QStringLiteral("GenelBordro") : name;
}

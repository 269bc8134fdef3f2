#pragma once

#include "payroll/reports/payroll_report_settings.h"

// "Personel Maaş Pusulası Ayarları": the pay slips of a period, one page per person.
class TPusulaAF : public PayrollReportSettings {
    Q_OBJECT
public:
    explicit TPusulaAF(AppContext& context, QWidget* parent = nullptr);

protected:
    QString templateName() const override;
};

#pragma once

#include "payroll/reports/payroll_report_settings.h"

class QComboBox;

// "Genel Maaş Bordrosu Ayarları": one of the three payroll lists of a period.
class TGenelBordroAF : public PayrollReportSettings {
    Q_OBJECT
public:
    explicit TGenelBordroAF(AppContext& context, QWidget* parent = nullptr);

    // "Genel Maaş Bordrosu", "Maaş Bordrosu", "Mesai Bordrosu"; none chosen at start.
    QComboBox* cmbSelectReport = nullptr;

protected:
    QString templateName() const override;
};

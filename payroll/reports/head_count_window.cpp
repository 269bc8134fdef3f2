#include "payroll/reports/head_count_window.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/report/report_dataset_from_query.h"
#include "core/report/report_variables.h"
#include "core/report/show_report.h"
#include "core/ui/window_parts.h"
#include "payroll/reports/head_count_query.h"

TPerSayF::TPerSayF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Personel Sayısı"));
    auto* layout = new QVBoxLayout(this);

    auto* units = new QGroupBox(QStringLiteral("Filitrelenecek Kriteri Belirtiniz"), this);
    auto* unitLayout = new QVBoxLayout(units);
    const std::pair<QRadioButton**, const char*> unitButtons[] = {
        {&RadioButton1, "Bölümlere Göre Çalışan Personel Sayısı"},
        {&RadioButton2, "Gruplara Göre Çalışan Personel Sayısı"},
        {&RadioButton3, "Görevlere Göre Çalışan Personel Sayısı"},
        {&RadioButton4, "Servislere Göre Personel Sayısı"},
        {&RadioButton5, "Duruma Göre Çalışan Personel Sayısı"},
        {&RadioButton6, "Firmalara Göre Çalışan Personel Sayısı"}};
    for (const auto& [button, caption] : unitButtons) {
        *button = new QRadioButton(QString::fromUtf8(caption), units);
        unitLayout->addWidget(*button);
    }
    RadioButton1->setChecked(true);
    layout->addWidget(units);

    auto* employment = new QGroupBox(QStringLiteral("Çalışma Durumu"), this);
    auto* employmentLayout = new QVBoxLayout(employment);
    RadioButton7 = new QRadioButton(QStringLiteral("Aktif Çalışan"), employment);
    RadioButton8 = new QRadioButton(QStringLiteral("İşten Ayrılanlar"), employment);
    RadioButton9 = new QRadioButton(QStringLiteral("Tümü"), employment);
    for (QRadioButton* button : {RadioButton7, RadioButton8, RadioButton9})
        employmentLayout->addWidget(button);
    RadioButton7->setChecked(true);
    layout->addWidget(employment);

    bsSkinButton1 = makeButton(QStringLiteral("Önizleme"), this);
    layout->addWidget(bsSkinButton1);
    connect(bsSkinButton1, &QPushButton::clicked, this, &TPerSayF::bsSkinButton1Click);
}

void TPerSayF::bsSkinButton1Click()
{
    OrgUnit unit = OrgUnit::Department;
    const std::pair<QRadioButton*, OrgUnit> units[] = {{RadioButton2, OrgUnit::Group},
                                                       {RadioButton3, OrgUnit::Position},
                                                       {RadioButton4, OrgUnit::Service},
                                                       {RadioButton5, OrgUnit::Status},
                                                       {RadioButton6, OrgUnit::Company}};
    for (const auto& [button, buttonUnit] : units) {
        if (button->isChecked())
            unit = buttonUnit;
    }
    const HeadCountQuery::Employment employment = RadioButton8->isChecked() ? HeadCountQuery::Employment::Left
                                                  : RadioButton9->isChecked()
                                                      ? HeadCountQuery::Employment::All
                                                      : HeadCountQuery::Employment::Active;
    ResultSet rows;
    if (!runReported(
            m_context.messages, [&] { rows = HeadCountQuery::rows(m_context.dmod, unit, employment); },
            windowTitle()))
        return;
    const ReportDataset data = reportDatasetOf(rows);
    showReport(this, m_context.messages, m_context.programRoot, HeadCountQuery::templateName(unit), &data,
               nullptr, {}, m_context.session.isAdministrator());
}

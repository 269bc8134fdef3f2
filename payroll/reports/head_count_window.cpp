/*
 * Asks for one of six organisation units and one of three employment states, then previews the
 * head count. The constructor builds two radio groups and the button. The click handler turns the
 * checked buttons into an OrgUnit and an Employment; the unit drives the query and the template,
 * the state drives the query and the name printed with it.
 */
#include "payroll/reports/head_count_window.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/report/report_dataset_from_query.h"
#include "core/report/show_report.h"
#include "core/ui/window_parts.h"
#include "payroll/reports/head_count_query.h"
#include "payroll/reports/settings_window_parts.h"

TPerSayF::TPerSayF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Personel Sayısı"));
    auto* layout = new QVBoxLayout(this);

    // The order of the captions is a contract: buttons[0] to buttons[5] go to RadioButton1 to
    // RadioButton6, and the click handler maps those members to units. Moving a caption means
    // moving its unit there too.
    const RadioGroup units = makeRadioGroup(QStringLiteral("Filitrelenecek Kriteri Belirtiniz"),
                                            {QStringLiteral("Bölümlere Göre Çalışan Personel Sayısı"),
                                             QStringLiteral("Gruplara Göre Çalışan Personel Sayısı"),
                                             QStringLiteral("Görevlere Göre Çalışan Personel Sayısı"),
                                             QStringLiteral("Servislere Göre Personel Sayısı"),
                                             QStringLiteral("Duruma Göre Çalışan Personel Sayısı"),
                                             QStringLiteral("Firmalara Göre Çalışan Personel Sayısı")},
                                            this, true);
    RadioButton1 = units.buttons[0];
    RadioButton2 = units.buttons[1];
    RadioButton3 = units.buttons[2];
    RadioButton4 = units.buttons[3];
    RadioButton5 = units.buttons[4];
    RadioButton6 = units.buttons[5];
    layout->addWidget(units.box);

    using HeadCountQuery::Employment;
    // The captions come from employmentName, which also fills the report's CALISMA variable, so
    // window and printout use the same words. Their order must match the tests in
    // bsSkinButton1Click.
    const RadioGroup employment = makeRadioGroup(QStringLiteral("Çalışma Durumu"),
                                                 {HeadCountQuery::employmentName(Employment::Active),
                                                  HeadCountQuery::employmentName(Employment::Left),
                                                  HeadCountQuery::employmentName(Employment::All)},
                                                 this, true);
    RadioButton7 = employment.buttons[0];
    RadioButton8 = employment.buttons[1];
    RadioButton9 = employment.buttons[2];
    layout->addWidget(employment.box);

    bsSkinButton1 = makeButton(QStringLiteral("Önizleme"), this);
    layout->addWidget(bsSkinButton1);
    connect(bsSkinButton1, &QPushButton::clicked, this, &TPerSayF::bsSkinButton1Click);
}

void TPerSayF::bsSkinButton1Click()
{
    // RadioButton1 is left out of the table because its unit is the starting value; with no button
    // checked the report also counts by department.
    OrgUnit unit = OrgUnit::Department;
    const std::pair<QRadioButton*, OrgUnit> units[] = {{RadioButton2, OrgUnit::Group},
                                                       {RadioButton3, OrgUnit::Position},
                                                       {RadioButton4, OrgUnit::Service},
                                                       {RadioButton5, OrgUnit::Status},
                                                       {RadioButton6, OrgUnit::Company}};
    for (const auto& [button, buttonUnit] : units) {
        // The loop runs through all five pairs, and a checked button overwrites the starting
        // value. With RadioButton4 checked, unit ends as Service.
        if (button->isChecked())
            unit = buttonUnit;
    }
    // RadioButton7 is not tested, so Active is the result when neither of the other two is
    // checked.
    const HeadCountQuery::Employment employment = RadioButton8->isChecked() ? HeadCountQuery::Employment::Left
                                                  : RadioButton9->isChecked()
                                                      ? HeadCountQuery::Employment::All
                                                      : HeadCountQuery::Employment::Active;
    ResultSet rows;
    // A false result ends the click here, so no report opens on rows that were not read.
    if (!runReported(
            m_context.messages, [&] { rows = HeadCountQuery::rows(m_context.dmod, unit, employment); },
            windowTitle()))
        return;
    const ReportDataset data = reportDatasetOf(rows);
    showReport(this, m_context.messages, m_context.programRoot, HeadCountQuery::templateName(unit), &data,
               nullptr, HeadCountQuery::variables(employment), m_context.session.isAdministrator());
}

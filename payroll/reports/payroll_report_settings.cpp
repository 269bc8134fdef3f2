/*
 * Holds the settings dialog that the payroll list and pay slip windows derive from. The base
 * builds the widgets and handles the preview click; a derived class supplies the template name and
 * may add widgets through the extras layout. On a click the input is checked, the master rows are
 * read, the detail rows are made from them, and both go to the report.
 */
#include "payroll/reports/payroll_report_settings.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/report/report_dataset_from_query.h"
#include "core/report/show_report.h"
#include "core/ui/date_field.h"
#include "core/ui/typed_field.h"
#include "core/ui/window_parts.h"
#include "payroll/reports/payroll_item_rows.h"
#include "payroll/reports/payroll_list_query.h"
#include "payroll/reports/settings_window_parts.h"
#include "personnel/filters/report_filter_panel.h"

PayrollReportSettings::PayrollReportSettings(AppContext& context, const QString& title, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);

    const DateRangeBox period = makeDateRangeBox(context.messages, this);
    DateTimePicker1 = period.start;
    DateTimePicker2 = period.end;
    layout->addWidget(period.box);

    filter = new ReportFilterPanel(context, {}, this);
    layout->addWidget(filter);

    const RadioGroup order = makeRadioGroup(
        QStringLiteral("Sıralama Şekli"),
        {QStringLiteral("Kart No"), QStringLiteral("Ad - Soyad"), QStringLiteral("Soyad - Ad")}, this);
    spkno = order.buttons[0];
    sad = order.buttons[1];
    ssad = order.buttons[2];
    layout->addWidget(order.box);

    // Added ahead of the button, so widgets that a derived constructor puts in later still appear
    // above it.
    m_extras = new QVBoxLayout;
    layout->addLayout(m_extras);
    dxButton1 = makeButton(QStringLiteral("Önizleme"), this);
    layout->addWidget(dxButton1);
    connect(dxButton1, &QPushButton::clicked, this, &PayrollReportSettings::dxButton1Click);

    // Runs before the body of a derived constructor, so it can rely on the widgets made above but
    // on nothing a derived class adds.
    FormCreate();
}

void PayrollReportSettings::FormCreate()
{
    filter->LoadFilterLookups();
    // The list matches wage rows on both dates exactly, so the preset finds rows when the stored
    // period is that whole month.
    setCurrentMonth(DateTimePicker1, DateTimePicker2);
}

void PayrollReportSettings::dxButton1Click()
{
    if (!typedFieldsHoldValues({DateTimePicker1, DateTimePicker2}))
        return;
    const std::optional<SqlCondition> persons = filter->condition(QStringLiteral("k"));
    if (!persons)
        return;
    PayrollListQuery::Query query{DateTimePicker1->date(), DateTimePicker2->date(), *persons,
                                  PayrollListQuery::Order::CardNo};
    // spkno needs no test, as the query starts with CardNo.
    if (sad->isChecked())
        query.order = PayrollListQuery::Order::NameSurname;
    else if (ssad->isChecked())
        query.order = PayrollListQuery::Order::SurnameName;
    ResultSet master;
    ResultSet detail;
    if (!runReported(
            m_context.messages,
            [&] {
                // The order matters, since the detail rows are made from master. Both steps share
                // one runReported, so a failure in either stops the preview.
                master = PayrollListQuery::rows(m_context.dmod, query);
                detail = PayrollItemRows::of(m_context.dmod, master);
            },
            windowTitle()))
        return;
    const ReportDataset masterRows = reportDatasetOf(master);
    const ReportDataset detailRows = reportDatasetOf(detail);
    // templateName is called on the finished object, so the derived class answers with its choice
    // at the time of the click.
    showReport(this, m_context.messages, m_context.programRoot, templateName(), &masterRows, &detailRows,
               PayrollListQuery::variables(query.from, query.to), m_context.session.isAdministrator());
}

void PayrollReportSettings::MaskEdit1ButtonClick()
{
    filter->MaskEdit1ButtonClick();
}

void PayrollReportSettings::MaskEdit2ButtonClick()
{
    filter->MaskEdit2ButtonClick();
}

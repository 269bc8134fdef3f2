/*
 * Lets the user choose a period, a kind of unit and a person filter, and shows the summary report
 * for them. The constructor builds the fields and then calls FormCreate, which fills in the
 * starting values. The preview button checks the fields, gathers them into one query, reads the
 * counts and then the item rows made from them, and hands both to the report. Each step that fails
 * ends the preview there.
 */
#include "payroll/reports/timesheet_summary_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/report/report_dataset_from_query.h"
#include "core/report/show_report.h"
#include "core/ui/date_field.h"
#include "core/ui/typed_field.h"
#include "core/ui/window_parts.h"
#include "payroll/reports/timesheet_summary_query.h"
#include "personnel/filters/report_filter_panel.h"

TfPuanOzet::TfPuanOzet(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Özet Puantaj Rapor Seçenekleri"));
    auto* layout = new QVBoxLayout(this);

    auto* period = new QGroupBox(QStringLiteral("Tarih Aralığı"), this);
    auto* dates = new QFormLayout(period);
    DateTimePicker1 = new DateField(context.messages, period);
    DateTimePicker2 = new DateField(context.messages, period);
    dates->addRow(QStringLiteral("Başlangıç"), DateTimePicker1);
    dates->addRow(QStringLiteral("Bitiş"), DateTimePicker2);
    layout->addWidget(period);

    auto* grouping = new QFormLayout;
    cbGruplandirma = new QComboBox(this);
    // The list must keep the order of groupingCaptions(), because the chosen index is later turned
    // into a unit by groupingUnit().
    cbGruplandirma->addItems(TimesheetSummary::groupingCaptions());
    grouping->addRow(QStringLiteral("Gruplandırma"), cbGruplandirma);
    layout->addLayout(grouping);

    filter = new ReportFilterPanel(
        context, {.codeMode = LookupCodeMode::ListRow, .cardColumn = CardColumn::Text}, this);
    layout->addWidget(filter);

    dxButton1 = makeButton(QStringLiteral("Önizleme"), this);
    layout->addWidget(dxButton1);
    connect(dxButton1, &QPushButton::clicked, this, &TfPuanOzet::dxButton1Click);

    // Comes last, since it writes to the combo box, the filter and both date fields, which have to
    // exist by then.
    FormCreate();
}

void TfPuanOzet::FormCreate()
{
    // Index 1 is "Bölüm", the second caption.
    cbGruplandirma->setCurrentIndex(1);
    filter->LoadFilterLookups();
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    DateTimePicker1->setDate(first);
    // The last day is found from the month's length: in a February of 29 days, the 1st plus 28
    // days is the 29th.
    DateTimePicker2->setDate(first.addDays(first.daysInMonth() - 1));
}

void TfPuanOzet::dxButton1Click()
{
    // The dates are read only after this check, so the query is never built from a field it
    // refuses.
    if (!typedFieldsHoldValues({DateTimePicker1, DateTimePicker2}))
        return;
    // An empty optional means the filter gave no condition to use, and nothing is read. It differs
    // from a condition that narrows nothing.
    const std::optional<SqlCondition> persons = filter->condition(QStringLiteral("KIMLIK"));
    if (!persons)
        return;
    const TimesheetSummary::Query query{DateTimePicker1->date(), DateTimePicker2->date(),
                                        TimesheetSummary::groupingUnit(cbGruplandirma->currentIndex()),
                                        *persons};
    ResultSet rows;
    ResultSet items;
    // Both reads share one guarded call, so if either fails no report is shown. The item rows need
    // the counts and therefore come second.
    if (!runReported(
            m_context.messages,
            [&] {
                rows = TimesheetSummary::rows(m_context.dmod, query);
                items = TimesheetSummary::itemRows(m_context.dmod, rows);
            },
            windowTitle()))
        return;
    const ReportDataset master = reportDatasetOf(rows);
    const ReportDataset detail = reportDatasetOf(items);
    // The two data sets are passed by address and live only until this method returns.
    showReport(this, m_context.messages, m_context.programRoot, QStringLiteral("OzetPuantaj"), &master,
               &detail, TimesheetSummary::variables(query), m_context.session.isAdministrator());
}

void TfPuanOzet::MaskEdit1ButtonClick()
{
    filter->MaskEdit1ButtonClick();
}

void TfPuanOzet::MaskEdit2ButtonClick()
{
    filter->MaskEdit2ButtonClick();
}

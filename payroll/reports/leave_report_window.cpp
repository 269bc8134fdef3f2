/*
 * Collects the settings of the leave report and previews it. The constructor builds the date
 * range, the person filter, the layout buttons and three choice lists, then calls FormCreate for
 * lookups and dates. The click handler checks dates and filter first, translates the list
 * positions into a LeaveReportQuery::Query, reads the rows and shows them. Constructor and handler
 * must agree on the position of the list entries.
 */
#include "payroll/reports/leave_report_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/report/report_dataset_from_query.h"
#include "core/report/report_variables.h"
#include "core/report/show_report.h"
#include "core/ui/date_field.h"
#include "core/ui/typed_field.h"
#include "core/ui/window_parts.h"
#include "payroll/reports/leave_report_query.h"
#include "payroll/reports/settings_window_parts.h"
#include "personnel/filters/report_filter_panel.h"

namespace {

// Nothing chosen acts as the first entry "Tümü".
QComboBox* choiceList(const QStringList& entries, QWidget* parent)
{
    // Tümü takes position 0, so the caller's own entries start at 1, the number the click handler
    // tests for first.
    return makeChoiceList(QStringList{QStringLiteral("Tümü")} + entries, parent);
}

} // namespace

TPerIzinF::TPerIzinF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("İzinli Personel Rapor Ayarları"));
    auto* layout = new QVBoxLayout(this);

    const DateRangeBox period = makeDateRangeBox(context.messages, this);
    BaslaT = period.start;
    BitisT = period.end;
    layout->addWidget(period.box);

    filter = new ReportFilterPanel(context, {.cardColumn = CardColumn::Text}, this);
    eKartBas = filter->MaskEdit1;
    eKartBit = filter->MaskEdit2;
    layout->addWidget(filter);

    const RadioGroup kind = makeRadioGroup(
        QStringLiteral("Rapor Türü"), {QStringLiteral("Kişi Bazında"), QStringLiteral("Gün Bazında")}, this);
    RadioButton1 = kind.buttons[0];
    RadioButton2 = kind.buttons[1];
    layout->addWidget(kind.box);

    auto* lists = new QFormLayout;
    // The order of the entries is fixed by dxButton2Click: 1 and 2 mean whole-day and hourly here,
    // paid and unpaid in the next list.
    cbISure = choiceList({QStringLiteral("Tam Günlük İzinler"), QStringLiteral("Saatlik İzinler")}, this);
    cbITur = choiceList({QStringLiteral("Ücretli İzinler"), QStringLiteral("Ücretsiz İzinler")}, this);
    // These entries double as search values: the chosen text goes into the query as the reason, so
    // a changed caption would change what is searched for.
    cbIMazeret = choiceList(LeaveReportQuery::reasons(), this);
    lists->addRow(QStringLiteral("Süre"), cbISure);
    lists->addRow(QStringLiteral("Türü"), cbITur);
    lists->addRow(QStringLiteral("Mazaret"), cbIMazeret);
    layout->addLayout(lists);

    dxButton2 = makeButton(QStringLiteral("Önizleme"), this);
    layout->addWidget(dxButton2);
    connect(dxButton2, &QPushButton::clicked, this, &TPerIzinF::dxButton2Click);

    FormCreate();
}

void TPerIzinF::FormCreate()
{
    filter->LoadFilterLookups();
    setCurrentMonth(BaslaT, BitisT);
}

void TPerIzinF::dxButton2Click()
{
    using namespace LeaveReportQuery;
    if (!typedFieldsHoldValues({BaslaT, BitisT}))
        return;
    // An empty optional ends the click before any leave record is read.
    const std::optional<SqlCondition> persons = filter->condition(QStringLiteral("k"));
    if (!persons)
        return;
    Query query{.from = BaslaT->date(), .to = BitisT->date(), .persons = *persons};
    query.layout = RadioButton2->isChecked() ? Layout::PerDay : Layout::PerPerson;
    // Positions 0 and -1 both end in All, so an untouched list does not narrow the report.
    query.length = cbISure->currentIndex() == 1   ? Length::WholeDay
                   : cbISure->currentIndex() == 2 ? Length::Hourly
                                                  : Length::All;
    query.pay = cbITur->currentIndex() == 1   ? Pay::Paid
                : cbITur->currentIndex() == 2 ? Pay::Unpaid
                                              : Pay::All;
    // The test excludes 0 as well as -1, because the text Tümü must not be searched for as a
    // reason.
    if (cbIMazeret->currentIndex() > 0)
        query.reason = cbIMazeret->currentText();
    // This local hides the rows function brought in by the using directive, hence the qualified
    // call below.
    ResultSet rows;
    if (!runReported(
            m_context.messages, [&] { rows = LeaveReportQuery::rows(m_context.dmod, query); }, windowTitle()))
        return;
    const ReportDataset data = reportDatasetOf(rows);
    // query.layout also picks the template, so sort order and printout agree.
    showReport(this, m_context.messages, m_context.programRoot, templateName(query.layout), &data, nullptr,
               ReportVariables::dateRange(query.from, query.to), m_context.session.isAdministrator());
}

void TPerIzinF::eKartBasButtonClick()
{
    filter->MaskEdit1ButtonClick();
}

void TPerIzinF::eKartBitButtonClick()
{
    filter->MaskEdit2ButtonClick();
}

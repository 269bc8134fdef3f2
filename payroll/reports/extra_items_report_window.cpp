/*
 * Lets the user set a date range, a person filter, an extra kind and a name order, then previews
 * the matching rows with the Avans template. The constructor builds the widgets and ends with
 * FormCreate, which fills the lookups and presets the dates. A click on the preview button checks
 * the input, packs it into one query, reads the rows and hands them to the report. m_kinds ties
 * the two phases together: through it the click turns the chosen position in Tur back into an id.
 */
#include "payroll/reports/extra_items_report_window.h"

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
#include "core/ui/name_lookup.h"
#include "core/ui/typed_field.h"
#include "core/ui/window_parts.h"
#include "payroll/reports/extra_items_report_query.h"
#include "payroll/reports/settings_window_parts.h"
#include "personnel/filters/report_filter_panel.h"

TAvansRAF::TAvansRAF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Ek Kesinti ve Kazanç Raporu Ayarları"));
    auto* layout = new QVBoxLayout(this);

    const DateRangeBox period = makeDateRangeBox(context.messages, this);
    BaslaT = period.start;
    BitisT = period.end;
    layout->addWidget(period.box);

    filter = new ReportFilterPanel(context, {}, this);
    KartBas = filter->MaskEdit1;
    KartBit = filter->MaskEdit2;
    layout->addWidget(filter);

    auto* kind = new QFormLayout;
    Tur = new NameLookup(this);
    kind->addRow(QStringLiteral("Türü"), Tur);
    layout->addLayout(kind);

    const RadioGroup order = makeRadioGroup(QStringLiteral("Sıralama"),
                                            {QStringLiteral("Ad-Soyad"), QStringLiteral("Soyad-Ad")}, this);
    RadioButton2 = order.buttons[0];
    RadioButton3 = order.buttons[1];
    layout->addWidget(order.box);

    dxButton2 = makeButton(QStringLiteral("Önizleme"), this);
    layout->addWidget(dxButton2);
    connect(dxButton2, &QPushButton::clicked, this, &TAvansRAF::dxButton2Click);

    // Must stay last: FormCreate uses the date fields, the filter and Tur, which are null until
    // the lines above have made them.
    FormCreate();
}

void TAvansRAF::FormCreate()
{
    filter->LoadFilterLookups();
    setCurrentMonth(BaslaT, BitisT);
    // Cleared first so that a failed read leaves an empty list; Tur then gets no names and the
    // click leaves query.kind unset.
    m_kinds.clear();
    runReported(
        m_context.messages, [&] { m_kinds = ExtraKinds::list(m_context.dmod); }, windowTitle());
    QStringList names;
    for (const ExtraKind& kind : m_kinds)
        names << kind.name;
    Tur->setNames(names);
}

void TAvansRAF::dxButton2Click()
{
    if (!typedFieldsHoldValues({BaslaT, BitisT}))
        return;
    const std::optional<SqlCondition> persons = filter->condition(QStringLiteral("k"));
    if (!persons)
        return;
    // RadioButton2 is not read: anything but a checked RadioButton3 sorts by name first.
    ExtraItemsReportQuery::Query query{BaslaT->date(), BitisT->date(), *persons, std::nullopt,
                                       RadioButton3->isChecked() ? ExtraItemsReportQuery::Order::SurnameName
                                                                 : ExtraItemsReportQuery::Order::NameSurname};
    const int kind = Tur->currentIndex();
    // currentIndex is used as a position in m_kinds, so the names must go to Tur in that list's
    // order. With three kinds, 0 to 2 pick an id, while -1 keeps std::nullopt.
    if (kind >= 0 && kind < m_kinds.size())
        query.kind = m_kinds[kind].id;
    ResultSet rows;
    if (!runReported(
            m_context.messages, [&] { rows = ExtraItemsReportQuery::rows(m_context.dmod, query); },
            windowTitle()))
        return;
    const ReportDataset data = reportDatasetOf(rows);
    showReport(this, m_context.messages, m_context.programRoot, QStringLiteral("Avans"), &data, nullptr,
               ReportVariables::dateRange(query.from, query.to), m_context.session.isAdministrator());
}

void TAvansRAF::KartBasButtonClick()
{
    filter->MaskEdit1ButtonClick();
}

void TAvansRAF::KartBitButtonClick()
{
    filter->MaskEdit2ButtonClick();
}

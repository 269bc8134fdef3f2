#include "payroll/reports/leave_report_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
#include "payroll/reports/month_of.h"
#include "personnel/filters/report_filter_panel.h"

namespace {

// A list that starts with nothing chosen, which acts as its first entry "Tümü".
QComboBox* choiceList(const QStringList& entries, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->addItem(QStringLiteral("Tümü"));
    list->addItems(entries);
    list->setCurrentIndex(-1);
    return list;
}

} // namespace

TPerIzinF::TPerIzinF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("İzinli Personel Rapor Ayarları"));
    auto* layout = new QVBoxLayout(this);

    auto* period = new QGroupBox(QStringLiteral("Tarih Aralığı"), this);
    auto* dates = new QFormLayout(period);
    BaslaT = new DateField(context.messages, period);
    BitisT = new DateField(context.messages, period);
    dates->addRow(QStringLiteral("Başlangıç"), BaslaT);
    dates->addRow(QStringLiteral("Bitiş"), BitisT);
    layout->addWidget(period);

    filter = new ReportFilterPanel(context, {.cardColumn = CardColumn::Text}, this);
    eKartBas = filter->MaskEdit1;
    eKartBit = filter->MaskEdit2;
    layout->addWidget(filter);

    auto* kind = new QGroupBox(QStringLiteral("Rapor Türü"), this);
    auto* kinds = new QHBoxLayout(kind);
    RadioButton1 = new QRadioButton(QStringLiteral("Kişi Bazında"), kind);
    RadioButton2 = new QRadioButton(QStringLiteral("Gün Bazında"), kind);
    kinds->addWidget(RadioButton1);
    kinds->addWidget(RadioButton2);
    RadioButton1->setChecked(true);
    layout->addWidget(kind);

    auto* lists = new QFormLayout;
    cbISure = choiceList({QStringLiteral("Tam Günlük İzinler"), QStringLiteral("Saatlik İzinler")}, this);
    cbITur = choiceList({QStringLiteral("Ücretli İzinler"), QStringLiteral("Ücretsiz İzinler")}, this);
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
    const MonthRange month = monthOf(QDate::currentDate());
    BaslaT->setDate(month.first);
    BitisT->setDate(month.last);
}

void TPerIzinF::dxButton2Click()
{
    using namespace LeaveReportQuery;
    if (!typedFieldsHoldValues({BaslaT, BitisT}))
        return;
    const std::optional<SqlCondition> persons = filter->condition(QStringLiteral("k"));
    if (!persons)
        return;
    Query query{.from = BaslaT->date(), .to = BitisT->date(), .persons = *persons};
    query.layout = RadioButton2->isChecked() ? Layout::PerDay : Layout::PerPerson;
    query.length = cbISure->currentIndex() == 1   ? Length::WholeDay
                   : cbISure->currentIndex() == 2 ? Length::Hourly
                                                  : Length::All;
    query.pay = cbITur->currentIndex() == 1   ? Pay::Paid
                : cbITur->currentIndex() == 2 ? Pay::Unpaid
                                              : Pay::All;
    if (cbIMazeret->currentIndex() > 0)
        query.reason = cbIMazeret->currentText();
    ResultSet rows;
    if (!runReported(
            m_context.messages, [&] { rows = LeaveReportQuery::rows(m_context.dmod, query); }, windowTitle()))
        return;
    const ReportDataset data = reportDatasetOf(rows);
    showReport(this, m_context.messages, m_context.programRoot, templateName(query.layout), &data, nullptr,
               {}, m_context.session.isAdministrator());
}

void TPerIzinF::eKartBasButtonClick()
{
    filter->MaskEdit1ButtonClick();
}

void TPerIzinF::eKartBitButtonClick()
{
    filter->MaskEdit2ButtonClick();
}

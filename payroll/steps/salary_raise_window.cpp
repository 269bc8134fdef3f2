/*
 * Builds the raise dialog and carries its two actions, the raise and the preview. Both turn the
 * filter panel and the hire date into one SalaryRaise::Selection through selection() and hand it
 * to the SalaryRaise functions. The raise first counts the persons concerned, asks a question that
 * fits the typed rate, and then runs with a progress callback. Database work goes through
 * runReported, and a false result ends the handler, so later steps can rely on the values its
 * lambda filled in.
 */
#include "payroll/steps/salary_raise_window.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/platform/turkish_format.h"
#include "core/report/report_dataset_from_query.h"
#include "core/report/report_variables.h"
#include "core/report/show_report.h"
#include "core/ui/amount_field.h"
#include "core/ui/date_field.h"
#include "core/ui/window_parts.h"
#include "payroll/steps/salary_raise.h"
#include "personnel/filters/report_filter_panel.h"

namespace {

const QString kCaption = QStringLiteral("Personel Maaş Zammı");
const QString kRight = QStringLiteral("PERBILGI");

} // namespace

TMaasArtirF::TMaasArtirF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);

    ReportFilterOptions options;
    options.trimCards = true;
    filter = new ReportFilterPanel(context, options, this);
    layout->addWidget(filter);

    auto* started = new QHBoxLayout;
    started->addWidget(new QLabel(QStringLiteral("İşe Girişi"), this));
    DateTimePicker1 = new DateField(context.messages, this);
    started->addWidget(DateTimePicker1);
    started->addWidget(new QLabel(QStringLiteral("Tarihinden Önce Olanlara"), this));
    started->addStretch();
    layout->addLayout(started);

    auto* rate = new QFormLayout;
    MaskEdit4 = new AmountField(context.messages, DecimalText::percent(), this);
    rate->addRow(QStringLiteral("Maaş Zam Oranı %"), MaskEdit4);
    layout->addLayout(rate);

    Gauge1 = new QProgressBar(this);
    // Set before the first hide(), since the bar is hidden at all times except while a raise runs.
    keepPlaceWhenHidden(Gauge1);
    Gauge1->hide();
    layout->addWidget(Gauge1);

    auto* buttons = new QHBoxLayout;
    dxButton1 = makeButton(QStringLiteral("Zam Yap"), this);
    dxButton3 = makeButton(QStringLiteral("Önizleme"), this);
    buttons->addWidget(dxButton1);
    buttons->addWidget(dxButton3);
    layout->addLayout(buttons);

    connect(dxButton1, &QPushButton::clicked, this, &TMaasArtirF::dxButton1Click);
    connect(dxButton3, &QPushButton::clicked, this, &TMaasArtirF::dxButton3Click);

    // Has to stay last: it uses DateTimePicker1 and filter, which are null until the lines above
    // create them.
    FormCreate();
}

void TMaasArtirF::FormCreate()
{
    // Counts days and not a calendar year: on 10 March 2025 the default is 10 March 2024, but on
    // 10 March 2024, after a leap day, it is 11 March 2023.
    DateTimePicker1->setDate(QDate::currentDate().addDays(-365));
    filter->LoadFilterLookups();
}

void TMaasArtirF::MaskEdit1ButtonClick()
{
    filter->MaskEdit1ButtonClick();
}

void TMaasArtirF::MaskEdit2ButtonClick()
{
    filter->MaskEdit2ButtonClick();
}

// Checks the hire date first and then asks the filter panel for its condition, so one failed check
// ends it. Callers just return on nullopt and show no message of their own.
std::optional<SalaryRaise::Selection> TMaasArtirF::selection()
{
    if (!typedFieldsHoldValues({DateTimePicker1}))
        return std::nullopt;
    const std::optional<SqlCondition> persons = filter->condition(QStringLiteral("k"));
    if (!persons)
        return std::nullopt;
    return SalaryRaise::Selection{*persons, DateTimePicker1->date()};
}

void TMaasArtirF::dxButton1Click()
{
    // Tested before the fields and the count query, so a user without the right gets no further.
    if (!m_context.session.CheckUserRight(kRight))
        return;
    if (!typedFieldsHoldValues({MaskEdit4}))
        return;
    // A rate of 0 is accepted below and has its own question, so an empty field is told apart by
    // its text and stopped here.
    if (MaskEdit4->text().trimmed().isEmpty()) {
        m_context.messages.error(QStringLiteral("Eksik Alan Bilgisi"),
                                 QStringLiteral("Maaş zam oranını giriniz."));
        MaskEdit4->setFocus();
        return;
    }
    const double rate = MaskEdit4->value();
    // Taken from the typed text and not from the number, so the kind of change can depend on how
    // the rate was written.
    const SalaryRaise::Change change = SalaryRaise::changeOf(MaskEdit4->text());
    const std::optional<SalaryRaise::Selection> chosen = selection();
    if (!chosen)
        return;
    int count = 0;
    if (!runReported(
            m_context.messages, [&] { count = SalaryRaise::raisableCount(m_context.dmod, *chosen); },
            kCaption))
        return;
    if (count == 0) {
        m_context.messages.error(kCaption, QStringLiteral("Seçilen koşullarda maaşı olan personel yok."));
        return;
    }
    // HourlyWageOnly is tested before the zero rate, so it decides the wording when both hold. In
    // the last text the first percent sign is literal and %2 is the rate: 12 persons and a rate
    // formatted as 7,5 read "12 personelin maaşına %7,5 zam yapılacak".
    QString question;
    if (change == SalaryRaise::Change::HourlyWageOnly)
        question = QStringLiteral("%1 personelin saat ücreti maaşından yeniden hesaplanacak; maaşı ve eski "
                                  "maaşı değişmeyecek. Onaylıyor musunuz?")
                       .arg(count);
    else if (rate == 0)
        question = QStringLiteral("%1 personelin maaşı değişmeyecek; eski maaşı bugünkü maaşı olacak ve saat "
                                  "ücreti yeniden hesaplanacak. Onaylıyor musunuz?")
                       .arg(count);
    else
        question = QStringLiteral("%1 personelin maaşına %%2 zam yapılacak. Onaylıyor musunuz?")
                       .arg(count)
                       .arg(TurkishFormat::locale().toString(rate));
    if (!m_context.messages.askYesNo(kCaption, question))
        return;

    // The bar keeps the value of an earlier raise, so it goes back to 0 before it is shown.
    Gauge1->setValue(0);
    Gauge1->show();
    SalaryRaise::Outcome outcome;
    const bool done = runReported(
        m_context.messages,
        [&] {
            outcome = SalaryRaise::run(
                m_context.dmod, *chosen, rate,
                [this](int step, int total) {
                    // The maximum goes first because QProgressBar ignores a value outside its
                    // range: with the default maximum of 100, step 150 of 250 would not show.
                    Gauge1->setMaximum(total);
                    Gauge1->setValue(step);
                },
                change);
        },
        kCaption);
    // Hidden before the result is examined, so the bar also disappears after a failed run.
    Gauge1->hide();
    if (!done)
        return;
    // The call can succeed and still have raised nobody: a card number here names the person whose
    // group has no period working time. The success message must therefore come after this test.
    if (!outcome.cardWithoutGroupMinutes.isEmpty()) {
        m_context.messages.error(
            kCaption, QStringLiteral("%1 numaralı personelin çalışma grubunun dönem çalışma süresi yok; "
                                     "saat ücreti hesaplanamadığı için kimseye zam yapılmadı.")
                          .arg(outcome.cardWithoutGroupMinutes));
        return;
    }
    m_context.messages.information(kCaption, QStringLiteral("Personel maaş zamları başarıyla tamamlandı..!"));
}

void TMaasArtirF::dxButton3Click()
{
    if (!typedFieldsHoldValues({MaskEdit4}))
        return;
    // The same selection() as in the raise, so both actions choose persons by the same conditions.
    const std::optional<SalaryRaise::Selection> chosen = selection();
    if (!chosen)
        return;
    ResultSet rows;
    if (!runReported(
            m_context.messages,
            [&] { rows = SalaryRaise::previewRows(m_context.dmod, *chosen, MaskEdit4->value()); }, kCaption))
        return;
    const ReportDataset dataset = reportDatasetOf(rows);
    ReportVariables variables;
    variables.set(QStringLiteral("ORAN"), MaskEdit4->value());
    // The dataset is a local passed by address, so the report must be done with it when this call
    // returns.
    showReport(this, m_context.messages, m_context.programRoot, QStringLiteral("MaasZammi"), &dataset,
               nullptr, variables, m_context.session.isAdministrator());
}

/*
 * Gathers the terms of a living allowance run from the user, checks them and passes them to
 * LivingAllowance::run. The constructor builds the widgets and then calls FormCreate, which fills
 * them from the stored options and today's date. dxButton1Click reads the fields back into a
 * Request, combining the panel's card range with the organisation filter held in m_orgFilter.
 * loadKinds keeps m_kinds in the order of the names shown, so the index chosen in Tur finds the
 * kind's id. Closing goes through done, which has FormClose store the options once.
 */
#include "payroll/steps/living_allowance_window.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/platform/turkish_format.h"
#include "core/ui/amount_field.h"
#include "core/ui/date_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/typed_field.h"
#include "core/ui/window_parts.h"
#include "masterdata/organisation/extra_kind.h"
#include "payroll/steps/allowance_options.h"
#include "payroll/steps/living_allowance.h"
#include "payroll/wages/wage_money.h"
#include "personnel/filters/org_filter_window.h"
#include "personnel/filters/report_filter_panel.h"

namespace {

const QString kCaption = QStringLiteral("Asgari Geçim İnidirimi Hesaplama");
// The user right that dxButton1Click asks for before it computes anything.
const QString kRight = QStringLiteral("EKKK");

} // namespace

// The other constructor only binds its reference to m_ownOrgFilter while initialising. The member
// is declared before m_orgFilter, so it is constructed by the time the body calls FormCreate,
// which reads the filter.
TfrmAgiHesapla::TfrmAgiHesapla(AppContext& context, QWidget* parent)
    : TfrmAgiHesapla(context, m_ownOrgFilter, parent)
{
}

TfrmAgiHesapla::TfrmAgiHesapla(AppContext& context, OrgFilter& orgFilter, QWidget* parent)
    : QDialog(parent), m_context(context), m_orgFilter(orgFilter)
{
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);

    auto* period = new QGroupBox(QStringLiteral("Aktarılacak Dönem Tarihleri"), this);
    auto* periodFields = new QFormLayout(period);
    DateTimePicker1 = new DateField(context.messages, period);
    DateTimePicker2 = new DateField(context.messages, period);
    periodFields->addRow(QStringLiteral("Başlangıç"), DateTimePicker1);
    periodFields->addRow(QStringLiteral("Bitiş"), DateTimePicker2);
    layout->addWidget(period);

    auto* dates = new QGroupBox(QStringLiteral("İşlem Tarihleri"), this);
    auto* dateFields = new QFormLayout(dates);
    // The numbering does not follow the layout: DateTimePicker4 is the process date and stands
    // above DateTimePicker3, the date given.
    DateTimePicker4 = new DateField(context.messages, dates);
    DateTimePicker3 = new DateField(context.messages, dates);
    dateFields->addRow(QStringLiteral("İşlem Tarihi"), DateTimePicker4);
    dateFields->addRow(QStringLiteral("Veriliş Tarihi"), DateTimePicker3);
    layout->addWidget(dates);

    ReportFilterOptions options;
    options.lookups = false;
    cards = new ReportFilterPanel(context, options, this);
    // These point at the panel's own edits, so what is typed there is what cards->condition works
    // from.
    edtPKNOBas = cards->MaskEdit1;
    edtPKNOBit = cards->MaskEdit2;
    layout->addWidget(cards);

    auto* kind = new QFormLayout;
    Tur = new NameLookup(this);
    kind->addRow(QStringLiteral("Ekleneceği Alan"), Tur);
    layout->addLayout(kind);

    auto* wage = new QGroupBox(QStringLiteral("Ücret Bilgileri"), this);
    auto* wageFields = new QFormLayout(wage);
    nedAUcret = new AmountField(context.messages, wage);
    nedUcret = new AmountField(context.messages, wage);
    ComboBox1 = new QComboBox(wage);
    ComboBox1->addItems({QStringLiteral("+"), QStringLiteral("-")});
    wageFields->addRow(QStringLiteral("Brüt Asgari Ücret"), nedAUcret);
    wageFields->addRow(QStringLiteral("Ücret Yuvarlaması"), nedUcret);
    wageFields->addRow(QStringLiteral("Yön"), ComboBox1);
    layout->addWidget(wage);

    auto* buttons = new QHBoxLayout;
    bsSkinButton1 = makeButton(QStringLiteral("Filitre"), this);
    dxButton1 = makeButton(QStringLiteral("Hesapla"), this);
    keepPlaceWhenHidden(dxButton1);
    buttons->addWidget(bsSkinButton1);
    buttons->addWidget(dxButton1);
    layout->addLayout(buttons);
    orgFilterShown = new QLabel(this);
    orgFilterShown->setWordWrap(true);
    layout->addWidget(orgFilterShown);
    Gauge1 = new QProgressBar(this);
    keepPlaceWhenHidden(Gauge1);
    Gauge1->hide();
    layout->addWidget(Gauge1);

    connect(bsSkinButton1, &QPushButton::clicked, this, &TfrmAgiHesapla::bsSkinButton1Click);
    connect(dxButton1, &QPushButton::clicked, this, &TfrmAgiHesapla::dxButton1Click);

    // This comes last because FormCreate writes into the widgets created above.
    FormCreate();
}

void TfrmAgiHesapla::FormCreate()
{
    const AllowanceOptions options = AllowanceOptions::load(m_context.programRoot);
    // Must exist before showOrgFilter runs below, which asks it for the units. As a child of this
    // window it is deleted along with it.
    orgFilterWindow = new TfOrganizasyonFilitre(m_context, this);
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    DateTimePicker1->setDate(first);
    // The last day of the current month: in a 30-day month, 29 days are added to the 1st.
    DateTimePicker2->setDate(first.addDays(first.daysInMonth() - 1));
    DateTimePicker4->setDate(today);
    DateTimePicker3->setDate(today);
    // The names have to be in the list before the stored kind can be picked from it by name.
    loadKinds();
    Tur->setName(options.kind);
    nedAUcret->setValue(options.minimumWage);
    nedUcret->setValue(options.step);
    // The direction starts at "+" on each opening; FormClose does not store it.
    ComboBox1->setCurrentIndex(0);
    showOrgFilter();
}

SqlCondition TfrmAgiHesapla::orgCondition() const
{
    return orgFilterCondition(m_orgFilter, QStringLiteral("kimlik"));
}

void TfrmAgiHesapla::showOrgFilter()
{
    const QString shown = describeOrgFilter(m_orgFilter, orgFilterWindow->units());
    orgFilterShown->setText(QStringLiteral("Filitre: ") +
                            (shown.isEmpty() ? QStringLiteral("Tüm personel") : shown));
}

void TfrmAgiHesapla::loadKinds()
{
    // The list is emptied first so that a repeated load does not append the kinds twice.
    m_kinds.clear();
    runReported(m_context.messages, [&] {
        for (const ExtraKind& kind : ExtraKinds::list(m_context.dmod))
            m_kinds << std::pair{kind.id, kind.name};
    });
    // Built from m_kinds in the same order, because dxButton1Click uses the position chosen in Tur
    // as an index into m_kinds. Sorting or filtering only one of the two would book the items
    // under another kind.
    QStringList names;
    for (const auto& [id, name] : m_kinds)
        names << name;
    Tur->setNames(names);
}

void TfrmAgiHesapla::FormClose()
{
    // A second call returns here, so the options are written, or a failed write reported, once per
    // window.
    if (m_closed)
        return;
    m_closed = true;
    // A field left without a value keeps what the file holds.
    AllowanceOptions options = AllowanceOptions::load(m_context.programRoot);
    if (nedAUcret->holdsValue())
        options.minimumWage = nedAUcret->value();
    if (nedUcret->holdsValue())
        options.step = nedUcret->value();
    options.kind = Tur->name();
    if (!options.save(m_context.programRoot))
        m_context.messages.error(kErrorCaption, QStringLiteral("Data\\Options.ini dosyasına yazılamadı."));
}

void TfrmAgiHesapla::done(int result)
{
    // QDialog's accept and reject both end in done, as does closing the window by its frame, so
    // storing the options here covers each of these ways out. A failed save shows its message and
    // the window still closes.
    FormClose();
    QDialog::done(result);
}

void TfrmAgiHesapla::bsSkinButton1Click()
{
    // Blocks until the filter window is closed. The assignment below goes through the reference,
    // so a filter passed in by the caller is changed for the caller too.
    orgFilterWindow->exec();
    // A choice of nothing leaves the filter in force as it was.
    if (!orgFilterWindow->OrgFilterText().isEmpty())
        m_orgFilter = orgFilterWindow->OrgFilterText();
    showOrgFilter();
}

void TfrmAgiHesapla::edtPKNOBasButtonClick()
{
    cards->MaskEdit1ButtonClick();
}

void TfrmAgiHesapla::edtPKNOBitButtonClick()
{
    cards->MaskEdit2ButtonClick();
}

void TfrmAgiHesapla::dxButton1Click()
{
    // Each check from here on returns before anything is written, and most put the focus on the
    // field to correct.
    if (!m_context.session.CheckUserRight(kRight))
        return;
    if (!typedFieldsHoldValues(
            {DateTimePicker1, DateTimePicker2, DateTimePicker4, DateTimePicker3, nedAUcret, nedUcret}))
        return;
    // An index of -1 means no kind is chosen; the upper bound keeps the access to m_kinds below in
    // range.
    const int chosen = Tur->currentIndex();
    if (chosen < 0 || chosen >= m_kinds.size()) {
        m_context.messages.error(QStringLiteral("Eksik Alan Bilgisi"),
                                 QStringLiteral("Ekleneceği alanı seçiniz."));
        Tur->setFocus();
        return;
    }
    // Tested in whole kuruş, as the run converts the step: 0.004 is above 0 but comes to 0 kuruş,
    // which allowanceKurus would take as no rounding to a step.
    if (WageMoney::kurusOf(nedUcret->value()) <= 0) {
        m_context.messages.error(QStringLiteral("Uyarı"),
                                 QStringLiteral("Ücret yuvarlaması en az 0,01 olmalıdır."));
        nedUcret->setFocus();
        return;
    }
    LivingAllowance::Request request;
    request.terms.periodStart = DateTimePicker1->date();
    request.terms.periodEnd = DateTimePicker2->date();
    request.terms.minimumWage = nedAUcret->value();
    request.terms.step = nedUcret->value();
    request.terms.direction = ComboBox1->currentText();
    request.processDate = DateTimePicker4->date();
    request.givenDate = DateTimePicker3->date();
    request.kind = m_kinds[chosen].first;
    // A run replaces the items dated in the period: its own items must be dated there too.
    if (request.processDate < request.terms.periodStart || request.processDate > request.terms.periodEnd) {
        // A period that ends before it starts is stopped here as well, since no date can lie
        // within it.
        m_context.messages.error(QStringLiteral("Uyarı"),
                                 QStringLiteral("İşlem tarihi aktarılacak dönemin içinde olmalıdır."));
        DateTimePicker4->setFocus();
        return;
    }
    const std::optional<SqlCondition> cardRange = cards->condition(QStringLiteral("kimlik"));
    if (!cardRange)
        return;
    // Both conditions name the table as kimlik, the alias used in the query of
    // LivingAllowance::run.
    request.persons = allOf({*cardRange, orgCondition()});

    Gauge1->setValue(0);
    Gauge1->show();
    // With the button hidden, a second run cannot be started from it while this one is writing.
    dxButton1->hide();
    runReported(
        m_context.messages,
        [&] {
            LivingAllowance::run(m_context.dmod, request, [this](int step, int total) {
                // The maximum goes first because QProgressBar ignores a value outside its range:
                // with the default maximum of 100, step 101 of 250 would not show.
                Gauge1->setMaximum(total);
                Gauge1->setValue(step);
            });
        },
        kCaption);
    Gauge1->hide();
    dxButton1->show();
}

/*
 * Collects a personnel filter from six unit lookups, three radio buttons and two card fields. The
 * constructor builds the widgets, then FormCreate fills the lookups and blanks the fields. On
 * "Tamam" the fields go through input(), the card check and buildPersonnelFilter, and m_filter
 * changes only when all of that succeeds. Otherwise m_filter stays a copy of the filter passed in,
 * so filter() can be read after any outcome.
 */
#include "personnel/filters/personnel_filter_window.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/ui/name_lookup.h"
#include "core/ui/window_parts.h"
#include "personnel/filters/card_picker_field.h"
#include "personnel/filters/org_units.h"
#include "personnel/picker/personnel_picker.h"

namespace {

const QString kCaption = QStringLiteral("Personel Filitreleme");

} // namespace

TFilitreF::TFilitreF(AppContext& context, const PersonnelFilter& current, QWidget* parent)
    : QDialog(parent), m_context(context), m_filter(current)
{
    setWindowTitle(kCaption);

    auto* units = new QGroupBox(QStringLiteral("Organizasyon"), this);
    auto* unitForm = new QFormLayout(units);
    // Addresses of the members, so that the loop can create and store each lookup. The array order
    // is the order of the form's rows and differs from that of OrgUnit.
    const std::pair<NameLookup**, const char*> lookups[] = {{&grup, "Grubu"},   {&bolum, "Bölümü"},
                                                            {&durum, "Durum"},  {&servis, "Servisi"},
                                                            {&gorev, "Görevi"}, {&firma, "Firma"}};
    for (const auto& [lookup, label] : lookups) {
        *lookup = new NameLookup(units);
        (*lookup)->setMinimumContentsLength(24);
        // The labels are plain char literals with letters such as "ü", hence the conversion from
        // UTF-8.
        unitForm->addRow(QString::fromUtf8(label), *lookup);
    }

    auto* employment = new QGroupBox(QStringLiteral("Çalışma Durumu"), this);
    // The three buttons share the group box as parent, which makes Qt treat them as mutually
    // exclusive.
    RadioButton3 = new QRadioButton(QStringLiteral("Tümü"), employment);
    RadioButton1 = new QRadioButton(QStringLiteral("Aktif Çalışanlar"), employment);
    RadioButton2 = new QRadioButton(QStringLiteral("İşten Ayrılanlar"), employment);
    auto* employmentLayout = new QHBoxLayout(employment);
    for (QRadioButton* button : {RadioButton3, RadioButton1, RadioButton2})
        employmentLayout->addWidget(button);

    auto* cards = new QGroupBox(QStringLiteral("Kart No"), this);
    auto* cardForm = new QFormLayout(cards);
    // Only the edit of each field becomes a member; the row goes into the form and the button is
    // used just for its connection below.
    const CardPickerField start = makeCardPickerField(cards);
    const CardPickerField end = makeCardPickerField(cards);
    MaskEdit1 = start.edit;
    MaskEdit2 = end.edit;
    cardForm->addRow(kCardStartLabel, start.row);
    cardForm->addRow(kCardEndLabel, end.row);

    dxButton1 = makeButton(QStringLiteral("Tamam"), this);
    dxButton3 = makeButton(QStringLiteral("Temizle"), this);
    dxButton2 = makeButton(QStringLiteral("İptal"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {dxButton1, dxButton3, dxButton2})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(units);
    layout->addWidget(employment);
    layout->addWidget(cards);
    layout->addLayout(buttons);

    connect(dxButton1, &QPushButton::clicked, this, &TFilitreF::dxButton1Click);
    connect(dxButton3, &QPushButton::clicked, this, &TFilitreF::dxButton3Click);
    connect(dxButton2, &QPushButton::clicked, this, &TFilitreF::dxButton2Click);
    connect(start.button, &QToolButton::clicked, this, &TFilitreF::MaskEdit1ButtonClick);
    connect(end.button, &QToolButton::clicked, this, &TFilitreF::MaskEdit2ButtonClick);
    // Needs every widget to exist, since it also resets the card fields and the radio buttons.
    FormCreate();
}

PersonnelFilterInput TFilitreF::input() const
{
    PersonnelFilterInput in;
    in.group = grup->name();
    in.department = bolum->name();
    in.status = durum->name();
    in.service = servis->name();
    in.position = gorev->name();
    in.company = firma->name();
    // RadioButton3 is not asked: whatever is neither of the other two counts as All.
    in.employment = RadioButton1->isChecked()   ? Employment::Active
                    : RadioButton2->isChecked() ? Employment::Left
                                                : Employment::All;
    // The card texts are handed on as typed, without trimming.
    in.cardStart = MaskEdit1->text();
    in.cardEnd = MaskEdit2->text();
    return in;
}

// Each opening starts empty: the window never shows the filter in force.
void TFilitreF::FormCreate()
{
    // Stays empty when the load throws, and the lookups then get no names.
    OrgUnitLists lists;
    runReported(
        m_context.messages, [&] { lists = loadOrgUnitLists(m_context.dmod, OrgOrder::ByCode); }, kCaption);
    // Pairs each lookup with its unit explicitly, because lists is indexed by the enum and the
    // window's order is another one.
    const std::pair<NameLookup*, OrgUnit> units[] = {{grup, OrgUnit::Group},     {bolum, OrgUnit::Department},
                                                     {durum, OrgUnit::Status},   {servis, OrgUnit::Service},
                                                     {gorev, OrgUnit::Position}, {firma, OrgUnit::Company}};
    for (const auto& [lookup, unit] : units) {
        QStringList names;
        for (const OrgUnitEntry& entry : lists[size_t(unit)])
            names << entry.name;
        lookup->setNames(names);
    }
    // The "Temizle" handler also sets the initial state. It runs after the names are set, so that
    // each lookup starts without a choice.
    dxButton3Click();
}

void TFilitreF::dxButton1Click()
{
    // One snapshot serves both the check and the build, so the texts that were checked are the
    // ones converted.
    const PersonnelFilterInput in = input();
    // A bad card text is refused before any table is read; the window stays open with the focus on
    // the field to correct.
    switch (checkPersonnelFilterInput(in)) {
    case CardRangeCheck::StartNotNumber:
        m_context.messages.error(kInvalidCardCaption, invalidCardMessage(kCardStartLabel));
        MaskEdit1->setFocus();
        return;
    case CardRangeCheck::EndNotNumber:
        m_context.messages.error(kInvalidCardCaption, invalidCardMessage(kCardEndLabel));
        MaskEdit2->setFocus();
        return;
    case CardRangeCheck::Ok:
        break;
    }
    // Built aside: if a table read fails, the handler returns early, m_filter keeps its value and
    // the window stays open with the entries intact.
    PersonnelFilter built;
    if (!runReported(
            m_context.messages, [&] { built = buildPersonnelFilter(m_context.dmod, in); }, kCaption))
        return;
    m_filter = built;
    accept();
}

// Resets the fields only. m_filter is untouched, so "Temizle" followed by "İptal" keeps the old
// filter, while "Temizle" followed by "Tamam" gives an empty one.
void TFilitreF::dxButton3Click()
{
    for (NameLookup* lookup : {grup, bolum, durum, servis, gorev, firma})
        lookup->clearChoice();
    MaskEdit1->clear();
    MaskEdit2->clear();
    // Checking this button unchecks the other two, as they are exclusive.
    RadioButton3->setChecked(true);
}

void TFilitreF::dxButton2Click()
{
    reject();
}

void TFilitreF::MaskEdit1ButtonClick()
{
    pickCardNumber(m_context, this, MaskEdit1);
}

void TFilitreF::MaskEdit2ButtonClick()
{
    pickCardNumber(m_context, this, MaskEdit2);
}

PersonnelFilter choosePersonnelFilter(AppContext& context, const PersonnelFilter& current, QWidget* parent)
{
    TFilitreF window(context, current, parent);
    // The result of exec is not needed, because filter() holds the right answer for either way of
    // closing. It is returned by value, so it outlives the local window.
    window.exec();
    return window.filter();
}

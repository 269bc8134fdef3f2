/*
 * Builds the controls that m_options asks for and turns what the user enters in them into an SQL
 * condition. The constructor makes the widgets and then fills the lookups; condition() takes a
 * snapshot through input(), has it checked, and builds the condition from it. m_lists is shared:
 * the lists that name the lookups are also the ones handed to reportFilterCondition. Controls that
 * were not asked for stay null, so the methods test the options or the pointers before using them.
 */
#include "personnel/filters/report_filter_panel.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/ui/name_lookup.h"
#include "core/ui/window_parts.h"
#include "personnel/filters/card_picker_field.h"
#include "personnel/filters/org_unit_lookups.h"
#include "personnel/picker/personnel_picker.h"

ReportFilterPanel::ReportFilterPanel(AppContext& context, const ReportFilterOptions& options, QWidget* parent)
    : QWidget(parent), m_context(context), m_options(options)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    if (m_options.lookups) {
        auto* grid = new QGridLayout;
        // Addresses of the member pointers, so that the loop can set each member; the order here
        // decides the place in the grid.
        const std::pair<NameLookup**, const char*> lookups[] = {{&grup, "Grubu"},   {&bolum, "Bölümü"},
                                                                {&gorev, "Görevi"}, {&servis, "Servisi"},
                                                                {&durum, "Durumu"}, {&firma, "Firması"}};
        int row = 0;
        for (const auto& [lookup, label] : lookups) {
            *lookup = new NameLookup(this);
            // Two label and field pairs share a grid row: item 3 ("Servisi") gets row 1, label in
            // column 2 and field in column 3.
            grid->addWidget(new QLabel(QString::fromUtf8(label), this), row / 2, (row % 2) * 2);
            grid->addWidget(*lookup, row / 2, (row % 2) * 2 + 1);
            // Follows the combo box's index, so changes made by code are announced as well as the
            // user's.
            connect(*lookup, &QComboBox::currentIndexChanged, this, &ReportFilterPanel::lookupChanged);
            ++row;
        }
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
        layout->addLayout(grid);
    }

    if (m_options.cardFilter != CardFilter::None) {
        auto* cards = new QFormLayout;
        const CardPickerField start = makeCardPickerField(this);
        MaskEdit1 = start.edit;
        MaskEdit1Button = start.button;
        connect(MaskEdit1Button, &QToolButton::clicked, this, &ReportFilterPanel::MaskEdit1ButtonClick);
        if (m_options.cardFilter == CardFilter::Single) {
            cards->addRow(kSingleCardLabel, start.row);
        } else {
            const CardPickerField end = makeCardPickerField(this);
            MaskEdit2 = end.edit;
            MaskEdit2Button = end.button;
            connect(MaskEdit2Button, &QToolButton::clicked, this, &ReportFilterPanel::MaskEdit2ButtonClick);
            cards->addRow(kCardStartLabel, start.row);
            cards->addRow(kCardEndLabel, end.row);
        }
        layout->addLayout(cards);
    }

    // Must stay last: it fills the lookups created above.
    LoadFilterLookups();
}

NameLookup* ReportFilterPanel::lookup(OrgUnit unit) const
{
    switch (unit) {
    case OrgUnit::Group:
        return grup;
    case OrgUnit::Department:
        return bolum;
    case OrgUnit::Position:
        return gorev;
    case OrgUnit::Status:
        return durum;
    case OrgUnit::Service:
        return servis;
    case OrgUnit::Company:
        return firma;
    }
    // For a value outside the enumerators; a panel without lookups returns null from the cases
    // above as well.
    return nullptr;
}

void ReportFilterPanel::LoadFilterLookups()
{
    if (!m_options.lookups)
        return;
    // Emptied first: when the load throws, the assignment is skipped and the lookups get empty
    // lists, not the previous ones.
    m_lists = {};
    runReported(m_context.messages, [&] { m_lists = loadOrgUnitLists(m_context.dmod, OrgOrder::ByCode); });
    QList<NameLookup*> lookups;
    for (OrgUnit unit : kOrgUnits)
        lookups << lookup(unit);
    setOrgUnitNames(lookups, m_lists);
}

ReportFilterInput ReportFilterPanel::input() const
{
    ReportFilterInput in;
    if (m_options.lookups) {
        for (OrgUnit unit : kOrgUnits)
            in.name(unit) = lookup(unit)->name();
    }
    // A field that does not exist leaves its member of the input at the default.
    if (MaskEdit1)
        in.cardStart = MaskEdit1->text();
    if (MaskEdit2)
        in.cardEnd = MaskEdit2->text();
    return in;
}

std::optional<SqlCondition> ReportFilterPanel::condition(const QString& qualifier)
{
    const ReportFilterInput in = input();
    switch (checkReportFilter(in, m_options)) {
    case CardRangeCheck::StartNotNumber:
        m_context.messages.error(kInvalidCardCaption,
                                 invalidCardMessage(MaskEdit2 ? kCardStartLabel : kSingleCardLabel));
        MaskEdit1->setFocus();
        return std::nullopt;
    case CardRangeCheck::EndNotNumber:
        m_context.messages.error(kInvalidCardCaption, invalidCardMessage(kCardEndLabel));
        MaskEdit2->setFocus();
        return std::nullopt;
    case CardRangeCheck::Ok:
        break;
    }
    // Stays nullopt when the build throws, so callers see a failed read and a refused card text
    // alike.
    std::optional<SqlCondition> built;
    runReported(m_context.messages,
                [&] { built = reportFilterCondition(m_context.dmod, in, m_options, m_lists, qualifier); });
    return built;
}

void ReportFilterPanel::clear()
{
    if (m_options.lookups) {
        for (OrgUnit unit : kOrgUnits)
            lookup(unit)->clearChoice();
    }
    for (QLineEdit* card : {MaskEdit1, MaskEdit2}) {
        if (card)
            card->clear();
    }
}

void ReportFilterPanel::MaskEdit1ButtonClick()
{
    // The top-level window becomes the picker's parent, not this embedded panel.
    pickCardNumber(m_context, window(), MaskEdit1);
}

void ReportFilterPanel::MaskEdit2ButtonClick()
{
    pickCardNumber(m_context, window(), MaskEdit2);
}

/*
 * Shows six checkable lists, one per organisation unit, and keeps the filter last accepted. The
 * constructor builds the widgets and then calls FormCreate, which loads the units and fills the
 * lists. Row i of a list widget stands for entry i of the same unit in m_lists, and both ticked
 * and showTicks rest on that pairing. Accepting copies the ticks into m_filter; rejecting writes
 * m_filter back to the ticks.
 */
#include "personnel/filters/org_filter_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/ui/window_parts.h"

namespace {

const QString kCaption = QStringLiteral("Organizasyon Listesi Filitreleme");

} // namespace

TfOrganizasyonFilitre::TfOrganizasyonFilitre(AppContext& context, QWidget* parent)
    : QDialog(parent), m_context(context)
{
    setWindowTitle(kCaption);

    PageControl1 = new QTabWidget(this);
    // Addresses of the members, indexed by OrgUnit, so that the loop can assign each one; their
    // order must follow the enum.
    QListWidget** const lists[] = {&clbGrup, &clbBolum, &clbGorev, &clbDurum, &clbServis, &clbFirma};
    for (OrgUnit unit : kOrgUnits) {
        QListWidget*& list = *lists[size_t(unit)];
        list = new QListWidget(PageControl1);
        PageControl1->addTab(list, orgFilterListCaption(unit));
    }

    dxButton1 = makeButton(QStringLiteral("Tamam"), this);
    dxButton2 = makeButton(QStringLiteral("İptal"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(dxButton1);
    buttons->addWidget(dxButton2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(buttons);
    resize(420, 420);

    connect(dxButton1, &QPushButton::clicked, this, &TfOrganizasyonFilitre::dxButton1Click);
    connect(dxButton2, &QPushButton::clicked, this, &TfOrganizasyonFilitre::dxButton2Click);
    // Comes last because it fills the list widgets created above.
    FormCreate();
}

QListWidget* TfOrganizasyonFilitre::list(OrgUnit unit) const
{
    switch (unit) {
    case OrgUnit::Group:
        return clbGrup;
    case OrgUnit::Department:
        return clbBolum;
    case OrgUnit::Position:
        return clbGorev;
    case OrgUnit::Status:
        return clbDurum;
    case OrgUnit::Service:
        return clbServis;
    case OrgUnit::Company:
        return clbFirma;
    }
    return nullptr;
}

void TfOrganizasyonFilitre::FormCreate()
{
    // Emptied first: when the load throws, the assignment is not reached and no earlier units
    // remain.
    m_lists = {};
    runReported(
        m_context.messages, [&] { m_lists = loadOrgUnitLists(m_context.dmod, OrgOrder::ByName); }, kCaption);
    for (OrgUnit unit : kOrgUnits) {
        QListWidget* items = list(unit);
        items->clear();
        for (const OrgUnitEntry& entry : m_lists[size_t(unit)]) {
            auto* item = new QListWidgetItem(entry.name, items);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            // Qt draws a check box only for an item that has a check state, so the flag above is
            // not enough.
            item->setCheckState(Qt::Unchecked);
        }
    }
    m_filter = {};
}

OrgFilter TfOrganizasyonFilitre::ticked() const
{
    OrgFilter filter;
    for (OrgUnit unit : kOrgUnits) {
        const QListWidget* items = list(unit);
        const QList<OrgUnitEntry>& entries = m_lists[size_t(unit)];
        // Bounded by both sizes, as the row number indexes the widget and the entries alike.
        for (int i = 0; i < items->count() && i < entries.size(); ++i) {
            if (items->item(i)->checkState() == Qt::Checked)
                filter.of(unit) << entries[i].code;
        }
    }
    return filter;
}

void TfOrganizasyonFilitre::showTicks(const OrgFilter& filter)
{
    for (OrgUnit unit : kOrgUnits) {
        QListWidget* items = list(unit);
        const QList<OrgUnitEntry>& entries = m_lists[size_t(unit)];
        // Codes absent from the filter are unticked too, so nothing of an abandoned choice stays.
        for (int i = 0; i < items->count() && i < entries.size(); ++i)
            items->item(i)->setCheckState(filter.of(unit).contains(entries[i].code) ? Qt::Checked
                                                                                    : Qt::Unchecked);
    }
}

void TfOrganizasyonFilitre::dxButton1Click()
{
    // Stored before accept, so that m_filter already holds the new ticks when the dialog closes.
    m_filter = ticked();
    accept();
}

void TfOrganizasyonFilitre::dxButton2Click()
{
    reject();
}

// "İptal", Escape and the close box: the ticks go back to the filter in force.
void TfOrganizasyonFilitre::reject()
{
    showTicks(m_filter);
    QDialog::reject();
}

/*
 * Lets the user pick one row of ILILCE in a modal dialog and hands back its name. The condition is
 * fixed when the dialog is built; each change of the name field runs the query again with the
 * field's text as prefix and replaces the grid's rows. The answer is read from the grid after the
 * dialog has closed.
 */
#include "personnel/register/place_name_picker.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/ui/row_grid.h"
#include "core/ui/window_parts.h"

TIlIlcekodF::TIlIlcekodF(AppContext& context, const PlaceNames::Condition& IlIlceCondition, QWidget* parent)
    : QDialog(parent), m_context(context), m_condition(IlIlceCondition)
{
    setWindowTitle(QStringLiteral("Seçim"));
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(20);
    DBGrid1 = new RowGrid<PlaceNames::Place>(this);
    DBGrid1->setColumns({{QStringLiteral("Kodu"), [](const PlaceNames::Place& p) { return p.code; }},
                         {QStringLiteral("Plaka"), [](const PlaceNames::Place& p) { return p.plate; }},
                         {QStringLiteral("Adı"), [](const PlaceNames::Place& p) { return p.name; }}});
    dxButton1 = makeButton(QStringLiteral("Tamam"), this);

    auto* name = new QFormLayout;
    name->addRow(QStringLiteral("Adı"), Edit1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(dxButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(name);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(380, 420);

    connect(Edit1, &QLineEdit::textChanged, this, &TIlIlcekodF::Edit1Change);
    connect(dxButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    // Fills the grid before the dialog is opened, once the columns and connections are in place.
    FormShow();
}

void TIlIlcekodF::FormShow()
{
    listPlaces({});
}

void TIlIlcekodF::Edit1Change()
{
    listPlaces(Edit1->text());
}

QString TIlIlcekodF::chosenName() const
{
    const PlaceNames::Place* place = DBGrid1->currentRow();
    return place ? place->name : QString();
}

void TIlIlcekodF::listPlaces(const QString& prefix)
{
    // Starts empty, so that if the query does not assign it the grid is cleared and does not keep
    // the rows of an earlier prefix.
    QList<PlaceNames::Place> places;
    runReported(
        m_context.messages, [&] { places = PlaceNames::list(m_context.dmod, m_condition, prefix); },
        windowTitle());
    DBGrid1->setRows(places);
}

QString pickPlaceName(AppContext& context, const PlaceNames::Condition& condition, QWidget* parent)
{
    TIlIlcekodF picker(context, condition, parent);
    picker.exec();
    // The picker is closed but still exists here; the name is returned by value, so it outlives
    // the picker and its grid.
    return picker.chosenName();
}

/*
 * Shows the register in a modal dialog and hands the chosen card number back to a line edit. A
 * change of the name text or of the order reads the list again through RefreshPickerList, which
 * takes both from the controls. Choosing or cancelling sets m_selectedCardNo and ends the dialog;
 * pickCardNumber then reads it while the picker still exists and passes it to applyPickedCard.
 */
#include "personnel/picker/personnel_picker.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/db/db_error.h"
#include "core/platform/message_service.h"
#include "core/platform/turkish_format.h"
#include "core/ui/window_parts.h"

using Order = PersonnelPickerList::Order;
using Person = PersonnelPickerList::Person;

TPerSecF::TPerSecF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Personel Seçimi"));
    resize(560, 460);

    m_edit1 = new QLineEdit(this);
    m_edit1->setMaxLength(20);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Adı"), this));
    nameRow->addWidget(m_edit1, 1);

    m_model.setColumns({{QStringLiteral("Kart No"), [](const Person& p) { return p.cardNo; }},
                        {QStringLiteral("Ad"), [](const Person& p) { return p.name; }},
                        {QStringLiteral("Soyad"), [](const Person& p) { return p.surname; }},
                        {QStringLiteral("İşe Gir. Tar."),
                         [](const Person& p) { return TurkishFormat::shortDate(p.hireDate); }}});
    m_grid = new QTableView(this);
    m_grid->setModel(&m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);

    auto* orderBox = new QGroupBox(QStringLiteral("Sıralama"), this);
    auto* orderLayout = new QHBoxLayout(orderBox);
    // The captions follow the enumerators of Order: the index of a button is cast to an Order and
    // back, so both must change together.
    const char* captions[] = {"Kart No", "Ad", "Soyad", "İşe Giriş Tarihi"};
    for (int i = 0; i < 4; ++i) {
        m_orders[i] = new QRadioButton(QString::fromUtf8(captions[i]), orderBox);
        orderLayout->addWidget(m_orders[i]);
        connect(m_orders[i], &QRadioButton::clicked, this, &TPerSecF::RadioButton1Click);
    }
    // setChecked does not emit clicked, so this starts no load.
    m_orders[0]->setChecked(true);

    auto* first = new QToolButton(this);
    first->setArrowType(Qt::UpArrow);
    auto* last = new QToolButton(this);
    last->setArrowType(Qt::DownArrow);
    auto* choose = new QPushButton(QStringLiteral("Seç"), this);
    auto* cancel = new QPushButton(QStringLiteral("İptal"), this);
    // Enter in the name field therefore chooses the current row.
    choose->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(first);
    buttons->addWidget(last);
    buttons->addStretch(1);
    buttons->addWidget(choose);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(nameRow);
    layout->addWidget(m_grid, 1);
    layout->addWidget(orderBox);
    layout->addLayout(buttons);

    // Connected before the first load below, which needs the name field, the order buttons and the
    // grid to exist.
    connect(m_edit1, &QLineEdit::textChanged, this, &TPerSecF::Edit1Change);
    connect(m_grid, &QTableView::doubleClicked, this, &TPerSecF::DBGrid1DblClick);
    connect(first, &QToolButton::clicked, this, &TPerSecF::bsSkinSpeedButton1Click);
    connect(last, &QToolButton::clicked, this, &TPerSecF::bsSkinSpeedButton2Click);
    // Shares the double click's handler, which ignores the clicked index and reads the grid's
    // current row.
    connect(choose, &QPushButton::clicked, this, &TPerSecF::DBGrid1DblClick);
    connect(cancel, &QPushButton::clicked, this, &TPerSecF::bsSkinButton2Click);

    RefreshPickerList();
}

QRadioButton* TPerSecF::orderButton(Order order) const
{
    return m_orders[int(order)];
}

Order TPerSecF::currentOrder() const
{
    for (int i = 0; i < 4; ++i) {
        if (m_orders[i]->isChecked())
            return Order(i);
    }
    // One button is checked from the constructor on; this only gives the function a result for
    // every path.
    return Order::CardNo;
}

void TPerSecF::RefreshPickerList()
{
    try {
        m_model.setRows(PersonnelPickerList::load(m_context.dmod, m_edit1->text(), currentOrder()));
    } catch (const DbError& e) {
        // Emptied before the message is shown, so that rows of an earlier search cannot be chosen
        // as if they matched the new one.
        m_model.setRows({});
        showDbError(m_context.messages, e);
    }
    // New rows drop the earlier selection; selecting the first one also makes it current, so "Seç"
    // works without a click in the grid.
    if (m_model.rowCount() > 0)
        m_grid->selectRow(0);
}

void TPerSecF::Edit1Change()
{
    // Each change of the text, so each typed letter, runs the query again.
    RefreshPickerList();
}

void TPerSecF::RadioButton1Click()
{
    // The database does the sorting, so a new order needs a new read.
    RefreshPickerList();
}

void TPerSecF::bsSkinSpeedButton1Click()
{
    if (m_model.rowCount() > 0)
        m_grid->selectRow(0);
}

void TPerSecF::bsSkinSpeedButton2Click()
{
    // Rows count from 0: with 25 persons the last one is row 24.
    if (m_model.rowCount() > 0)
        m_grid->selectRow(m_model.rowCount() - 1);
}

void TPerSecF::DBGrid1DblClick()
{
    // With no current row the number stays empty and the dialog is still accepted; applyPickedCard
    // then leaves the field alone.
    m_selectedCardNo.clear();
    if (const Person* person = m_model.rowAt(m_grid->currentIndex().row()))
        m_selectedCardNo = person->cardNo.left(20);
    accept();
}

void TPerSecF::bsSkinButton2Click()
{
    // Cleared so that SelectedCardNo is empty after a cancel, whatever was chosen before.
    m_selectedCardNo.clear();
    reject();
}

void applyPickedCard(QLineEdit* field, const QString& selectedCardNo)
{
    if (field && !selectedCardNo.isEmpty())
        field->setText(selectedCardNo);
}

void pickCardNumber(AppContext& context, QWidget* parent, QLineEdit* field)
{
    // Lives on the stack: exec blocks until the dialog ends, and the chosen number is read before
    // the picker is destroyed.
    TPerSecF picker(context, parent);
    // Closing by the window button rejects: nothing chosen.
    if (picker.exec() == QDialog::Accepted)
        applyPickedCard(field, picker.SelectedCardNo());
}

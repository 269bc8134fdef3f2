/*
 * Lets the user type one amount per person and posts the filled-in ones as extras of a single
 * kind. The constructor builds the window, loads the kinds into m_kinds and fills the grid; a
 * click on one of the radios fills it again from the database. The grid itself is the only store
 * of the typed amounts, so refilling or clearing it discards them. "Ekle" copies the rows into a
 * BulkExtras::Request, checks the amounts, and posts them while the gauge counts lines.
 */
#include "payroll/items/bulk_extras_window.h"

#include <QButtonGroup>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/platform/turkish_format.h"
#include "core/ui/amount_field.h"
#include "core/ui/date_field.h"
#include "core/ui/name_lookup.h"
#include "core/ui/window_parts.h"
#include "payroll/items/bulk_extras.h"

namespace {

const QString kCaption = QStringLiteral("Ek Kesinti  ve Kazanç Girişleri");

// The "Miktar" editor: the shared amount field, taking the whole typed text. The grid keeps
// what was typed; "Ekle" refuses an amount it cannot read, so leaving a cell shows nothing.
class AmountEditor : public AmountField {
public:
    using AmountField::AmountField;

protected:
    // Calls QLineEdit's handler directly, passing over whatever AmountField does when focus
    // leaves. The typed text still reaches the cell, because the delegate commits it from its own
    // event filter.
    void focusOutEvent(QFocusEvent* event) override { QLineEdit::focusOutEvent(event); }
};

// Only the creation of the editor is special; moving the text between cell and editor stays with
// QStyledItemDelegate.
class AmountColumn : public QStyledItemDelegate {
public:
    AmountColumn(MessageService& messages, QObject* parent)
        : QStyledItemDelegate(parent), m_messages(messages)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return new AmountEditor(m_messages, parent);
    }

private:
    // Held by reference, so the message service must outlive the grid that owns this delegate.
    MessageService& m_messages;
};

} // namespace

TAvansGirisF::TAvansGirisF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(kCaption);
    PerList = new QTableWidget(1, 6, this);
    // The labels must stand in the order of the Column enum, through which the other methods
    // address the cells.
    PerList->setHorizontalHeaderLabels({QStringLiteral("Kart No"), QStringLiteral("Adı"),
                                        QStringLiteral("Soyadı"), QStringLiteral("İşe Giriş Tarihi"),
                                        QStringLiteral("Maaşı"), QStringLiteral("Miktar")});
    // The view does not take ownership of a column delegate; the parent given here is what deletes
    // it with the grid.
    PerList->setItemDelegateForColumn(Amount, new AmountColumn(context.messages, PerList));
    // Any trigger opens an editor, but FillPersonGrid takes the editable flag from the person
    // cells, which leaves "Miktar" as the column to type in.
    PerList->setEditTriggers(QAbstractItemView::AllEditTriggers);
    PerList->verticalHeader()->hide();
    PerList->horizontalHeader()->setStretchLastSection(true);
    auto* employment = new QGroupBox(QStringLiteral("Çalışma Durumu"), this);
    employment->setLayout(new QVBoxLayout);
    auto* employmentButtons = new QButtonGroup(employment);
    RadioButton1 = radioIn(employment, employmentButtons, QStringLiteral("Tümü"));
    RadioButton2 = radioIn(employment, employmentButtons, QStringLiteral("Aktif Çalışanlar"));
    RadioButton3 = radioIn(employment, employmentButtons, QStringLiteral("İşten Ayrılanlar"));
    RadioButton2->setChecked(true);
    auto* order = new QGroupBox(QStringLiteral("Sıralama Şekli"), this);
    order->setLayout(new QVBoxLayout);
    auto* orderButtons = new QButtonGroup(order);
    RadioButton4 = radioIn(order, orderButtons, QStringLiteral("Kart No"));
    RadioButton5 = radioIn(order, orderButtons, QStringLiteral("Adı"));
    RadioButton6 = radioIn(order, orderButtons, QStringLiteral("Soyadı"));
    RadioButton5->setChecked(true);
    DateTimePicker3 = new DateField(context.messages, this);
    DateTimePicker5 = new DateField(context.messages, this);
    DBLookupComboBox2 = new NameLookup(this);
    edAciklama1 = new QLineEdit(this);
    edAciklama1->setMaxLength(30);
    Gauge2 = new QProgressBar(this);
    keepPlaceWhenHidden(Gauge2);
    Gauge2->hide();
    dxButton7 = makeButton(QStringLiteral("Ekle"), this);
    dxButton9 = makeButton(QStringLiteral("Temizle"), this);

    auto* fields = new QGridLayout;
    const QList<std::pair<QString, QWidget*>> rows{{QStringLiteral("İşlem Tarihi"), DateTimePicker3},
                                                   {QStringLiteral("Veriliş Tarihi"), DateTimePicker5},
                                                   {QStringLiteral("Türü"), DBLookupComboBox2},
                                                   {QStringLiteral("Açıklama"), edAciklama1}};
    for (int i = 0; i < rows.size(); ++i) {
        fields->addWidget(new QLabel(rows[i].first, this), i, 0);
        fields->addWidget(rows[i].second, i, 1);
    }
    auto* side = new QVBoxLayout;
    side->addWidget(employment);
    side->addWidget(order);
    side->addLayout(fields);
    side->addWidget(dxButton7);
    side->addWidget(dxButton9);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(PerList, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(Gauge2);
    resize(900, 560);

    // One handler can serve the six radios because FillPersonGrid reads their state itself.
    // clicked is not emitted by setChecked, so the defaults set above cause no early fill; a click
    // on a radio that is already checked does emit it and refills the grid.
    for (QRadioButton* radio :
         {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6})
        connect(radio, &QRadioButton::clicked, this, &TAvansGirisF::RadioButton1Click);
    connect(dxButton7, &QPushButton::clicked, this, &TAvansGirisF::dxButton7Click);
    connect(dxButton9, &QPushButton::clicked, this, &TAvansGirisF::dxButton9Click);

    // FormCreate
    DateTimePicker3->setDate(QDate::currentDate());
    DateTimePicker5->setDate(QDate::currentDate());
    // If the read fails, m_kinds stays empty, the lookup offers no names, and "Ekle" later stops
    // at its check for a kind.
    runReported(
        m_context.messages, [&] { m_kinds = ExtraKinds::list(m_context.dmod); }, kCaption);
    QStringList names;
    for (const ExtraKind& kind : m_kinds)
        names << kind.name;
    DBLookupComboBox2->setNames(names);
    FillPersonGrid(true);
}

// Rebuilds the rows from the database according to the radios, dropping amounts typed so far.
// `opening` is true only for the constructor's call.
void TAvansGirisF::FillPersonGrid(bool opening)
{
    using BulkExtras::Employment;
    using BulkExtras::Order;
    const Employment employment = RadioButton1->isChecked()   ? Employment::All
                                  : RadioButton3->isChecked() ? Employment::Left
                                                              : Employment::Employed;
    // `opening` overrides the radios: "Adı" is already checked at that point, but the first fill
    // uses OpeningOrder, which sorts without the card number.
    const Order order = opening                     ? Order::OpeningOrder
                        : RadioButton4->isChecked() ? Order::CardNo
                        : RadioButton6->isChecked() ? Order::Surname
                                                    : Order::Name;
    QList<BulkExtras::Person> persons;
    // After a failed read `persons` is still empty, so the grid falls back to the single blank row
    // below.
    runReported(
        m_context.messages, [&] { persons = BulkExtras::persons(m_context.dmod, employment, order); },
        kCaption);
    PerList->clearContents();
    // At least one row remains. With no persons, row 0 is filled from an empty Person; its card
    // number is blank, so an amount typed there is not posted.
    PerList->setRowCount(std::max(1, int(persons.size())));
    for (int r = 0; r < PerList->rowCount(); ++r) {
        const BulkExtras::Person p = r < persons.size() ? persons[r] : BulkExtras::Person{};
        const QStringList texts{p.cardNo, p.name, p.surname, TurkishFormat::shortDate(p.hired),
                                BulkExtras::salaryText(p.salary)};
        for (int c = 0; c < texts.size(); ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // Keeps the person's data read-only; the card number in particular is later read back
            // from its cell to form the request.
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == Salary)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            PerList->setItem(r, c, item);
        }
    }
    // The persons' columns show their texts whole; "Miktar" takes the rest.
    PerList->resizeColumnsToContents();
    // clearContents has deleted the old amount items, so this call has to create new ones for the
    // rows now present.
    ClearAmounts();
}

// Puts a new item in each amount cell instead of blanking the old one, since after a refill there
// is no old one. The item also carries the right alignment, and its default flags keep the cell
// editable. setItem deletes an item it replaces.
void TAvansGirisF::ClearAmounts()
{
    for (int r = 0; r < PerList->rowCount(); ++r) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        PerList->setItem(r, Amount, item);
    }
}

void TAvansGirisF::RadioButton1Click()
{
    FillPersonGrid(false);
}

void TAvansGirisF::dxButton9Click()
{
    ClearAmounts();
}

void TAvansGirisF::dxButton7Click()
{
    if (!m_context.session.CheckUserRight(QStringLiteral("EKKK")))
        return;
    if (!typedFieldsHoldValues({DateTimePicker3, DateTimePicker5}))
        return;
    const QString kindName = DBLookupComboBox2->name();
    // Finds the id behind the chosen name. The empty name is excluded explicitly, so it cannot
    // match a kind stored without a name; if two kinds share a name, the first in the list is
    // taken.
    const auto kind = std::find_if(m_kinds.cbegin(), m_kinds.cend(), [&](const ExtraKind& k) {
        return !kindName.isEmpty() && k.name == kindName;
    });
    if (kind == m_kinds.cend()) {
        m_context.messages.error(QStringLiteral("Eksik Alan Bilgisi"),
                                 QStringLiteral("Türü alnını boş bırakamazsınız. Lütfen tür seçiniz..!"));
        DBLookupComboBox2->setFocus();
        return;
    }
    BulkExtras::Request request{
        kind->id, DateTimePicker3->date(), DateTimePicker5->date(), edAciklama1->text(), {}};
    // Rows without an amount are appended as well, which keeps the index of a line equal to its
    // grid row. The jump to the faulty cell below depends on that.
    for (int r = 0; r < PerList->rowCount(); ++r) {
        const QTableWidgetItem* card = PerList->item(r, CardNo);
        const QTableWidgetItem* amount = PerList->item(r, Amount);
        request.lines.append({card ? card->text() : QString(), amount ? amount->text() : QString()});
    }
    // PostExtraGrid makes the same check, but would only throw. Checking here first gives the row,
    // so the cell can be made current for correction.
    if (const std::optional<int> line = BulkExtras::firstUnreadableLine(request.lines)) {
        m_context.messages.error(kErrorCaption,
                                 BulkExtras::unreadableAmountText(request.lines[*line].amount));
        PerList->setCurrentCell(*line, Amount);
        PerList->setFocus();
        return;
    }
    // PostExtraGrid steps once per line, blank or not: with 40 rows and 3 amounts the gauge still
    // runs to 40.
    Gauge2->setRange(0, PerList->rowCount());
    Gauge2->setValue(0);
    Gauge2->show();
    const bool done = runReported(
        m_context.messages,
        [&] {
            BulkExtras::PostExtraGrid(m_context.dmod, request,
                                      [this] { Gauge2->setValue(Gauge2->value() + 1); });
        },
        kCaption);
    // Hidden before the outcome is looked at, so it goes away after a failure too.
    Gauge2->hide();
    // After a failure the typed amounts stay in the grid and can be sent again.
    if (!done)
        return;
    m_context.messages.information(QStringLiteral("İşlem Sonucu"), BulkExtras::doneText(kind->name));
    // Clearing after success keeps a second click on "Ekle" from posting the same amounts twice.
    ClearAmounts();
}

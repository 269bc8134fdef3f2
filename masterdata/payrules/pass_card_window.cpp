/*
 * Shows the special cards in a grid beside a set of fields and lets the user add, change and
 * delete them. Each show of the window loads the payroll field names, then the cards, then fills
 * the fields from the current row; the grid's row signal repeats only the last step. The writing
 * handlers check the right, build a card with typedCard or take the number of the current row, run
 * the database call inside runReported, and reload the list. m_controller holds whether the window
 * is browsing or in a new entry.
 */
#include "masterdata/payrules/pass_card_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/text/time_text.h"
#include "core/ui/row_grid.h"
#include "core/ui/window_parts.h"
#include "masterdata/kit/code_names.h"
#include "masterdata/kit/definition_kit.h"
#include "masterdata/payrules/pass_cards.h"

namespace {

// The right that the saving, changing and deleting handlers ask for; looking at the cards asks for
// none here.
const QString kRight = QStringLiteral("GIRCIK");
const QString kClash = QStringLiteral("Alan Çakışması");

// Stored minutes as a duration; -1 (no value) leaves the field empty.
void showMinutes(ClockField* field, int minutes)
{
    // Zero is a value and is shown as a duration; only a negative number empties the field.
    if (minutes < 0)
        field->clear();
    else
        field->setText(MinutesToDurationText(minutes));
}

// Puts two radio buttons into a titled box with a button group of their own, so that a choice in
// one box does not undo the choice in the other. The buttons may come without a parent: the box
// becomes their parent here and deletes them with itself. The first one starts checked, so the
// pair has a choice from the beginning.
QGroupBox* optionBox(const QString& title, QRadioButton* first, QRadioButton* second, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (QRadioButton* radio : {first, second}) {
        radio->setParent(box);
        group->addButton(radio);
        layout->addWidget(radio);
    }
    layout->addStretch(1);
    first->setChecked(true);
    return box;
}

} // namespace

TMKartF::TMKartF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Özel Kart Tanımları"));

    DBGrid1 = new RowGrid<SpecialCard>(this);
    DBGrid1->setColumns({{QStringLiteral("Kart No"), [](const SpecialCard& c) { return c.number; }},
                         {QStringLiteral("Kart Türü"), [](const SpecialCard& c) { return c.kind; }}});
    DBGrid1->setColumnWidth(0, 110);

    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(kSpecialCardNumberLength);
    // The pattern also accepts an empty text, so a missing number is not stopped here but by the
    // check on saving, which answers EmptyNumber.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));
    MaskEdit1 = new ClockField(context.messages, this);
    lBordro = new NameLookup(this);
    ComboBox2 = new QComboBox(this);
    // The items are suggestions: the box is editable and takes another reason too, up to the
    // length set on its line edit.
    ComboBox2->setEditable(true);
    ComboBox2->addItems({QStringLiteral("Görevli"), QStringLiteral("Hasta"), QStringLiteral("Yıllık İzin"),
                         QStringLiteral("Raporlu"), QStringLiteral("Özel"), QStringLiteral("SSK Vizite")});
    ComboBox2->lineEdit()->setMaxLength(kSpecialCardReasonLength);
    // Adding items to an empty box makes the first one current; -1 takes that back, so the window
    // does not open with a reason already chosen.
    ComboBox2->setCurrentIndex(-1);
    MaskEdit2 = new ClockField(context.messages, this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kart No"), Edit1);
    fields->addRow(QStringLiteral("Geçiş Toleransı"), MaskEdit1);
    fields->addRow(QStringLiteral("Bordro Alanı"), lBordro);
    fields->addRow(QStringLiteral("Mazaret"), ComboBox2);
    fields->addRow(QStringLiteral("İzin Süresi"), MaskEdit2);

    // Created without a parent, as optionBox places them in their boxes below.
    RadioButton1 = new QRadioButton(QStringLiteral("Ücretli"));
    RadioButton2 = new QRadioButton(QStringLiteral("Ücretsiz"));
    RadioButton3 = new QRadioButton(QStringLiteral("Tam Gün"));
    RadioButton4 = new QRadioButton(QStringLiteral("Saatlik"));
    chOCikis = new QCheckBox(QStringLiteral("Otomatik Çıkış Tamamla"), this);

    bKaydet = makeButton(QStringLiteral("Kaydet"), this);
    bEkle = makeButton(QStringLiteral("Yeni"), this);
    bDegistir = makeButton(QStringLiteral("Değiştir"), this);
    bSil = makeButton(QStringLiteral("Sil"), this);
    bTumunuSil = makeButton(QStringLiteral("Tümünü Sil"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {bKaydet, bEkle, bDegistir, bSil, bTumunuSil})
        buttons->addWidget(b);

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(optionBox(QStringLiteral("İzin Türü"), RadioButton1, RadioButton2, this));
    right->addWidget(optionBox(QStringLiteral("Süre"), RadioButton3, RadioButton4, this));
    right->addWidget(chOCikis);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(DBGrid1, 1);
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(640, 380);

    // The controller takes the grid and the buttons, so it comes after them. It enters browsing
    // before the signals are connected, and the handlers can count on it from their first call.
    m_controller =
        new DefinitionController(context, DBGrid1, {bKaydet, bEkle, {bDegistir, bSil, bTumunuSil}}, this);
    m_controller->enterBrowsing();

    connect(DBGrid1, &DefinitionGrid::currentRowChanged, this, &TMKartF::DBGrid1CellClick);
    connect(bEkle, &QPushButton::clicked, this, &TMKartF::bEkleClick);
    connect(bKaydet, &QPushButton::clicked, this, &TMKartF::bKaydetClick);
    connect(bDegistir, &QPushButton::clicked, this, &TMKartF::bDegistirClick);
    connect(bSil, &QPushButton::clicked, this, &TMKartF::bSilClick);
    connect(bTumunuSil, &QPushButton::clicked, this, &TMKartF::bTumunuSilClick);
    installEnterMovesFocus(this);
}

void TMKartF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Loading then would throw away what the user has typed.
    if (!event->spontaneous())
        FormShow();
}

void TMKartF::FormShow()
{
    // The names go first, so that lBordro has its list when ShowSpecialCard sets the payroll field
    // of the current card.
    LoadPayrollFieldList();
    LoadSpecialCards();
    ShowSpecialCard();
}

void TMKartF::LoadPayrollFieldList()
{
    QStringList names;
    runReported(m_context.messages,
                [&] { names = codeTableNames(m_context.dmod, CodeTable{QStringLiteral("BORDRO")}); });
    lBordro->setNames(names);
}

void TMKartF::LoadSpecialCards()
{
    QList<SpecialCard> cards;
    // When the read fails, cards stays empty and the grid is emptied with it, instead of keeping
    // rows that may be out of date.
    runReported(m_context.messages, [&] { cards = specialCards(m_context.dmod); });
    DBGrid1->setRows(cards);
    // This also ends a new entry, which is how a successful save returns to browsing.
    m_controller->enterBrowsing();
}

void TMKartF::ShowSpecialCard()
{
    const SpecialCard* card = DBGrid1->currentRow();
    // Without a current row the texts and the check box are emptied, but the two radio pairs keep
    // their last choice.
    if (!card) {
        // The casts give the list a single element type; with mixed pointer types the loop would
        // not compile.
        for (QLineEdit* field :
             {Edit1, static_cast<QLineEdit*>(MaskEdit1), static_cast<QLineEdit*>(MaskEdit2)})
            field->clear();
        ComboBox2->setCurrentText(QString());
        lBordro->clearChoice();
        chOCikis->setChecked(false);
        return;
    }
    Edit1->setText(card->number);
    showMinutes(MaskEdit1, card->tolerance);
    showMinutes(MaskEdit2, card->leaveMinutes);
    ComboBox2->setCurrentText(card->reason);
    (card->paid ? RadioButton1 : RadioButton2)->setChecked(true);
    (card->wholeDay ? RadioButton3 : RadioButton4)->setChecked(true);
    lBordro->setName(card->payrollField);
    chOCikis->setChecked(card->autoExit);
}

void TMKartF::DBGrid1CellClick()
{
    ShowSpecialCard();
}

void TMKartF::bEkleClick()
{
    // The same button cancels: pressed during a new entry, it goes back to browsing and puts the
    // current row's values back into the fields.
    if (m_controller->isNewEntry()) {
        m_controller->enterBrowsing();
        ShowSpecialCard();
        return;
    }
    m_controller->enterNewEntry();
    Edit1->setFocus();
}

void TMKartF::bKaydetClick()
{
    if (!m_controller->checkRight(kRight) || !typedFieldsHoldValues(this))
        return;
    const SpecialCard card = typedCard();
    // The starting value is Ok, the first enumerator, so the answer of runReported must be tested
    // before saved: after a failed action saved alone would report a written card. Either failure
    // returns before the reload, which leaves the typed values in place for another try.
    SpecialCardCheck check{};
    if (!runReported(m_context.messages, [&] { check = insertSpecialCard(m_context.dmod, card); }) ||
        !saved(check))
        return;
    LoadSpecialCards();
    ShowSpecialCard();
}

void TMKartF::bDegistirClick()
{
    // The order matters: hasCurrentRow has to hold before currentRow is dereferenced below.
    if (!m_controller->checkRight(kRight) || !m_controller->hasCurrentRow() || !typedFieldsHoldValues(this))
        return;
    // The row is found by the number in the grid, because Edit1 may already hold the new one: with
    // row 12 current and 15 typed, card 12 is looked up and becomes 15.
    const QString current = DBGrid1->currentRow()->number;
    const SpecialCard card = typedCard();
    SpecialCardCheck check{};
    if (!runReported(m_context.messages, [&] { check = updateSpecialCard(m_context.dmod, current, card); }) ||
        !saved(check))
        return;
    LoadSpecialCards();
    ShowSpecialCard();
}

void TMKartF::bSilClick()
{
    if (!m_controller->checkRight(kRight) || !m_controller->hasCurrentRow())
        return;
    if (!m_controller->confirm(
            QStringLiteral("Seçili olan mazeret kartını silmek istedğinizden emin misiniz ?")))
        return;
    // The grid's row decides what is deleted, not the number in Edit1. The number is copied out,
    // so it does not depend on the row once the list is reloaded.
    const QString card = DBGrid1->currentRow()->number;
    runReported(m_context.messages, [&] { deleteSpecialCard(m_context.dmod, card); });
    // Reloads after a failed delete as well, so the grid shows what the table really holds.
    LoadSpecialCards();
    ShowSpecialCard();
}

void TMKartF::bTumunuSilClick()
{
    // No current row is needed, as the deletion does not depend on one.
    if (!m_controller->checkRight(kRight))
        return;
    if (!m_controller->confirm(QStringLiteral("Tüm mazeret kartlarını silmek istedğinizden emin misiniz ?")))
        return;
    runReported(m_context.messages, [&] { deleteAllSpecialCards(m_context.dmod); });
    LoadSpecialCards();
    ShowSpecialCard();
}

// Collects the fields without checking them; the callers run typedFieldsHoldValues first. kind
// stays empty, since the write sets that column from a constant. One button of each radio pair is
// enough to read, because the pairs are exclusive.
SpecialCard TMKartF::typedCard() const
{
    SpecialCard card;
    card.number = Edit1->text();
    card.tolerance = MaskEdit1->minutes();
    card.leaveMinutes = MaskEdit2->minutes();
    card.payrollField = lBordro->name();
    card.paid = RadioButton1->isChecked();
    card.reason = ComboBox2->currentText();
    card.wholeDay = RadioButton3->isChecked();
    card.autoExit = chOCikis->isChecked();
    return card;
}

// Shows the refusal of a failed check; true when the card was written.
bool TMKartF::saved(SpecialCardCheck check)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators points here
    // when one is added. Until it has a case, a new value would answer false without a message.
    switch (check) {
    case SpecialCardCheck::Ok:
        return true;
    case SpecialCardCheck::EmptyNumber:
        m_controller->refuse(
            QStringLiteral("Eksik Alan Bilgisi"),
            QStringLiteral("Kart numarası alanını boş bırakamazsınız. Lütfen kart numarasını giriniz."),
            Edit1);
        break;
    case SpecialCardCheck::InvalidNumber:
        m_controller->refuse(QStringLiteral("Geçersiz Bilgi"),
                             QStringLiteral("Girmiş olduğunuz kart numarası geçersiz. Kart numarası en fazla "
                                            "2147483647 olabilir. Lütfen kart numarasını değiştirin."),
                             Edit1);
        break;
    case SpecialCardCheck::PersonCard:
        m_controller->refuse(
            kClash,
            QStringLiteral("Girmiş olduğunuz kart numarası personel kartı olarak kayıtlı. Lütfen kart "
                           "numarasını değiştirin."),
            Edit1);
        break;
    case SpecialCardCheck::SpecialCard:
        m_controller->refuse(kClash,
                             QStringLiteral("Girmiş olduğunuz kart numarası daha önce mazeret kartı olarak "
                                            "tanımlanmış. Lütfen kart numarasını değiştirin."),
                             Edit1);
        break;
    case SpecialCardCheck::NoPayrollField:
        m_controller->refuse(
            QStringLiteral("Eksik Alan Bilgisi"),
            QStringLiteral("İzinin ekleneceği bordro alanını boş bırakamazsınız. Lütfen izinin "
                           "ekleneceği bir bordro alanı seçin"),
            lBordro);
        break;
    }
    return false;
}

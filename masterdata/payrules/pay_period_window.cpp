/*
 * Lists the pay periods in a grid, optionally narrowed by two filter dates, and edits the period
 * of the current row. Almost everything ends in loadList, which reads the periods, returns to
 * browsing and lets showCurrentPeriod fill the fields and set the buttons. The saving handlers
 * check the right and the typed fields, gather them with typedPeriod, and pass the resulting check
 * to saved, which shows a refusal. Lookup lists are refilled before the period list, because
 * showing a period sets names in them.
 */
#include "masterdata/payrules/pay_period_window.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/ui/row_grid.h"
#include "core/ui/window_parts.h"
#include "masterdata/kit/code_names.h"
#include "masterdata/kit/definition_kit.h"

namespace {

// The right asked for by the handlers that save, change or delete; listing and filtering ask for
// none here.
const QString kRight = QStringLiteral("BORDRO");
const QString kMissing = QStringLiteral("Eksik Bilgi");

// The minutes and days of a shortage or a surplus with its payroll field.
QGroupBox* adjustmentBox(const QString& title, DurationField* minutes, NumberField* days,
                         const QString& fieldLabel, NameLookup* field, QWidget* parent)
{
    // The fields arrive with another parent; placing them in the form makes them children of the
    // box, so they move, hide and are deleted with it.
    auto* box = new QGroupBox(title, parent);
    auto* form = new QFormLayout(box);
    auto* amounts = new QHBoxLayout;
    amounts->addWidget(minutes);
    amounts->addSpacing(12);
    amounts->addWidget(new QLabel(QStringLiteral("Gün"), box));
    amounts->addWidget(days);
    amounts->addStretch(1);
    form->addRow(QStringLiteral("Saat"), amounts);
    form->addRow(fieldLabel, field);
    return box;
}

} // namespace

Tdonemf::Tdonemf(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Dönem Tanımlamaları"));

    DBGrid1 = new RowGrid<PayPeriod>(this);
    DBGrid1->setColumns({{QStringLiteral("Dönem Adı"), [](const PayPeriod& p) { return p.name; }}});

    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(30);
    DateTimePicker1 = new DateField(context.messages, this);
    DateTimePicker2 = new DateField(context.messages, this);
    // Holds a placeholder until showCurrentPeriod writes the day count of a stored period into it.
    StaticText1 = new QLabel(QStringLiteral("00"), this);
    StaticText1->setFrameShape(QFrame::Panel);
    StaticText1->setFrameShadow(QFrame::Sunken);
    StaticText1->setMinimumWidth(40);
    StaticText1->setAlignment(Qt::AlignCenter);
    ComboBox6 = new NameLookup(this);
    auto* dates = new QHBoxLayout;
    dates->addWidget(DateTimePicker1);
    dates->addWidget(new QLabel(QStringLiteral("Bitiş Tarihi"), this));
    dates->addWidget(DateTimePicker2);
    dates->addWidget(StaticText1);
    dates->addWidget(new QLabel(QStringLiteral("Gün"), this));
    dates->addStretch(1);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Dönem Adı"), Edit1);
    fields->addRow(QStringLiteral("Başlangıç Tarihi"), dates);
    fields->addRow(QStringLiteral("Grubu"), ComboBox6);

    MaskEdit2 = new DurationField(context.messages, 2, this);
    MaskEdit3 = new NumberField(3, this);
    Combobox1 = new NameLookup(this);
    MaskEdit4 = new DurationField(context.messages, 2, this);
    MaskEdit5 = new NumberField(3, this);
    Combobox2 = new NameLookup(this);
    auto* adjustments = new QHBoxLayout;
    adjustments->addWidget(adjustmentBox(QStringLiteral("Dönemlik Çalışma Eksiği"), MaskEdit2, MaskEdit3,
                                         QStringLiteral("Ekleneceği Alan"), Combobox1, this));
    adjustments->addWidget(adjustmentBox(QStringLiteral("Dönemlik Çalışma Fazlası"), MaskEdit4, MaskEdit5,
                                         QStringLiteral("Çıkarılacağı Alan"), Combobox2, this));

    auto* filter = new QGroupBox(QStringLiteral("Dönem Filitrele"), this);
    DateTimePicker3 = new DateField(context.messages, filter);
    DateTimePicker4 = new DateField(context.messages, filter);
    SpeedButton1 = makeButton(QStringLiteral("Listele"), filter);
    SpeedButton2 = makeButton(QStringLiteral("Tümü"), filter);
    auto* filterLayout = new QGridLayout(filter);
    filterLayout->addWidget(DateTimePicker3, 0, 0);
    filterLayout->addWidget(DateTimePicker4, 0, 1);
    filterLayout->addWidget(SpeedButton1, 1, 0);
    filterLayout->addWidget(SpeedButton2, 1, 1);

    dxButton1 = makeButton(QStringLiteral("Kaydet"), this);
    dxButton6 = makeButton(QStringLiteral("Yeni"), this);
    dxButton2 = makeButton(QStringLiteral("Değiştir"), this);
    dxButton3 = makeButton(QStringLiteral("Sil"), this);
    dxButton4 = makeButton(QStringLiteral("Tümünü Sil"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {dxButton1, dxButton6, dxButton2, dxButton3, dxButton4})
        buttons->addWidget(b);

    auto* left = new QVBoxLayout;
    left->addWidget(DBGrid1, 1);
    left->addWidget(filter);
    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addLayout(adjustments);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 2);
    top->addLayout(right, 5);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(900, 360);

    // Needs the grid and the five buttons, so it is created after them, and before the connections
    // whose handlers use it.
    m_controller = new DefinitionController(context, DBGrid1,
                                            {dxButton1, dxButton6, {dxButton2, dxButton3, dxButton4}}, this);
    m_controller->enterBrowsing();

    connect(DBGrid1, &DefinitionGrid::currentRowChanged, this, &Tdonemf::DBGrid1CellClick);
    connect(dxButton6, &QPushButton::clicked, this, &Tdonemf::dxButton6Click);
    connect(dxButton1, &QPushButton::clicked, this, &Tdonemf::dxButton1Click);
    connect(dxButton2, &QPushButton::clicked, this, &Tdonemf::dxButton2Click);
    connect(dxButton3, &QPushButton::clicked, this, &Tdonemf::dxButton3Click);
    connect(dxButton4, &QPushButton::clicked, this, &Tdonemf::dxButton4Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tdonemf::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &Tdonemf::SpeedButton2Click);
    installEnterMovesFocus(this);
    // Called last, as it writes into the filter's date fields. It runs once per window, so the
    // filter dates a user has set are still there when the same window is shown again.
    FormCreate();
}

void Tdonemf::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show made by the program loads the data. Restoring a minimised window is spontaneous
    // and must not replace fields that are being edited.
    if (!event->spontaneous())
        FormShow();
}

void Tdonemf::FormCreate()
{
    DateTimePicker3->setDate(QDate::currentDate());
    DateTimePicker4->setDate(QDate::currentDate());
}

void Tdonemf::FormShow()
{
    reloadLookups();
    loadList();
}

void Tdonemf::DBGrid1CellClick()
{
    showCurrentPeriod();
}

void Tdonemf::DBGrid1KeyUp()
{
    showCurrentPeriod();
}

void Tdonemf::dxButton6Click()
{
    // During a new entry the button cancels it: loadList without a filter goes back to browsing
    // and shows the current period again.
    if (m_controller->isNewEntry()) {
        loadList();
        return;
    }
    m_controller->enterNewEntry();
    // Only the name is emptied by this handler, since it is the value that a new period cannot
    // share with an existing one.
    Edit1->clear();
    Edit1->setFocus();
}

void Tdonemf::dxButton1Click()
{
    if (!m_controller->checkRight(kRight) || !periodFieldsHoldValues())
        return;
    const PayPeriod period = typedPeriod();
    PayPeriodCheck check{};
    // check means something only if the action went through, so a failed action returns before
    // saved looks at it. The typed values stay, and the user can try again.
    if (!runReported(m_context.messages, [&] { check = insertPayPeriod(m_context.dmod, period); }))
        return;
    if (!saved(check, kMissing))
        return;
    reloadLookups();
    loadList();
}

void Tdonemf::dxButton2Click()
{
    // hasCurrentRow stands before the uses of currentRow below, which would otherwise dereference
    // null on an empty grid.
    if (!m_controller->checkRight(kRight) || !m_controller->hasCurrentRow() || !periodFieldsHoldValues())
        return;
    // Code and old name come from the grid's row, because Edit1 may already hold a new name. They
    // are copied, so nothing points into the rows when loadList replaces them.
    const qint64 code = DBGrid1->currentRow()->code;
    const QString currentName = DBGrid1->currentRow()->name;
    const PayPeriod period = typedPeriod();
    PayPeriodCheck check{};
    if (!runReported(m_context.messages,
                     [&] { check = updatePayPeriod(m_context.dmod, code, currentName, period); }))
        return;
    if (!saved(check, QStringLiteral("Eksik Alan Adı")))
        return;
    reloadLookups();
    loadList();
    // The focus returns to the list, so the user can go on to another period with the keyboard.
    DBGrid1->setFocus();
}

void Tdonemf::dxButton3Click()
{
    if (!m_controller->checkRight(kRight) || !m_controller->hasCurrentRow())
        return;
    if (!m_controller->confirm(
            Edit1->text() +
            QStringLiteral(" adlı döneme ait tüm bilgileri silmek istediğinizden eminmisiniz ?")))
        return;
    // Taken after the question and before the reload, while the row is still the one the user
    // confirmed.
    const qint64 code = DBGrid1->currentRow()->code;
    runReported(m_context.messages, [&] { deletePayPeriod(m_context.dmod, code); });
    // The lists are read again even when the delete failed, so the window shows the stored state
    // in both cases.
    reloadLookups();
    loadList();
}

void Tdonemf::dxButton4Click()
{
    // An empty list ends here without a question.
    if (!m_controller->checkRight(kRight) || DBGrid1->rowCount() == 0)
        return;
    if (!m_controller->confirm(QStringLiteral("Tüm dönem bilgilerini silmek istedğinizden emin misiniz ?")))
        return;
    // The filter is not passed on, so the periods listed at the moment do not limit what is
    // deleted.
    runReported(m_context.messages, [&] { deleteAllPayPeriods(m_context.dmod); });
    reloadLookups();
    loadList();
}

void Tdonemf::SpeedButton1Click()
{
    // Checks the two filter dates only; a half-typed period on the right does not prevent listing.
    if (!typedFieldsHoldValues({DateTimePicker3, DateTimePicker4}))
        return;
    loadList(PeriodFilter{DateTimePicker3->date(), DateTimePicker4->date()});
}

void Tdonemf::SpeedButton2Click()
{
    // Loads without a filter, so unlike the filtered listing this also ends a new entry.
    reloadLookups();
    loadList();
}

// Gathers the fields as they are, without checks; the callers run periodFieldsHoldValues first.
// The code is left unset: an insert has none to give, and an update passes it separately.
PayPeriod Tdonemf::typedPeriod() const
{
    PayPeriod p;
    p.name = Edit1->text();
    p.start = DateTimePicker1->date();
    p.end = DateTimePicker2->date();
    p.shortageMinutes = MaskEdit2->minutes();
    p.shortageDays = MaskEdit3->value();
    p.shortageField = Combobox1->name();
    p.surplusMinutes = MaskEdit4->minutes();
    p.surplusDays = MaskEdit5->value();
    p.surplusField = Combobox2->name();
    p.group = ComboBox6->name();
    return p;
}

// The typed fields of the period (not those of the filter).
bool Tdonemf::periodFieldsHoldValues()
{
    // The name and the lookups are not in this list: an empty name, a missing group or a missing
    // payroll field is answered by the check of the insert or update and explained in saved.
    return typedFieldsHoldValues({DateTimePicker1, DateTimePicker2, MaskEdit2, MaskEdit4});
}

void Tdonemf::reloadLookups()
{
    QStringList fields;
    QStringList groups;
    // Both reads share one call, so a failure is reported once. If the first read fails, the
    // second does not run and both lists stay empty.
    runReported(m_context.messages, [&] {
        fields = codeTableNames(m_context.dmod, CodeTable{QStringLiteral("BORDRO")});
        groups = codeTableNames(m_context.dmod, CodeTable{QStringLiteral("GRUP")});
    });
    // Shortage and surplus choose from the same payroll fields. Each caller goes on to loadList,
    // which sets the chosen names again after the lists are replaced.
    for (NameLookup* lookup : {Combobox1, Combobox2})
        lookup->setNames(fields);
    ComboBox6->setNames(groups);
}

// The list, and the fields and buttons on its first period; a new entry keeps its fields.
void Tdonemf::loadList(const std::optional<PeriodFilter>& filter)
{
    QList<PayPeriod> periods;
    // A failed read leaves periods empty, and the grid is then emptied too.
    runReported(m_context.messages, [&] { periods = payPeriods(m_context.dmod, filter); });
    DBGrid1->setRows(periods);
    // Only a filtered load spares a new entry, so the user can look up other periods while typing
    // one. Without a filter the entry ends, which is how cancelling and saving get back to
    // browsing.
    if (m_controller->isNewEntry() && filter)
        return;
    // Browsing has to come first: showCurrentPeriod leaves the buttons alone during a new entry,
    // and its own setting of them should be the last.
    m_controller->enterBrowsing();
    showCurrentPeriod();
}

void Tdonemf::showCurrentPeriod()
{
    const PayPeriod* current = DBGrid1->currentRow();
    // Without a row an empty period is shown, so the same lines below fill the fields or clear
    // them.
    const PayPeriod p = current ? *current : PayPeriod{};
    Combobox1->setName(p.shortageField);
    Combobox2->setName(p.surplusField);
    ComboBox6->setName(p.group);
    Edit1->setText(p.name);
    MaskEdit2->setMinutes(p.shortageMinutes);
    MaskEdit4->setMinutes(p.surplusMinutes);
    MaskEdit3->setValue(p.shortageDays);
    MaskEdit5->setValue(p.surplusDays);
    // The name decides whether a stored period is shown: saving refuses an empty one, and the
    // default period has none.
    const bool shown = !p.name.isEmpty();
    if (shown) {
        StaticText1->setText(QString::number(payPeriodDayCount(p.start, p.end)));
        DateTimePicker1->setDate(p.start);
        DateTimePicker2->setDate(p.end);
    } else {
        // An empty period has no dates to show, so both fields start from today.
        DateTimePicker1->setDate(QDate::currentDate());
        DateTimePicker2->setDate(QDate::currentDate());
    }
    // In a new entry the buttons follow the controller's state. While browsing, the three that act
    // on stored periods are enabled only when one is shown.
    if (!m_controller->isNewEntry()) {
        for (QPushButton* b : {dxButton2, dxButton3, dxButton4})
            b->setEnabled(shown);
    }
}

// Shows the refusal of a failed check; true when the period was written.
bool Tdonemf::saved(PayPeriodCheck check, const QString& emptyNameCaption)
{
    // Inserting and changing share these messages; only the title for an empty name differs, which
    // is why it is a parameter. A value without a case would answer false with no message, so a
    // new enumerator needs one here.
    switch (check) {
    case PayPeriodCheck::Ok:
        return true;
    case PayPeriodCheck::EmptyName:
        m_controller->refuse(
            emptyNameCaption,
            QStringLiteral("Dönem adı alanını boş bırakamazsınız. Lütfen dönem adını girin..!"), Edit1);
        break;
    case PayPeriodCheck::NameTaken:
        m_controller->refuse(
            QStringLiteral("Alan Adı Çakışması"),
            QStringLiteral("Girmiş olduğunuz dönem adıyla kayıtlı bir tanımlama var. Lütfen dönem "
                           "adını değiştirin..!"),
            Edit1);
        break;
    case PayPeriodCheck::NoGroup:
        // This refusal and the next pass no field to the controller, unlike the two about the
        // name, which pass Edit1.
        m_controller->refuse(kMissing, QStringLiteral("Grup adı bulunamadı. Kaydetme işlem iptal edildi."));
        break;
    case PayPeriodCheck::NoPayrollField:
        m_controller->refuse(
            kMissing, QStringLiteral("Bordro alanlarından birisi eksik. Kaydetme işlem iptal edildi."));
        break;
    }
    return false;
}

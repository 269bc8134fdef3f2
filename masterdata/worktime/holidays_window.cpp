/*
 * Lets the user browse, add, change and delete holiday and leave kinds, with the stored kinds in a
 * grid and the selected one in the fields beside it. A row change copies the kind into the fields
 * through showCurrentKind, and saving reads them back through typedKind. The insert or update
 * answers with a HolidayKindCheck, which saved turns into a message or an offer to define payroll
 * fields. A successful write ends in reload, which reads the payroll field names first and the
 * rows second. DefinitionController tracks whether the window is browsing or taking a new entry.
 */
#include "masterdata/worktime/holidays_window.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/ui/row_grid.h"
#include "core/ui/window_parts.h"
#include "masterdata/kit/code_names.h"
#include "masterdata/kit/definition_kit.h"
#include "masterdata/organisation/definitions_window.h"
#include "masterdata/worktime/holiday_kinds.h"

namespace {

const QString kRight = QStringLiteral("TABLO");
// Asked for only when the payroll fields are to be opened from here. The same text in
// loadPayrollFields names a code table, so the two must be changed independently.
const QString kPayrollRight = QStringLiteral("BORDRO");
const QString kMissing = QStringLiteral("Eksik Alan Bilgisi");

} // namespace

Ttatilf::Ttatilf(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Tatil Tanımlamaları"));
    // The default opener blocks in exec until the window closes, which lets offerPayrollFields
    // read the new names right after the call. Its parent parameter hides the constructor's, so
    // the window opens over the widget given at call time.
    m_openPayrollFields = [this](QWidget* parent) {
        Ttanimlamalarf fields(m_context, Ttanimlamalarf::Page::bordro, parent);
        fields.exec();
    };

    DBGrid1 = new RowGrid<HolidayKind>(this);
    DBGrid1->setColumns({{QStringLiteral("Tatil Tanımı"), [](const HolidayKind& k) { return k.name; }}});

    Edit1 = new QLineEdit(this);
    // The limit also applies to setText, so a name shown from a row is cut to 30 characters as
    // well.
    Edit1->setMaxLength(30);
    MaskEdit2 = new DurationField(context.messages, 2, this);
    MaskEdit3 = new NumberField(2, this);
    ComboBox2 = new NameLookup(this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Tatil Adı"), Edit1);
    fields->addRow(QStringLiteral("Hakedilen Süre"), MaskEdit2);
    fields->addRow(QStringLiteral("Bordro Alanı"), ComboBox2);
    fields->addRow(QStringLiteral("Çalışma Günü"), MaskEdit3);

    auto* kinds = new QGroupBox(QStringLiteral("Hesaplama Türü"), this);
    // The four radio buttons share the group box as parent, which makes them exclude one another.
    // Their order is part of the stored data: typedKind and showCurrentKind translate positions
    // into the values "1" to "4".
    RadioButton3 =
        new QRadioButton(QStringLiteral("Çalışmasını görme ve yalınız tatilden doğan hakkını ver"), kinds);
    RadioButton4 = new QRadioButton(
        QStringLiteral("Tatilden doğan hakkını ve çalışmasını plana uygun olarak ver"), kinds);
    RadioButton5 =
        new QRadioButton(QStringLiteral("Tatilden doğan hakkını görme ve yalnızca çalışmasını ver"), kinds);
    RadioButton6 =
        new QRadioButton(QStringLiteral("Eğer çalışmış ise plana uygun olarak tatilinide ver"), kinds);
    auto* kindLayout = new QVBoxLayout(kinds);
    for (QRadioButton* radio : {RadioButton3, RadioButton4, RadioButton5, RadioButton6})
        kindLayout->addWidget(radio);

    dxButton6 = makeButton(QStringLiteral("Kaydet"), this);
    dxButton5 = makeButton(QStringLiteral("Yeni"), this);
    dxButton4 = makeButton(QStringLiteral("Değiştir"), this);
    dxButton3 = makeButton(QStringLiteral("Sil"), this);
    dxButton2 = makeButton(QStringLiteral("Tümünü Sil"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {dxButton6, dxButton5, dxButton4, dxButton3, dxButton2})
        buttons->addWidget(b);

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(kinds);
    right->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(DBGrid1, 2);
    top->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(760, 380);

    m_controller = new DefinitionController(context, DBGrid1,
                                            {dxButton6, dxButton5, {dxButton4, dxButton3, dxButton2}}, this);
    m_controller->setLoadRows([this] { DBGrid1->setRows(holidayKinds(m_context.dmod)); });
    m_controller->setShowRow([this] { showCurrentKind(); });
    // Both callbacks are set before the controller enters a mode, and the grid's signal is
    // connected only afterwards, so a row change during this call does not reach the click
    // handler.
    m_controller->enterBrowsing();

    connect(DBGrid1, &DefinitionGrid::currentRowChanged, this, &Ttatilf::bsSkinDBGrid1CellClick);
    connect(dxButton5, &QPushButton::clicked, this, &Ttatilf::dxButton5Click);
    connect(dxButton6, &QPushButton::clicked, this, &Ttatilf::dxButton6Click);
    connect(dxButton4, &QPushButton::clicked, this, &Ttatilf::dxButton4Click);
    connect(dxButton3, &QPushButton::clicked, this, &Ttatilf::dxButton3Click);
    connect(dxButton2, &QPushButton::clicked, this, &Ttatilf::dxButton2Click);
    installEnterMovesFocus(this);
}

void Ttatilf::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Reloading on those would read the database again and could overwrite what the user
    // is typing.
    if (!event->spontaneous())
        FormShow();
}

void Ttatilf::FormShow()
{
    reload();
}

void Ttatilf::bsSkinDBGrid1CellClick()
{
    showCurrentKind();
}

void Ttatilf::bsSkinDBGrid1KeyUp()
{
    showCurrentKind();
}

void Ttatilf::dxButton5Click()
{
    // The button has two roles: during a new entry it drops the entry by reloading, otherwise it
    // starts one.
    if (m_controller->isNewEntry()) {
        reload();
        return;
    }
    m_controller->enterNewEntry();
    // Only the name is cleared here. This handler leaves the duration, days, payroll field and
    // calculation alone.
    Edit1->clear();
    Edit1->setFocus();
}

void Ttatilf::dxButton6Click()
{
    // The right is checked before the fields, so a user without it is not asked to correct input
    // first.
    if (!m_controller->checkRight(kRight) || !typedFieldsHoldValues(this))
        return;
    const HolidayKind kind = typedKind();
    // The initial value is only a placeholder: check is read only after runReported has returned
    // true.
    HolidayKindCheck check{};
    if (!runReported(m_context.messages, [&] { check = insertHolidayKind(m_context.dmod, kind); }))
        return;
    // A refused kind returns without a reload, so the typed values stay in the fields for
    // correction.
    if (!saved(check))
        return;
    reload();
    DBGrid1->setFocus();
}

void Ttatilf::dxButton4Click()
{
    if (!m_controller->checkRight(kRight) || !m_controller->hasCurrentRow() || !typedFieldsHoldValues(this))
        return;
    // The code and the stored name are copied from the row, which hasCurrentRow has shown to
    // exist. The typed name may differ, so the update receives both.
    const qint64 code = DBGrid1->currentRow()->code;
    const QString currentName = DBGrid1->currentRow()->name;
    const HolidayKind kind = typedKind();
    HolidayKindCheck check{};
    if (!runReported(m_context.messages,
                     [&] { check = updateHolidayKind(m_context.dmod, code, currentName, kind); }))
        return;
    if (!saved(check))
        return;
    reload();
    DBGrid1->setFocus();
}

void Ttatilf::dxButton3Click()
{
    if (!m_controller->checkRight(kRight))
        return;
    const HolidayKind* current = DBGrid1->currentRow();
    // Without a current row the name stays empty and the handler stops before the question. The
    // copy also keeps the name independent of the grid while the question is open.
    const QString name = current ? current->name : QString();
    if (name.isEmpty() ||
        !m_controller->confirm(
            QLatin1Char('"') + name + QLatin1Char('"') +
            QStringLiteral(" isimli tatil tanımlamasını silmek istediğinizden eminmisiniz ? ")))
        return;
    // The delete goes by name, not by code. Its outcome is not tested, because the reload shows
    // what the database holds either way.
    runReported(m_context.messages, [&] { deleteHolidayKindsNamed(m_context.dmod, name); });
    reload();
}

void Ttatilf::dxButton2Click()
{
    if (!m_controller->checkRight(kRight) || DBGrid1->rowCount() == 0)
        return;
    if (!m_controller->confirm(
            QStringLiteral("Tüm tatil tanımlamalarını silmek istediğinizden eminmisiniz ? ")))
        return;
    runReported(m_context.messages, [&] { deleteAllHolidayKinds(m_context.dmod); });
    reload();
}

HolidayKind Ttatilf::typedKind() const
{
    HolidayKind kind;
    kind.name = Edit1->text();
    kind.creditMinutes = MaskEdit2->minutes();
    kind.payrollField = ComboBox2->name();
    kind.workDays = MaskEdit3->value();
    // The position in this array plus one is the stored value: RadioButton5 has index 2 and gives
    // "3". With none checked, calculation keeps the value a new HolidayKind starts with.
    const QRadioButton* radios[] = {RadioButton3, RadioButton4, RadioButton5, RadioButton6};
    for (int i = 0; i < 4; ++i) {
        if (radios[i]->isChecked())
            kind.calculation = QString::number(i + 1);
    }
    return kind;
}

void Ttatilf::reload()
{
    // The names come first, so that the combo box already offers the current list when a row's
    // payroll field is set in it.
    loadPayrollFields();
    m_controller->reload();
}

void Ttatilf::loadPayrollFields()
{
    // If the read fails, the error is reported and the list stays empty, which also removes the
    // names offered before.
    QStringList names;
    runReported(m_context.messages,
                [&] { names = codeTableNames(m_context.dmod, CodeTable{QStringLiteral("BORDRO")}); });
    ComboBox2->setNames(names);
}

void Ttatilf::showCurrentKind()
{
    const HolidayKind* kind = DBGrid1->currentRow();
    // An empty grid has no current row, so the fields are reset instead of keeping the values of a
    // row that is gone.
    if (!kind) {
        Edit1->clear();
        MaskEdit2->setMinutes(0);
        MaskEdit3->setValue(0);
        ComboBox2->clearChoice();
        return;
    }
    Edit1->setText(kind->name);
    // Text that is not a number converts to 0, and 0 minus 1 matches no index below. A stored "2"
    // gives index 1 and checks RadioButton4.
    const int calculation = kind->calculation.toInt();
    // A kind stored without a choice shows none, so that saving it again keeps "0".
    QRadioButton* radios[] = {RadioButton3, RadioButton4, RadioButton5, RadioButton6};
    // Qt does not let the checked button of an exclusive group be unchecked by itself. Exclusivity
    // is therefore lifted around each change, otherwise a kind without a choice would still show
    // the previous row's.
    for (int i = 0; i < 4; ++i) {
        radios[i]->setAutoExclusive(false);
        radios[i]->setChecked(i == calculation - 1);
        radios[i]->setAutoExclusive(true);
    }
    MaskEdit2->setMinutes(kind->creditMinutes);
    MaskEdit3->setValue(kind->workDays);
    ComboBox2->setName(kind->payrollField);
}

// Shows the refusal of a failed check; true when the kind was written.
bool Ttatilf::saved(HolidayKindCheck check)
{
    // Only Ok answers true. The name refusals hand Edit1 to the controller, while a missing
    // payroll field leads to a question.
    switch (check) {
    case HolidayKindCheck::Ok:
        return true;
    case HolidayKindCheck::EmptyName:
        m_controller->refuse(
            kMissing,
            QStringLiteral("Tatil vaye izin adı kısmını boş bırakamazsınız. Lütfen tatil veya izin "
                           "adını giriniz..."),
            Edit1);
        break;
    case HolidayKindCheck::NameTaken:
        m_controller->refuse(
            QStringLiteral("Alan Adı Çakışması"),
            QLatin1Char('"') + Edit1->text() + QLatin1Char('"') +
                QStringLiteral(" ismiyle kayıtlı bir tanımlama var. Lütfen tatil veya izin adını "
                               "değiştirin..."),
            Edit1);
        break;
    case HolidayKindCheck::NoPayrollField:
        offerPayrollFields();
        break;
    }
    return false;
}

// Nothing was saved; the user may define the payroll fields now and save again.
void Ttatilf::offerPayrollFields()
{
    const bool yes =
        m_context.messages.question(
            kMissing,
            QStringLiteral("Hakedilen sürenin ekleneceği bordro alan adı eksik veya bordro alanlarını "
                           "tanımlamamışsınız. Bu yüzden kayedetme işlemi iptal edildi.  Bordro "
                           "alanlarını şimdi tanımlamak istiyormusunuz ?"),
            MessageService::Buttons::YesNo, MessageService::Icon::Question) == MessageService::Answer::Yes;
    // The payroll right is checked after the answer, so a user who declines is not bothered with a
    // refusal.
    if (!yes || !m_controller->checkRight(kPayrollRight))
        return;
    m_openPayrollFields(this);
    // The names are read again because the window just closed may have added some. The first is
    // then preselected, replacing an earlier choice, and the user still has to press save.
    loadPayrollFields();
    if (ComboBox2->count() > 0)
        ComboBox2->setCurrentIndex(0);
    ComboBox2->setFocus();
}

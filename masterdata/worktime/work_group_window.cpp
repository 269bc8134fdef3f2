/*
 * Runs the dialog in which work groups are listed, entered, changed and deleted. The selected grid
 * row goes into the fields through entryOf and showEntry; a save goes back through fieldEntry and
 * workGroupOf to WorkGroups, whose answer decides between a refusal message and a reload. The
 * controller holds the new-entry state and the reload, so the handlers ask it instead of keeping a
 * state of their own. FormShow loads the rows when the dialog is shown.
 */
#include "masterdata/worktime/work_group_window.h"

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
#include "masterdata/kit/definition_kit.h"
#include "masterdata/worktime/work_group_store.h"

namespace {

const QString kRight = QStringLiteral("GRUP");

} // namespace

Tgrupf::Tgrupf(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Çalışma Grupları"));

    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(30);
    MaskEdit11 = new DurationField(context.messages, 3, this);
    MaskEdit12 = new DurationField(context.messages, 2, this);
    eMKod = new QLineEdit(this);
    eMKod->setMaxLength(3);
    eMKod->setMaximumWidth(60);
    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Grup Adı"), Edit1);
    top->addRow(QStringLiteral("Dönemlik Çalışma Saati"), MaskEdit11);
    top->addRow(QStringLiteral("Günlük Çalışma Saati"), MaskEdit12);
    top->addRow(QStringLiteral("Terminal Kodu"), eMKod);

    DBGrid1 = new RowGrid<WorkGroup>(this);
    DBGrid1->setColumns({{QStringLiteral("Grup Adı"), [](const WorkGroup& g) { return g.name; }}});

    auto* shifts = new QGroupBox(QStringLiteral("Vardiya"), this);
    auto* grid = new QGridLayout(shifts);
    const QString headers[] = {QStringLiteral("Gün Dönümü"), QStringLiteral("Baş. Saati"),
                               QStringLiteral("Bitiş Saati"), QStringLiteral("Vardiya Adı")};
    // Row 0 and column 0 hold the captions, so shift i sits in row i + 1. The headers must keep
    // the order of the fields added below: day turn, start, end, name.
    for (int c = 0; c < 4; ++c)
        grid->addWidget(new QLabel(headers[c], shifts), 0, c + 1);
    for (int i = 0; i < WorkGroup::kShifts; ++i) {
        dayTurnFields[i] = new ClockField(context.messages, shifts);
        startFields[i] = new ClockField(context.messages, shifts);
        endFields[i] = new ClockField(context.messages, shifts);
        shiftNameFields[i] = new QLineEdit(shifts);
        shiftNameFields[i]->setMaxLength(30);
        grid->addWidget(new QLabel(QStringLiteral("%1.").arg(i + 1), shifts), i + 1, 0);
        grid->addWidget(dayTurnFields[i], i + 1, 1);
        grid->addWidget(startFields[i], i + 1, 2);
        grid->addWidget(endFields[i], i + 1, 3);
        grid->addWidget(shiftNameFields[i], i + 1, 4);
    }
    grid->setColumnStretch(4, 1);

    dxButton6 = new QPushButton(QStringLiteral("Kaydet"), this);
    dxButton5 = new QPushButton(QStringLiteral("Yeni"), this);
    dxButton4 = new QPushButton(QStringLiteral("Değiştir"), this);
    dxButton3 = new QPushButton(QStringLiteral("Sil"), this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {dxButton6, dxButton5, dxButton4, dxButton3}) {
        // Buttons in a QDialog are auto-default, so Enter in a field could press one of them; here
        // Enter is to move the focus, which installEnterMovesFocus sets up.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(DBGrid1, 1);
    left->addWidget(shifts);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    resize(560, 560);

    m_controller =
        new DefinitionController(context, DBGrid1, {dxButton6, dxButton5, {dxButton4, dxButton3}}, this);
    // The callbacks are set before the controller is first told to change state. The groups are
    // read from the table again at each load, not kept here.
    m_controller->setLoadRows([this] { DBGrid1->setRows(WorkGroups::list(m_context.dmod)); });
    m_controller->setShowRow([this] { showCurrentGroup(); });
    m_controller->enterBrowsing();

    connect(DBGrid1, &DefinitionGrid::currentRowChanged, this, &Tgrupf::bsSkinDBGrid1CellClick);
    connect(dxButton5, &QPushButton::clicked, this, &Tgrupf::bsSkinButton2Click);
    connect(dxButton6, &QPushButton::clicked, this, &Tgrupf::bsSkinButton1Click);
    connect(dxButton4, &QPushButton::clicked, this, &Tgrupf::bsSkinButton3Click);
    connect(dxButton3, &QPushButton::clicked, this, &Tgrupf::bsSkinButton4Click);
    installEnterMovesFocus(this);
}

void Tgrupf::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on a restore from
    // minimized; a reload then could replace a half-typed entry.
    if (!event->spontaneous())
        FormShow();
}

void Tgrupf::FormShow()
{
    m_controller->reload();
}

void Tgrupf::bsSkinDBGrid1CellClick()
{
    showCurrentGroup();
}

void Tgrupf::bsSkinButton2Click()
{
    // While a new entry is open the same button cancels it: the rows are loaded again and no
    // further entry is started.
    if (m_controller->isNewEntry()) {
        m_controller->reload();
        return;
    }
    m_controller->enterNewEntry();
    // The fields may still show the last selected group, whose values would otherwise be stored
    // with the new one.
    clearFields();
    Edit1->setFocus();
}

void Tgrupf::bsSkinButton1Click()
{
    if (!m_controller->checkRight(kRight) || !typedFieldsHoldValues(this))
        return;
    const WorkGroup group = workGroupOf(fieldEntry());
    WorkGroups::Check check{};
    // check starts as Ok, the enumerator with value 0, so leaving here on an error is what keeps a
    // failed write from passing as a stored group.
    if (!runReported(m_context.messages, [&] { check = WorkGroups::insert(m_context.dmod, group); }))
        return;
    // After a refusal there is no reload, so the typed values stay for correction.
    if (saveChecked(check, QStringLiteral("Eksik Alan Bilgisi")))
        m_controller->reload();
}

void Tgrupf::bsSkinButton3Click()
{
    if (!m_controller->checkRight(kRight) || !m_controller->hasCurrentRow() || !typedFieldsHoldValues(this))
        return;
    // Code and name come from the grid's row, not from the fields: the code picks the row to
    // update, and the stored name lets the check tell an unchanged name from one taken by another
    // group.
    const qint64 code = DBGrid1->currentRow()->code;
    const QString currentName = DBGrid1->currentRow()->name;
    const WorkGroup group = workGroupOf(fieldEntry());
    WorkGroups::Check check{};
    if (!runReported(m_context.messages,
                     [&] { check = WorkGroups::change(m_context.dmod, code, currentName, group); }))
        return;
    if (saveChecked(check, QStringLiteral("Ekisik Alan Bilgisi")))
        m_controller->reload();
}

void Tgrupf::bsSkinButton4Click()
{
    if (!m_controller->checkRight(kRight) || !shownGroup())
        return;
    // The code is copied before the question, so the delete goes to the group that was current
    // when the button was pressed.
    const qint64 code = shownGroup()->code;
    if (!m_controller->confirm(
            QStringLiteral("Seçili olan grup tanımlamasını silmek istediğinizden emin misiniz ? ")))
        return;
    QStringList uses;
    if (!runReported(m_context.messages, [&] { uses = WorkGroups::remove(m_context.dmod, code); }))
        return;
    // A list with entries means the delete was refused; the rows are loaded again either way.
    if (!uses.isEmpty())
        m_controller->refuse(Definitions::kInUseCaption, Definitions::inUseMessage(uses));
    m_controller->reload();
}

// Shows the refusal of a failed check; true when the group was stored.
bool Tgrupf::saveChecked(WorkGroups::Check check, const QString& emptyNameCaption)
{
    switch (check) {
    case WorkGroups::Check::Ok:
        return true;
    case WorkGroups::Check::EmptyName:
        m_controller->refuse(
            emptyNameCaption,
            QStringLiteral("Grup adı alanını boş bırakamazsınız. Lütfen grup adını giriniz..."), Edit1);
        break;
    case WorkGroups::Check::NameTaken:
        m_controller->refuse(QStringLiteral("Alan Adı Çakışması"),
                             QStringLiteral("Girmiş olduğunuz isimle kayıtlı başka bir grup adı tanımlı. "
                                            "Lütfen grup adını değiştirin..."),
                             Edit1);
        break;
    case WorkGroups::Check::MissingWorkingTime:
        // The check does not tell which of the two times is zero, so the message names both and
        // the period field is passed on.
        m_controller->refuse(
            QStringLiteral("Eksik Alan Bilgisi"),
            QStringLiteral("\"Dönemlik çalışma saati\" veya \"Günlük çalışma saati\" alanlarını "
                           "boş bırakamazsınız..."),
            MaskEdit11);
        break;
    }
    return false;
}

WorkGroupEntry Tgrupf::fieldEntry() const
{
    WorkGroupEntry e;
    e.name = Edit1->text();
    for (int i = 0; i < WorkGroup::kShifts; ++i) {
        e.shiftNames[i] = shiftNameFields[i]->text();
        // maskedText keeps the blanks, which the conversion needs: "__:__" means no time, while
        // "00:00" is midnight.
        e.startTexts[i] = startFields[i]->maskedText();
        e.endTexts[i] = endFields[i]->maskedText();
        e.dayTurnTexts[i] = dayTurnFields[i]->maskedText();
    }
    e.periodMinutes = MaskEdit11->minutes();
    e.dailyMinutes = MaskEdit12->minutes();
    e.terminalCode = eMKod->text();
    return e;
}

void Tgrupf::showEntry(const WorkGroupEntry& e)
{
    Edit1->setText(e.name);
    for (int i = 0; i < WorkGroup::kShifts; ++i) {
        shiftNameFields[i]->setText(e.shiftNames[i]);
        startFields[i]->setClockText(e.startTexts[i]);
        endFields[i]->setClockText(e.endTexts[i]);
        dayTurnFields[i]->setClockText(e.dayTurnTexts[i]);
    }
    MaskEdit11->setMinutes(e.periodMinutes);
    MaskEdit12->setMinutes(e.dailyMinutes);
    eMKod->setText(e.terminalCode);
}

const WorkGroup* Tgrupf::shownGroup() const
{
    const WorkGroup* group = DBGrid1->currentRow();
    // A row without a name counts as no group, so its fields stay empty and "Sil" does nothing for
    // it.
    return group && !group->name.isEmpty() ? group : nullptr;
}

void Tgrupf::showCurrentGroup()
{
    // Without a group to show, the fields must not keep the values of the one shown before.
    clearFields();
    if (const WorkGroup* group = shownGroup())
        showEntry(entryOf(*group));
}

void Tgrupf::clearFields()
{
    // A default WorkGroup takes the same path as a stored one, so its times of -1 and working
    // times of 0 decide how empty fields look.
    showEntry(entryOf(WorkGroup{}));
}

/*
 * Lets the user list, add, change and delete the kinds of extra earnings and deductions in one
 * dialog. The DefinitionController holds the browsing or new-entry state and calls back into the
 * window to load rows and to show the current one, so both callbacks are set before any reload.
 * Each writing handler follows the same path: check the right, take the values from the fields,
 * call ExtraKinds under runReported, then refuse or reload. A refusal returns before the reload,
 * so what the user typed stays in the fields.
 */
#include "masterdata/organisation/extra_kind_window.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/data/app_context.h"
#include "core/ui/row_grid.h"
#include "core/ui/window_parts.h"
#include "masterdata/kit/definition_kit.h"
#include "masterdata/organisation/extra_kind.h"

namespace {

// The kinds change payroll money: the payroll right guards them.
const QString kRight = QStringLiteral("BORDRO");
const QString kMissingName = QStringLiteral("Eksik Alan Adı");
const QString kNameTakenCaption = QStringLiteral("Alan Adı Çakışması");
const QString kNameTaken =
    QStringLiteral("Girmiş olduğunuz tür adı kayıtlı. Lütfen tür adını değiştiriniz..!");

} // namespace

Tavturf::Tavturf(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    setWindowTitle(QStringLiteral("Ek Kazanç ve Kesinti Türleri"));

    edAlanAdi = new QLineEdit(this);
    edAlanAdi->setReadOnly(true);
    edAlanAdi->setMaximumWidth(120);
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(30);
    CheckBox2 = new QCheckBox(QStringLiteral("Hesaplamada eksi ( - ) değer olarak göster"), this);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Alan Adı"), edAlanAdi);
    fields->addRow(QStringLiteral("Adı"), Edit1);
    fields->addRow(QString(), CheckBox2);

    DBGrid1 = new RowGrid<ExtraKind>(this);
    DBGrid1->setColumns({{QStringLiteral("Ad"), [](const ExtraKind& k) { return k.name; }}});

    Bitbtn1 = new QPushButton(QStringLiteral("Kaydet"), this);
    dxButton3 = new QPushButton(QStringLiteral("Yeni"), this);
    Bitbtn2 = new QPushButton(QStringLiteral("Değiştir"), this);
    Bitbtn6 = new QPushButton(QStringLiteral("Sil"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {Bitbtn1, dxButton3, Bitbtn2, Bitbtn6}) {
        // In a dialog, Enter would otherwise press an auto-default button, while here it is meant
        // to move the focus.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(440, 420);

    // Kaydet and Yeni are handed over singly, Değiştir and Sil as a group. The controller gets
    // this window as its parent, which therefore owns it.
    m_controller = new DefinitionController(context, DBGrid1, {Bitbtn1, dxButton3, {Bitbtn2, Bitbtn6}}, this);
    m_controller->setLoadRows([this] { DBGrid1->setRows(ExtraKinds::list(m_context.dmod)); });
    m_controller->setShowRow([this] { showCurrentKind(); });
    m_controller->enterBrowsing();

    connect(DBGrid1, &DefinitionGrid::currentRowChanged, this, &Tavturf::DBGrid1CellClick);
    connect(dxButton3, &QPushButton::clicked, this, &Tavturf::dxButton3Click);
    connect(Bitbtn1, &QPushButton::clicked, this, &Tavturf::Bitbtn1Click);
    connect(Bitbtn2, &QPushButton::clicked, this, &Tavturf::Bitbtn2Click);
    connect(Bitbtn6, &QPushButton::clicked, this, &Tavturf::Bitbtn6Click);
    installEnterMovesFocus(this);
}

void Tavturf::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Reloading on those would overwrite a half-typed entry.
    if (!event->spontaneous())
        FormShow();
}

void Tavturf::FormShow()
{
    m_controller->reload();
}

void Tavturf::DBGrid1CellClick()
{
    showCurrentKind();
}

void Tavturf::dxButton3Click()
{
    // The same button cancels a new entry: the reload brings back the stored rows and discards the
    // typed name.
    if (m_controller->isNewEntry()) {
        m_controller->reload();
        return;
    }
    m_controller->enterNewEntry();
    Edit1->clear();
    Edit1->setFocus();
}

void Tavturf::Bitbtn1Click()
{
    if (!m_controller->checkRight(kRight))
        return;
    // The id is 0 here because the database gives it. Typing "Prim" with the box unticked yields
    // {0, "Prim", false}, which is stored with TUR "+".
    ExtraKind kind{0, Edit1->text(), CheckBox2->isChecked()};
    NameCheck check{};
    // A false result means the call failed, so check holds no answer and must not be looked at.
    if (!runReported(m_context.messages, [&] { check = ExtraKinds::insert(m_context.dmod, kind); }))
        return;
    if (check == NameCheck::Empty)
        return m_controller->refuse(
            kMissingName, QStringLiteral("Adı alanını boş bırakamazsınız. Lütfen adını giriniz..!"), Edit1);
    if (check == NameCheck::Taken)
        return m_controller->refuse(kNameTakenCaption, kNameTaken, Edit1);
    m_controller->reload();
    Edit1->setFocus();
}

void Tavturf::Bitbtn2Click()
{
    if (!m_controller->checkRight(kRight))
        return;
    const ExtraKind kind{0, Edit1->text(), CheckBox2->isChecked()};
    // Tested here, before the database is asked, so that the change gets its own wording; the trim
    // makes a name of blanks count as empty.
    if (kind.name.trimmed().isEmpty())
        return m_controller->refuse(
            kMissingName,
            QStringLiteral("Kesinti ve kazanç adı alanını boş bırakamazsınız. Lütfen kesinti ve "
                           "kazanç adını giriniz..!"),
            Edit1);
    const ExtraKind* current = DBGrid1->currentRow();
    if (!current || current->name.isEmpty())
        return m_controller->refuse(QStringLiteral("Eksik Bilgi"),
                                    QStringLiteral("Değiştirilmesi için kayıt bulunamadı..!"));
    // Copied out of the grid's row, so the call below does not depend on a pointer into rows that
    // a reload replaces.
    const qint64 id = current->id;
    const QString currentName = current->name;
    NameCheck check{};
    if (!runReported(m_context.messages,
                     [&] { check = ExtraKinds::change(m_context.dmod, id, currentName, kind); }))
        return;
    // Keeping the kind's own name is told apart from a clash by currentName, which is passed along
    // with the new one.
    if (check == NameCheck::Taken)
        return m_controller->refuse(kNameTakenCaption, kNameTaken, Edit1);
    m_controller->reload();
    Edit1->setFocus();
}

void Tavturf::Bitbtn6Click()
{
    if (!m_controller->checkRight(kRight) || !m_controller->hasCurrentRow())
        return;
    if (!m_controller->confirm(
            QStringLiteral("Seçili olan tür tanımlamasını silmek istediğinizden eminmisiniz ?")))
        return;
    // The row is read without a null check because hasCurrentRow was tested above.
    const qint64 id = DBGrid1->currentRow()->id;
    runReported(m_context.messages, [&] { ExtraKinds::remove(m_context.dmod, id); });
    // Reloads after a failed delete too, so the grid shows what the table really holds.
    m_controller->reload();
    Edit1->setFocus();
}

void Tavturf::showCurrentKind()
{
    // With no current row, as in an empty table, the fields keep their contents.
    const ExtraKind* kind = DBGrid1->currentRow();
    if (!kind)
        return;
    Edit1->setText(kind->name);
    CheckBox2->setChecked(kind->deduction);
    // The column name is worked out from the id and not stored: kind 7 shows EX7.
    edAlanAdi->setText(ExtraKinds::columnName(kind->id));
}

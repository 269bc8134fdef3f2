/*
 * Shows the users in a grid beside a form with the selected user's fields and rights, and saves,
 * changes or deletes them through the user store. Selecting a row fills the form; a button handler
 * checks the form, runs the write through runReported and, if that went through, reloads the list
 * and refills the form. Entering a new user is a separate mode in which the grid is off and the
 * form belongs to no row. What a user may do depends on the session's administrator answer, asked
 * again in the handlers and not only shown by disabled buttons.
 */
#include "core/users/user_window.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/audit/user_info_window.h"
#include "core/data/app_context.h"
#include "core/platform/message_service.h"
#include "core/ui/row_list_model.h"
#include "core/ui/window_parts.h"
#include "core/users/user_form_checks.h"
#include "core/users/user_rights.h"

namespace {
// The caption of dxButton4 is also the window's state: while it reads kNew, no new user is being
// entered.
const QString kNew = QStringLiteral("Yeni");
const QString kCancel = QStringLiteral("İptal");
} // namespace

TUserF::TUserF(AppContext& context, QWidget* parent) : QDialog(parent), m_context(context)
{
    // The default opener, which blocks until the audit window is closed. setUserInfoOpener can
    // replace it.
    m_openUserInfo = [this](const QString& userName) {
        TUserInfoF info(m_context.messages, m_context.programRoot, userName, this);
        info.exec();
    };
    // The controls must exist before FormCreate, which loads the list and writes into them.
    buildControls();
    FormCreate();
}

// Most widgets are made without a parent; they get this dialog, or the group box inside it, as
// parent through the layouts they are put in.
void TUserF::buildControls()
{
    setWindowTitle(QStringLiteral("Kullanıcı Bilgileri"));
    resize(860, 520);

    m_model = new RowListModel<UserRecord>(
        {{QStringLiteral("Kullanıcı Adı"), [](const UserRecord& u) { return u.name; }},
         {QStringLiteral("Adı"), [](const UserRecord& u) { return u.firstName; }},
         {QStringLiteral("Soyadı"), [](const UserRecord& u) { return u.surname; }}},
        this);
    DBGrid1 = new QTableView;
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The selection model exists only once setModel has run, so this connection must come after
    // it. The signal follows the mouse, the keyboard and setCurrentIndex alike, so the form keeps
    // up with each of them.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TUserF::DBGrid1CellClick);

    auto edit = [](int maxLength, bool password) {
        auto* e = new QLineEdit;
        e->setMaxLength(maxLength);
        if (password)
            e->setEchoMode(QLineEdit::Password);
        return e;
    };
    // Ten characters is also the width of KAD (kUserNameColumnLength).
    KAd = edit(10, false);
    Parola = edit(10, true);
    Parolaonay = edit(10, true);
    Ad = edit(15, false);
    Soyad = edit(20, false);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kullanıcı Adı"), KAd);
    fields->addRow(QStringLiteral("Parola"), Parola);
    fields->addRow(QStringLiteral("Parola Onay"), Parolaonay);
    fields->addRow(QStringLiteral("Adı"), Ad);
    fields->addRow(QStringLiteral("Soyadı"), Soyad);

    GroupBox1 = new QGroupBox(QStringLiteral("Kullanıcı Bilgileri"));
    auto* rights = new QGridLayout(GroupBox1);
    for (const UserRight& right : userRights()) {
        auto* box = new QCheckBox(right.caption);
        box->setObjectName(right.box);
        // The number of boxes so far is the next grid row: the twelve boxes take rows 0 to 11
        // across three columns, and the three buttons below share row 12.
        rights->addWidget(box, int(RightBoxes.size()), 0, 1, 3);
        RightBoxes << box;
    }
    SpeedButton1 = new QPushButton(QStringLiteral("Tümünü Seç"));
    SpeedButton2 = new QPushButton(QStringLiteral("Tümünü İptal Et"));
    SpeedButton3 = new QPushButton(QStringLiteral("Seçimi Ters Çevir"));
    const int last = int(RightBoxes.size());
    rights->addWidget(SpeedButton1, last, 0);
    rights->addWidget(SpeedButton2, last, 1);
    rights->addWidget(SpeedButton3, last, 2);
    connect(SpeedButton1, &QPushButton::clicked, this, &TUserF::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TUserF::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TUserF::SpeedButton3Click);

    dxButton4 = new QPushButton(kNew);
    dxButton5 = new QPushButton(QStringLiteral("Kaydet"));
    dxButton3 = new QPushButton(QStringLiteral("Değiştir"));
    dxButton2 = new QPushButton(QStringLiteral("Sil"));
    dxButton6 = new QPushButton(QStringLiteral("Kullanıcı Bilgileri"));
    // Saving inserts a row, so it is enabled only while a new user is being entered.
    dxButton5->setEnabled(false);
    // Push buttons in a dialog are auto-default unless told otherwise; with this off, Enter in a
    // text field does not press one of these five.
    for (QPushButton* b : {dxButton4, dxButton5, dxButton3, dxButton2, dxButton6})
        b->setAutoDefault(false);
    connect(dxButton4, &QPushButton::clicked, this, &TUserF::dxButton4Click);
    connect(dxButton5, &QPushButton::clicked, this, &TUserF::dxButton5Click);
    connect(dxButton3, &QPushButton::clicked, this, &TUserF::dxButton3Click);
    connect(dxButton2, &QPushButton::clicked, this, &TUserF::dxButton2Click);
    connect(dxButton6, &QPushButton::clicked, this, &TUserF::dxButton6Click);

    auto* right = new QVBoxLayout;
    right->addLayout(fields);
    right->addWidget(GroupBox1);
    right->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(DBGrid1, 1);
    top->addLayout(right);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(dxButton6);
    buttons->addStretch();
    for (QPushButton* b : {dxButton4, dxButton5, dxButton3, dxButton2})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
}

// Works because buildControls adds the boxes in the order of userRights(), so both lists share
// their index. An unknown column gives null.
QCheckBox* TUserF::rightBox(const QString& column) const
{
    const QList<UserRight>& rights = userRights();
    for (int i = 0; i < rights.size(); ++i) {
        if (rights[i].column == column)
            return RightBoxes[i];
    }
    return nullptr;
}

bool TUserF::isAdministrator() const
{
    return m_context.session.isAdministrator();
}

int TUserF::currentRow() const
{
    return DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
}

QString TUserF::currentName() const
{
    // With no current row the index passed is -1; a null answer becomes an empty name.
    const UserRecord* user = m_model->rowAt(currentRow());
    return user ? user->name : QString();
}

void TUserF::FormCreate()
{
    loadList();
    fillFields();
}

void TUserF::loadList()
{
    // Stays empty when the read fails, so the grid is then emptied instead of keeping old rows.
    QList<UserRecord> users;
    runReported(m_context.messages, [&] {
        users = loadUserList(m_context.dmod, m_context.session.currentUserName(), isAdministrator());
    });
    m_model->setRows(users);
    // The first row becomes current, not the one selected before. Callers still run fillFields
    // themselves, because an empty list has no row to select and the form must be cleared all the
    // same.
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(0, 0));
}

void TUserF::fillFields()
{
    const UserRecord* current = m_model->rowAt(currentRow());
    // With no row an empty record is used, which blanks the fields and unticks every box.
    const UserRecord user = current ? *current : UserRecord{};
    KAd->setText(user.name);
    Ad->setText(user.firstName);
    Soyad->setText(user.surname);
    // The stored password is not loaded, so it cannot be shown. As an empty password fails the
    // field checks, any change needs the password typed again.
    Parola->clear();
    Parolaonay->clear();
    for (int i = 0; i < RightBoxes.size(); ++i)
        RightBoxes[i]->setChecked(i < user.rights.size() && user.rights[i]);

    const bool administrator = isAdministrator();
    // dxButton3 is left out because other users may change their own details with it. The list
    // type is spelled out because the elements are pointers to different widget classes.
    for (QWidget* w : std::initializer_list<QWidget*>{dxButton4, dxButton2, SpeedButton1, SpeedButton2,
                                                      SpeedButton3, GroupBox1})
        w->setEnabled(administrator);
    KAd->setReadOnly(!administrator);
}

void TUserF::DBGrid1CellClick()
{
    fillFields();
}

void TUserF::DBGrid1KeyUp()
{
    fillFields();
}

// Each box gets the answer for its own present state, so one loop serves select all, clear all and
// invert.
void TUserF::setAllRights(const std::function<bool(bool)>& change)
{
    for (QCheckBox* box : RightBoxes)
        box->setChecked(change(box->isChecked()));
}

void TUserF::SpeedButton1Click()
{
    // The button is disabled for other users, but the handler is public and can be called without
    // it.
    if (isAdministrator())
        setAllRights([](bool) { return true; });
}

void TUserF::SpeedButton2Click()
{
    if (isAdministrator())
        setAllRights([](bool) { return false; });
}

void TUserF::SpeedButton3Click()
{
    if (isAdministrator())
        setAllRights([](bool on) { return !on; });
}

void TUserF::dxButton4Click()
{
    if (!isAdministrator()) {
        showRightsMessage(m_context.messages);
        return;
    }
    if (dxButton4->text() == kNew) {
        dxButton5->setEnabled(true);
        // Delete and change work on the selected row, so they are off while the form holds a new
        // user.
        dxButton2->setEnabled(false);
        dxButton3->setEnabled(false);
        dxButton4->setText(kCancel);
        for (QLineEdit* e : {KAd, Ad, Soyad, Parola, Parolaonay})
            e->clear();
        KAd->setReadOnly(false);
        // A row change would run fillFields and overwrite what has been typed.
        DBGrid1->setEnabled(false);
        KAd->setFocus();
        // A new user starts with no right.
        setAllRights([](bool) { return false; });
    } else {
        dxButton5->setEnabled(false);
        // Brings back the selected row and, for the administrator, enables dxButton2 again. It
        // does not touch dxButton3, which needs its own line.
        fillFields();
        dxButton3->setEnabled(true);
        endNewUser();
    }
}

// The common end of a cancelled and a saved new user; the caption goes back to kNew, so the next
// click starts a new entry.
void TUserF::endNewUser()
{
    dxButton4->setText(kNew);
    DBGrid1->setEnabled(true);
}

UserRecord TUserF::typedUser() const
{
    UserRecord user;
    user.name = KAd->text();
    user.firstName = Ad->text();
    user.surname = Soyad->text();
    // The boxes are in the order of userRights(), the order in which the store reads the flags.
    for (QCheckBox* box : RightBoxes)
        user.rights << box->isChecked();
    return user;
}

void TUserF::showProblem(const UserFormProblem& problem)
{
    m_context.messages.error(problem.caption, problem.text);
    (problem.focus == UserFormProblem::Field::Name ? KAd : Parola)->setFocus();
}

// The field checks, then the name clash against every row but the named one.
bool TUserF::passes(const std::optional<QString>& exceptName)
{
    // The checks that need no database come first, and a problem found there saves the query.
    if (const auto problem = checkUserFields(KAd->text(), Parola->text(), Parolaonay->text())) {
        showProblem(*problem);
        return false;
    }
    bool taken = false;
    // When the query fails, its error has already been shown and the check fails too; an unknown
    // answer must not pass as a free name.
    if (!runReported(m_context.messages,
                     [&] { taken = userNameTaken(m_context.dmod, KAd->text(), exceptName); }))
        return false;
    if (taken) {
        showProblem(nameClashProblem());
        return false;
    }
    return true;
}

void TUserF::dxButton5Click()
{
    if (!isAdministrator()) {
        showRightsMessage(m_context.messages);
        return;
    }
    // A new user has no row yet, so any row with this name is a clash.
    if (!passes(std::nullopt))
        return;
    // After a failure the form and the new-user mode stay as they are, so the entry can be
    // corrected and saved again.
    if (!runReported(m_context.messages, [&] { insertUser(m_context.dmod, typedUser(), Parola->text()); }))
        return;
    loadList();
    // Also enables dxButton2 again, which was off during the entry.
    fillFields();
    dxButton5->setEnabled(false);
    dxButton3->setEnabled(true);
    endNewUser();
}

void TUserF::dxButton3Click()
{
    if (currentRow() < 0)
        return;
    // Asked once, so that the checks and the write below follow the same answer. The
    // administrator's check leaves out the selected row, so an unchanged name is no clash.
    const bool administrator = isAdministrator();
    if (!administrator) {
        // Only the own row, and only the name parts and the password.
        if (const auto problem = checkUserFields(KAd->text(), Parola->text(), Parolaonay->text())) {
            showProblem(*problem);
            return;
        }
    } else if (!passes(currentName())) {
        return;
    }
    // The administrator's update finds the row by its stored name, not by the typed one: with
    // "ALI" selected and "VELI" typed, the row "ALI" is renamed. For any other user the row is the
    // session's own, whatever the grid shows.
    const bool done = runReported(m_context.messages, [&] {
        if (administrator)
            updateUser(m_context.dmod, currentName(), typedUser(), Parola->text());
        else
            updateOwnDetails(m_context.dmod, m_context.session.currentUserName(), Ad->text(), Soyad->text(),
                             Parola->text());
    });
    if (!done)
        return;
    loadList();
    fillFields();
}

void TUserF::dxButton2Click()
{
    if (!isAdministrator()) {
        showRightsMessage(m_context.messages);
        return;
    }
    // An empty list has no current row and so nothing to delete.
    if (currentRow() < 0)
        return;
    if (!m_context.messages.askYesNo(
            QStringLiteral("Kullanıcı Silme Onay"),
            QStringLiteral("Seçili olan kullanıcıyı silmek üzeresiniz. Bu kullanıcı artık "
                           "programa giremeyecek.\nSilme işlemine yinede devam etmek "
                           "istiyor musunuz ?")))
        return;
    if (!runReported(m_context.messages, [&] { deleteUser(m_context.dmod, currentName()); }))
        return;
    // The first remaining row becomes current, or the form is cleared if none is left.
    loadList();
    fillFields();
}

void TUserF::dxButton6Click()
{
    // Passes the selected row's stored name, since the text in KAd may be half edited.
    if (currentRow() >= 0)
        m_openUserInfo(currentName());
}

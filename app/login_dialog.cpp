/*
 * Asks for a name and password in a frameless dialog and drives the whole login. The first button
 * opens the database, checks the user, stores the accepted name and adds missing schema objects,
 * in that order. The outcome is left in m_accepted, m_userName and m_terminate for the caller to
 * read once the dialog has closed. A refused name or password, or a database that could not be
 * opened, leaves the dialog open for another try unless the user chose to quit.
 */
#include "app/login_dialog.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/brand_picture.h"
#include "app/database_connection.h"
#include "app/last_login_file.h"
#include "core/data/schema_upgrade.h"
#include "core/db/db_error.h"
#include "core/platform/message_service.h"
#include "core/text/cipher_key.h"
#include "core/ui/busy_cursor.h"
#include "core/ui/window_parts.h"
#include "core/users/login_check.h"

namespace {
// Both the layout's left margin and paintEvent() use this width, which keeps the fields clear of
// the picture.
constexpr int kPictureWidth = 180;
}

TPassf::TPassf(TDmod& dmod, MessageService& messages, const QString& programRoot,
               const QString& administratorName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_dmod(dmod), m_messages(messages),
      m_programRoot(programRoot), m_administratorName(administratorName)
{
    setFixedSize(470, 210);

    Edit1 = new QLineEdit;
    Edit2 = new QLineEdit;
    Edit2->setEchoMode(QLineEdit::Password);
    dxButton1 = new QPushButton(QStringLiteral("Tamam"));
    dxButton2 = new QPushButton(QStringLiteral("İptal"));
    // Enter is handled by the edits, never by a default button.
    for (QPushButton* b : {dxButton1, dxButton2}) {
        // Push buttons in a QDialog are auto-default by themselves, so Enter in an edit would also
        // click one of them.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Edit1, &QLineEdit::returnPressed, this, &TPassf::Edit1KeyPress);
    connect(Edit2, &QLineEdit::returnPressed, this, &TPassf::Edit2KeyPress);
    connect(dxButton1, &QPushButton::clicked, this, &TPassf::dxButton1Click);
    connect(dxButton2, &QPushButton::clicked, this, &TPassf::dxButton2Click);

    auto* title = new QLabel(QStringLiteral("Kullanıcı Girişi"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Kullanıcı Adı"), Edit1);
    fields->addRow(QStringLiteral("Parola"), Edit2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(dxButton1);
    buttons->addWidget(dxButton2);

    auto* form = new QVBoxLayout;
    form->addWidget(title);
    form->addSpacing(8);
    form->addLayout(fields);
    form->addStretch();
    form->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    // The left margin is 180 + 16 = 196, which leaves 470 - 196 - 16 = 258 pixels for the form.
    layout->setContentsMargins(kPictureWidth + 16, 16, 16, 16);
    // The controls above were made without a parent; joining the dialog's own layout makes them
    // its children, which it deletes.
    layout->addLayout(form);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Fills Edit1, so it has to come after the controls are made.
    FormCreate();
}

void TPassf::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.drawPixmap(0, 0, brandPicture(QSize(kPictureWidth, height())));
    p.setPen(palette().mid().color());
    // A one pixel pen draws the right and bottom edges just outside a rectangle; shrinking it by
    // one keeps the frame visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TPassf::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TPassf::FormCreate()
{
    Edit1->setText(readLastLoginName(lastLoginFile(m_programRoot), passwordCipherKey()));
}

void TPassf::FormActivate()
{
    Edit1->setFocus();
}

void TPassf::Edit1KeyPress()
{
    Edit2->setFocus();
}

void TPassf::Edit2KeyPress()
{
    dxButton1Click();
}

void TPassf::dxButton1Click()
{
    // Each press connects anew, also after a wrong password.
    const ConnectResult connected = ConnectDatabase(m_dmod, m_messages, m_programRoot);
    if (connected == ConnectResult::Quit) {
        m_terminate = true;
        reject();
        return;
    }
    if (connected != ConnectResult::Connected)
        return;

    LoginResult login;
    try {
        login = CheckLogin(m_dmod, Edit1->text(), Edit2->text(), m_administratorName, passwordCipherKey());
    } catch (const DbError& e) {
        showDbError(m_messages, e, QStringLiteral("Kullanıcı Giriş Hatası"));
        return;
    }
    // One message covers a wrong name and a wrong password, without telling which of the two
    // failed.
    if (!login.accepted()) {
        m_messages.error(
            QStringLiteral("Kullanıcı Giriş Hatası"),
            QStringLiteral("Girmiş olduğunuz Kullanıcı Adı veya Parola yanlış. Lütfen Kullanıcı Adını "
                           "ve Parolasını giriniz..."));
        Edit1->setFocus();
        return;
    }
    const QString file = lastLoginFile(m_programRoot);
    QString error;
    // A failed write is reported but does not undo the login.
    if (!writeLastLoginName(file, Edit1->text(), passwordCipherKey(), &error))
        m_messages.error(QStringLiteral("Dosya Hatası"),
                         file + QStringLiteral(" dosyasına yazılamadı: ") + error);
    // A database made before tables or indexes were added gets them now. A change the engine
    // refuses (another workstation making them at the same moment) is left for a later login:
    // the lists work without the indexes, only slower, and the import makes its tables itself.
    {
        // The enclosing braces limit the cursor object's life to the schema work.
        BusyCursor busy;
        try {
            addMissingSchemaObjects(m_dmod);
        } catch (const DbError&) {
        }
    }
    // The results are set before accept() closes the dialog, because the caller reads them as soon
    // as exec() returns.
    m_accepted = true;
    m_userName = login.userName;
    accept();
}

void TPassf::dxButton2Click()
{
    // Tells this way out from a plain reject(), which leaves m_terminate false.
    m_terminate = true;
    reject();
}

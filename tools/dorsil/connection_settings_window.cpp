/*
 * Chooses which database the suite attaches to, on this computer or another one, and tries that
 * connection. When the program shows the window, it first checks that the settings file can be
 * read and only then fills the controls from it. From there the controls hold the state: choiceOf
 * gathers them into one ConnectionChoice, from which both saving and testing start, so a test
 * covers what is on the screen, saved or not. The test runs while events are still handled, and
 * m_testing keeps the window open until it has ended.
 */
#include "tools/dorsil/connection_settings_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/db/database_settings.h"
#include "core/db/firebird_client.h"
#include "core/platform/ini_file.h"
#include "core/platform/message_service.h"
#include "core/platform/program_paths.h"
#include "core/ui/run_while_waiting.h"
#include "tools/dorsil/connection_check.h"

namespace {

const QString kTestCaption = QStringLiteral("Test Sonucu");

} // namespace

// The settings are not read here but in FormShow, when the window is shown. The size is fixed
// after buildControls because sizeHint needs the finished layout, and the window is centred last
// because that needs the final size.
TForm1::TForm1(MessageService& messages, const QString& programRoot, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_messages(messages), m_programRoot(programRoot),
      m_folder(ProgramPaths::below(programRoot, QStringLiteral("Data")))
{
    setWindowTitle(QStringLiteral("Veritabanı Bağlantı Ayarları"));
    buildControls();
    setFixedSize(sizeHint());
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TForm1::buildControls()
{
    auto* kind = new QGroupBox(QStringLiteral("Bağlantı Türünü Seçiniz"), this);
    // Both radio buttons have the same parent, which makes them exclude each other: checking one
    // unchecks the other.
    RadioButton1 =
        new QRadioButton(QStringLiteral("Yerel makina üzerinden bağlanıyorum (Kendi Bilgisayarım)"), kind);
    RadioButton2 =
        new QRadioButton(QStringLiteral("Başka bir makina üzerinden bağlanıyorum (Ağ Üzerinden)"), kind);
    auto* kindLayout = new QVBoxLayout(kind);
    kindLayout->addWidget(RadioButton1);
    kindLayout->addWidget(RadioButton2);

    auto* settings = new QGroupBox(QStringLiteral("Bağlantı Ayarları"), this);
    Edit1 = new QLineEdit(settings);
    ComboBox1 = new QComboBox(settings);
    // The position in this list is the protocol number that goes into and comes out of
    // ConnectionChoice: TCP/IP is 0, NetBeui 1, SPX 2. Reordering the entries would change what a
    // number stands for.
    ComboBox1->addItems({QStringLiteral("TCP/IP"), QStringLiteral("NetBeui"), QStringLiteral("SPX")});
    Edit2 = new QLineEdit(settings);
    Edit2->setMinimumWidth(320);
    Edit2Button = new QToolButton(settings);
    Edit2Button->setText(QStringLiteral("..."));
    auto* database = new QHBoxLayout;
    database->addWidget(Edit2);
    database->addWidget(Edit2Button);
    auto* grid = new QGridLayout(settings);
    grid->addWidget(new QLabel(QStringLiteral("Bilgisayar Adı"), settings), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Protokol"), settings), 1, 0);
    grid->addWidget(ComboBox1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Veritabanı"), settings), 2, 0);
    grid->addLayout(database, 2, 1);

    dxButton1 = new QPushButton(QStringLiteral("Kaydet"), this);
    dxButton3 = new QPushButton(QStringLiteral("Test Et"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(dxButton1);
    buttons->addWidget(dxButton3);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(kind);
    layout->addWidget(settings);
    layout->addLayout(buttons);

    // The toggled signal also comes when code checks a button, not just on a click. One change
    // sends it from both buttons, so each handler acts only for the button that went on.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2Click();
    });
    connect(Edit2Button, &QToolButton::clicked, this, [this] { Edit2ButtonClick(); });
    connect(dxButton1, &QPushButton::clicked, this, [this] { dxButton1Click(); });
    connect(dxButton3, &QPushButton::clicked, this, [this] { dxButton3Click(); });

    // Done after the connections, so that the handler runs and the computer name and protocol
    // start disabled. The event filter goes in last because findChildren finds only the controls
    // that exist by then.
    RadioButton1->setChecked(true);
    // The window sees the keys before its controls.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

QString TForm1::settingsPath() const
{
    return QDir(m_folder).filePath(QStringLiteral("Settings.ini"));
}

void TForm1::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored. Loading again then would overwrite what the user has typed but not saved.
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The window stays until a running test has answered.
    if (m_testing)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first because the cast is valid only for key events. Returning true stops
    // the key here, so Enter on a focused button moves on and does not press it.
    if (event->type() == QEvent::KeyPress && FormKeyPress(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TForm1::FormShow()
{
    // The check comes before LoadSettings. The close is queued because the window is still inside
    // its show event; it runs once control is back in the event loop.
    if (const std::optional<QString> refused = DatabaseSettings::settingsFileRefusal(settingsPath())) {
        // Empty fields would only lead to a "Kaydet" over a file that could not be read.
        m_settingsRefused = true;
        dxButton1->setEnabled(false);
        dxButton3->setEnabled(false);
        m_messages.error(windowTitle(), *refused);
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    LoadSettings();
}

bool TForm1::FormKeyPress(QKeyEvent* event)
{
    // Key_Return is the main key and Key_Enter the one on the keypad.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Disabled controls are passed over, so with this computer chosen the focus skips the computer
    // name and the protocol.
    focusNextChild();
    return true;
}

// Only disables the two fields. Their contents stay, and come back into use when the other choice
// is made.
void TForm1::RadioButton1Click()
{
    Edit1->setEnabled(false);
    ComboBox1->setEnabled(false);
}

void TForm1::RadioButton2Click()
{
    Edit1->setEnabled(true);
    ComboBox1->setEnabled(true);
}

void TForm1::Edit2ButtonClick()
{
    // The dialog opens beside the database already entered: /srv/db/a.gdb starts it in /srv/db.
    // With an empty field it starts in the tool's own Data folder.
    const QString start = Edit2->text().isEmpty() ? m_folder : QFileInfo(Edit2->text()).absolutePath();
    const QString chosen =
        m_messages.openFileName(QString(), start, QStringLiteral("Interbase Database *.gdb (*.gdb *.GDB)"));
    // An empty answer means that nothing was chosen, and the field keeps its text.
    if (!chosen.isEmpty())
        Edit2->setText(chosen);
}

void TForm1::LoadSettings()
{
    IniFile ini(settingsPath());
    ini.load();
    const DatabaseSettings::ConnectionChoice choice = DatabaseSettings::connectionChoice(ini);
    Edit2->setText(choice.folder);
    Edit1->setText(choice.server);
    // Checking a button that is already checked sends no toggled signal, so the handler is called
    // directly as well. Running it twice does no harm, as it only sets the enabled state.
    if (choice.otherComputer) {
        RadioButton2->setChecked(true);
        RadioButton2Click();
    } else {
        RadioButton1->setChecked(true);
        RadioButton1Click();
    }
    ComboBox1->setCurrentIndex(choice.protocol);
}

namespace {

// Reads the controls as they stand, the disabled ones too, so a server name typed earlier stays in
// the choice when this computer is selected.
DatabaseSettings::ConnectionChoice choiceOf(const TForm1& form)
{
    DatabaseSettings::ConnectionChoice choice;
    choice.folder = form.Edit2->text();
    choice.server = form.Edit1->text();
    choice.protocol = form.ComboBox1->currentIndex();
    choice.otherComputer = form.RadioButton2->isChecked();
    return choice;
}

} // namespace

void TForm1::SaveSettings()
{
    IniFile ini(settingsPath());
    // A file that cannot be read is not written over with the one section.
    if (!ini.load()) {
        m_messages.error(windowTitle(), QStringLiteral("%1 dosyası okunamadı.").arg(settingsPath()));
        return;
    }
    // The choice is put into the contents just loaded, so the other sections of the file are
    // written back with it.
    DatabaseSettings::writeConnectionChoice(ini, choiceOf(*this));
    if (!ini.save())
        m_messages.error(windowTitle(), QStringLiteral("%1 dosyasına yazılamadı.").arg(settingsPath()));
}

void TForm1::dxButton1Click()
{
    SaveSettings();
}

void TForm1::dxButton3Click()
{
    // The database name and the password are fixed before the wait, so editing the fields during
    // the test does not change what is tested.
    const QString database = testDatabaseName(choiceOf(*this), m_programRoot);
    QString password;
    try {
        // A refused password file ends the test before the button is disabled or m_testing is set,
        // so there is nothing to undo.
        password = FirebirdClient::administratorPassword(m_programRoot);
    } catch (const FirebirdClient::PasswordFileRefused& e) {
        m_messages.error(kTestCaption, e.message());
        return;
    }
    bool works = false;
    // Events are handled during the wait. The disabled button keeps a second test from starting
    // inside this one, and m_testing makes closeEvent refuse to close.
    dxButton3->setEnabled(false);
    m_testing = true;
    runWhileWaiting([&] { works = connectionWorks(database, password); }, WhileWaiting::AllowUserInput);
    m_testing = false;
    dxButton3->setEnabled(true);
    if (works)
        m_messages.information(kTestCaption, QStringLiteral("Bağlantı sınaması başarılı oldu"));
    else
        m_messages.error(kTestCaption, QStringLiteral("Bağlantı sınaması başarısız oldu"));
}

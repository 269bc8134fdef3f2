/*
 * Backs the database up into a folder picked from a tree, under a name that starts as today's
 * date. The constructor also checks the settings file, so its caller can ask settingsRefused
 * before showing the window. Choosing a folder only fills a text field, and the backup reads the
 * fields, not the tree. It runs while the window goes on handling events; the disabled button and
 * m_backingUp keep out a second backup and a close until it has ended.
 */
#include "tools/yedekle/backup_window.h"

#include <exception>

#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/db/database_settings.h"
#include "core/db/firebird_client.h"
#include "core/platform/message_service.h"
#include "core/platform/program_paths.h"
#include "core/ui/run_while_waiting.h"
#include "tools/yedekle/backup_file_name.h"
#include "tools/yedekle/backup_run.h"
#include "tools/yedekle/last_backup.h"

TForm1::TForm1(MessageService& messages, const QString& programRoot, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_messages(messages), m_programRoot(programRoot)
{
    setWindowTitle(QStringLiteral("Veri Tabanı Yedekleme"));
    buildControls();
    // The size hint needs the finished layout, and centring needs the fixed size.
    setFixedSize(sizeHint());
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    // Comes last because it fills controls that buildControls has made.
    FormCreate();
}

void TForm1::buildControls()
{
    Label4 = new QLabel(this);
    auto* last = new QHBoxLayout;
    last->addWidget(new QLabel(QStringLiteral("Son Yedekleme"), this));
    last->addWidget(Label4, 1);

    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QString());
    ShellTreeView1 = new QTreeView(this);
    ShellTreeView1->setModel(m_folders);
    // Column 0 is the folder's name. The model's other columns, such as size and date, are hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        ShellTreeView1->hideColumn(column);
    ShellTreeView1->header()->hide();
    ShellTreeView1->setMinimumSize(360, 300);

    Edit1 = new QLineEdit(this);
    LabeledEdit1 = new QLineEdit(this);
    dxButton1 = new QPushButton(QStringLiteral("Yedekle"), this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Dosya Adı"), this), 0, 0);
    fields->addWidget(Edit1, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral(".GBK"), this), 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("Yedeklenecek Yer"), this), 1, 0);
    fields->addWidget(LabeledEdit1, 1, 1, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(dxButton1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(last);
    layout->addWidget(ShellTreeView1);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // Only a folder the user chose counts: Qt makes the tree's first entry current, without
    // choosing it, when the tree first gets the focus.
    connect(ShellTreeView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ShellTreeView1Change(); });
    connect(dxButton1, &QPushButton::clicked, this, [this] { dxButton1Click(); });
}

QString TForm1::settingsPath() const
{
    return DatabaseSettings::settingsFile(m_programRoot);
}

void TForm1::FormCreate()
{
    // On a refusal the fields stay unfilled and the button stays off, and m_settingsRefused tells
    // the caller to give up.
    if (const std::optional<QString> refused = DatabaseSettings::settingsFileRefusal(settingsPath())) {
        m_settingsRefused = true;
        dxButton1->setEnabled(false);
        m_messages.error(QStringLiteral("Hata"), *refused);
        return;
    }
    Label4->setText(LastBackup::read(settingsPath()));
    Edit1->setText(defaultBackupName(QDate::currentDate()));
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A backup in progress would die with the tool's embedded engine.
    if (m_backingUp) {
        // The close request is dropped, not postponed: the user has to close the window again
        // after the backup.
        event->ignore();
        return;
    }
    FormClose();
    QWidget::closeEvent(event);
}

void TForm1::FormClose()
{
    if (m_settingsRefused)
        return;
    LastBackup::write(settingsPath(), QDateTime::currentDateTime());
}

void TForm1::ShellTreeView1Change()
{
    // The selection can also become empty, and then the last path stays in the field. Native
    // separators matter later, since backupFilePath picks its own separator from those in the
    // folder text.
    const QModelIndexList chosen = ShellTreeView1->selectionModel()->selectedRows();
    if (!chosen.isEmpty())
        LabeledEdit1->setText(QDir::toNativeSeparators(m_folders->filePath(chosen.first())));
}

void TForm1::dxButton1Click()
{
    // Disabled before events are handled again, so a second click cannot start another backup
    // inside this one.
    dxButton1->setEnabled(false);
    // A name of spaces alone counts as none. On 5 March 2026 the field would become 05032026, so
    // the user sees the name that is used.
    if (Edit1->text().trimmed().isEmpty())
        Edit1->setText(defaultBackupName(QDate::currentDate()));
    // Put together before the wait, so later edits to the fields do not change where this backup
    // goes.
    const QString backupFile = backupFilePath(LabeledEdit1->text(), Edit1->text());

    bool done = false;
    m_backingUp = true;
    try {
        runWhileWaiting([&] { runBackup(m_programRoot, backupFile); }, WhileWaiting::AllowUserInput);
        // Reached only when the backup threw nothing, so a failure brings neither a new time nor
        // the success message.
        done = true;
    } catch (const FirebirdClient::PasswordFileRefused& e) {
        m_messages.error(QStringLiteral("Hata"), e.message());
    } catch (const DbError& e) {
        m_messages.error(QStringLiteral("Hata"), backupFailureText(e));
    } catch (const std::exception& e) {
        m_messages.error(QStringLiteral("Hata"), QString::fromLocal8Bit(e.what()));
    }
    // Reached after success and after each failure caught above, so the window can be closed
    // again.
    m_backingUp = false;
    // The time stored is that of the backup's end, not of its start.
    if (done)
        LastBackup::write(settingsPath(), QDateTime::currentDateTime());

    dxButton1->setEnabled(true);
    if (done)
        m_messages.information(QStringLiteral("Yedekleme İşlemi"),
                               QStringLiteral("Yedekleme işlemi başarıyla tamamlandı..."));
}

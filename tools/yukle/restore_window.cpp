/*
 * Restores a backup file into a database file whose folder, name and page size the user sets. The
 * constructor fills in the defaults and checks the settings file, and a refusal leaves the restore
 * button off. The button handler asks before replacing an existing file, copies the inputs out of
 * the controls and hands them to runRestore. Events are handled while that runs, so the disabled
 * button and m_restoring keep out a second restore and a close until it has ended.
 */
#include "tools/yukle/restore_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/db/database_settings.h"
#include "core/db/db_error.h"
#include "core/platform/message_service.h"
#include "core/ui/run_while_waiting.h"
#include "core/ui/window_parts.h"
#include "tools/yukle/restore_run.h"

namespace {

const QString kResultCaption = QStringLiteral("Yükleme Sonucu");

QToolButton* browseButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(QStringLiteral("..."));
    return button;
}

} // namespace

TForm1::TForm1(MessageService& messages, const QString& programRoot, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_messages(messages), m_programRoot(programRoot)
{
    setWindowTitle(QStringLiteral("Veri Tabanı Geri Yükleme İşlemi"));
    buildControls();
    setFixedSize(sizeHint());
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    // Needs the controls, so it follows buildControls. A refusal is reported from here, before the
    // window is visible.
    FormCreate();
}

QString TForm1::programTitle()
{
    return QStringLiteral("Veri Tabanı Geri Yükleme");
}

void TForm1::buildControls()
{
    Edit1 = new QLineEdit(this);
    // Read-only, so the path can come only from the file dialog.
    Edit1->setReadOnly(true);
    Edit1->setMinimumWidth(320);
    Edit1Button = browseButton(this);
    Edit2 = new QLineEdit(this);
    Edit2->setReadOnly(true);
    Edit2Button = browseButton(this);
    ComboBox1 = new QComboBox(this);
    // These are page sizes in bytes. The engine may take another size than the one chosen, which
    // dxButton1Click reports after the restore.
    ComboBox1->addItems(
        {QStringLiteral("1024"), QStringLiteral("2048"), QStringLiteral("4096"), QStringLiteral("8192")});
    ComboBox1->setCurrentText(QStringLiteral("4096"));
    Edit3 = new QLineEdit(QStringLiteral("Tulvanex"), this);
    dxButton1 = new QPushButton(QStringLiteral("Yükle"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Yedek Dosya"), this), 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Edit1Button, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Yüklenecek Yer"), this), 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(Edit2Button, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Sayfa Sayısı"), this), 2, 0);
    grid->addWidget(ComboBox1, 2, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Dosya Adı"), this), 3, 0);
    grid->addWidget(Edit3, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(dxButton1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(Edit1Button, &QToolButton::clicked, this, [this] { Edit1ButtonClick(); });
    connect(Edit2Button, &QToolButton::clicked, this, [this] { Edit2ButtonClick(); });
    connect(dxButton1, &QPushButton::clicked, this, [this] { dxButton1Click(); });
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A restore in progress would die with the tool's embedded engine.
    if (m_restoring)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void TForm1::FormCreate()
{
    // The program root is the first target folder. cleanPath removes detours, so /srv/app/yukle/..
    // is shown as /srv/app.
    Edit2->setText(QDir::toNativeSeparators(QDir::cleanPath(m_programRoot)));
    const QString settings = DatabaseSettings::settingsFile(m_programRoot);
    if (const std::optional<QString> refused = DatabaseSettings::settingsFileRefusal(settings)) {
        m_settingsRefused = true;
        dxButton1->setEnabled(false);
        m_messages.error(programTitle(), *refused);
    }
}

// The dialog opens in the target folder shown in Edit2, not in the folder of an earlier choice.
// Cancelling keeps the file already chosen.
void TForm1::Edit1ButtonClick()
{
    // The file names of the backups differ in case (".Gbk", ".gbk").
    const QString chosen =
        m_messages.openFileName(QString(), Edit2->text(), QStringLiteral("*.gbk (*.gbk *.Gbk *.GBK)"));
    if (!chosen.isEmpty())
        Edit1->setText(chosen);
}

void TForm1::Edit2ButtonClick()
{
    // Starts from the folder now shown. An empty answer means that the user cancelled, and the
    // field stays as it is.
    const QString chosen =
        m_messages.existingFolder(QStringLiteral("Veritabanının Yükleneceği Klasörü Seçiniz"), Edit2->text());
    if (!chosen.isEmpty())
        Edit2->setText(QDir::toNativeSeparators(chosen));
}

void TForm1::dxButton1Click()
{
    dxButton1->setEnabled(false);
    // Lets the disabled button be drawn before the work begins. The button is already off, so a
    // click waiting in the queue cannot enter this handler again.
    QApplication::processEvents();

    const QString name = Edit3->text();
    const QString database = restoreTargetFile(Edit2->text(), name);
    // With the folder /srv/data and the name deneme, the file looked for is /srv/data/deneme.gdb.
    // The question comes only when it exists, and any answer but yes ends here with nothing
    // changed and the button on again.
    if (QFile::exists(database) &&
        !m_messages.askYesNo(QStringLiteral("Vosku Uyarı"), replaceQuestion(name))) {
        dxButton1->setEnabled(true);
        return;
    }

    // The inputs are copied before the wait, because the user can still change the fields while
    // the restore runs.
    const QString backupFile = Edit1->text();
    const int pageSize = ComboBox1->currentText().toInt();
    RestoreReport report;
    bool done = false;
    // Set just before events are handled again and cleared after the catches, so closeEvent
    // refuses to close for the length of the restore.
    m_restoring = true;
    try {
        runWhileWaiting([&] { report = runRestore(m_programRoot, backupFile, database, pageSize); },
                        WhileWaiting::AllowUserInput);
        // Reached only when runRestore threw nothing; the report is read below only in that case.
        done = true;
    } catch (const DbError& e) {
        showDbError(m_messages, e, programTitle());
    } catch (const std::exception& e) {
        m_messages.error(programTitle(), QString::fromLocal8Bit(e.what()));
    }
    m_restoring = false;

    if (done) {
        // If 1024 was asked for and the engine took 4096, the warning names both sizes, and the
        // success message follows it. With equal sizes the note is empty and only the success
        // message appears.
        const QString note = pageSizeNote(pageSize, report.pageSize);
        if (!note.isEmpty())
            m_messages.message(kResultCaption, note, MessageService::Icon::Warning);
        m_messages.information(kResultCaption, QStringLiteral("Yükleme işlemi başarıyla tamamlandı..."));
    }
    // Comes after the messages, so a new restore can start only when the result of this one has
    // been shown.
    dxButton1->setEnabled(true);
}

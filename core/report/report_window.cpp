/*
 * Runs the report preview window from template to paper or file. A caller loads a template, binds
 * data and sets variables, then calls showPreparedReport; the preparation delivers pages, and its
 * signals update the preview, the page label and the progress panel. Once it is complete and
 * nothing runs, the output buttons hand a copy of the report to startTask, which prints or exports
 * it. m_navigation holds the wanted page and zoom, and applyNavigation carries them to the
 * preview. F10 opens the template editor, whose text returns through applyTemplateText and is
 * prepared anew.
 */
#include "core/report/report_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/platform/message_service.h"
#include "core/platform/program_paths.h"
#include "core/platform/turkish_format.h"
#include "core/report/report.h"
#include "core/report/report_pdf_export.h"
#include "core/report/report_preparation.h"
#include "core/report/report_preview.h"
#include "core/report/report_renderer.h"
#include "core/report/report_spreadsheet_export.h"
#include "core/report/report_task.h"
#include "core/report/report_template_editor.h"
#include "core/report/report_template_parser.h"
#include "core/report/report_toolbar_icons.h"

namespace {

const QString ErrorCaption = QStringLiteral("Rapor Hatası");
const QString RightsText =
    QStringLiteral("Bu bölüm ile ilgili işlem yapmanız için yetkiniz yok. Lütfen daha fazla "
                   "bilgi için sistem yöneticiniz ile görüşünüz.");

// The print dialog m_printDialog starts out with. The user's choices go into the printer passed
// in, which the print task then paints on; false means the user cancelled.
bool systemPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

// Builds the window and connects its parts, but prepares nothing: that waits for
// showPreparedReport, when template, data and variables are in place.
TfrmReportView::TfrmReportView(MessageService& messages, const QString& programRoot, bool administrator,
                               QWidget* parent)
    : QDialog(parent), m_messages(messages), m_programRoot(programRoot), m_administrator(administrator),
      m_report(std::make_unique<Report>()), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      m_printDialog(systemPrintDialog), m_bsSkinToolBar1(new QToolBar(this)),
      m_frxPreview1(new ReportPreview(this)), m_pageLabel(new QLabel(this)), m_pnlProgress(new QWidget(this)),
      m_lblProgress(new QLabel(m_pnlProgress)), m_pbProgress(new QProgressBar(m_pnlProgress)),
      m_btnCancel(new QPushButton(QStringLiteral("İptal"), m_pnlProgress)),
      m_preparation(std::make_unique<ReportPreparation>()), m_task(std::make_unique<ReportTask>())
{
    setObjectName(QStringLiteral("frmReportView"));
    setWindowTitle(QStringLiteral("Rapor Önizleme"));
    // The flags replace the default set of a dialog, so the title and the close button have to be
    // named along with the minimise and maximise buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // Where nothing maximises the window (no window manager), it would open at the size of its
    // toolbar: it starts as large as the screen lets it.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);

    m_bsSkinToolBar1->setObjectName(QStringLiteral("bsSkinToolBar1"));
    m_bsSkinToolBar1->setIconSize(QSize(32, 32));
    m_bsSkinToolBar1->setMovable(false);
    addButton(QStringLiteral("bsSkinSpeedButton1"), ReportToolbarIcon::ZoomOut, QString(),
              &TfrmReportView::bsSkinSpeedButton1Click)
        ->setVisible(false); // a toolbar shows its widgets through their actions
    addButton(QStringLiteral("bsSkinSpeedButton4"), ReportToolbarIcon::ZoomIn, QStringLiteral("Yakınlaştır"),
              &TfrmReportView::bsSkinSpeedButton4Click);
    addButton(QStringLiteral("bsSkinSpeedButton5"), ReportToolbarIcon::ZoomOut, QStringLiteral("Uzaklaştır"),
              &TfrmReportView::bsSkinSpeedButton5Click);
    m_bsSkinToolBar1->addSeparator();
    addButton(QStringLiteral("bsSkinSpeedButton6"), ReportToolbarIcon::First, QStringLiteral("İlk Sayfa"),
              &TfrmReportView::bsSkinSpeedButton6Click);
    addButton(QStringLiteral("bsSkinSpeedButton7"), ReportToolbarIcon::Previous,
              QStringLiteral("Önceki Sayfa"), &TfrmReportView::bsSkinSpeedButton7Click);
    addButton(QStringLiteral("bsSkinSpeedButton8"), ReportToolbarIcon::Next, QStringLiteral("Sonraki Sayfa"),
              &TfrmReportView::bsSkinSpeedButton8Click);
    addButton(QStringLiteral("bsSkinSpeedButton9"), ReportToolbarIcon::Last, QStringLiteral("Son Sayfa"),
              &TfrmReportView::bsSkinSpeedButton9Click);
    m_bsSkinToolBar1->addSeparator();
    // Print and the two exports are collected here, so that updateActions can switch them
    // together; zooming and paging stay usable while pages are still coming.
    m_outputActions << addButton(QStringLiteral("bsSkinSpeedButton10"), ReportToolbarIcon::Print,
                                 QStringLiteral("Yazdır"), &TfrmReportView::bsSkinSpeedButton10Click);
    m_outputActions << addButton(QStringLiteral("bsSkinSpeedButton12"), ReportToolbarIcon::Pdf,
                                 QStringLiteral("PDF Olarak Kaydet"),
                                 &TfrmReportView::bsSkinSpeedButton12Click);
    m_outputActions << addButton(QStringLiteral("bsSkinSpeedButton13"), ReportToolbarIcon::Spreadsheet,
                                 QStringLiteral("Excel Çalışma Kitabı Olarak Kaydet"),
                                 &TfrmReportView::bsSkinSpeedButton13Click);
    m_bsSkinToolBar1->addSeparator();
    addButton(QStringLiteral("bsSkinSpeedButton14"), ReportToolbarIcon::Close, QStringLiteral("Kapat"),
              &TfrmReportView::bsSkinSpeedButton14Click);
    m_bsSkinToolBar1->addSeparator();
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    m_bsSkinToolBar1->addWidget(m_pageLabel);

    m_frxPreview1->setObjectName(QStringLiteral("frxPreview1"));
    // The preview is given the preparation's own report once. Later changes to it are announced
    // with updatePreview, addPages or repaintPages, not with another setReport.
    m_frxPreview1->setReport(&m_preparation->report());
    connect(m_frxPreview1, &ReportPreview::currentPageChanged, this, [this](int page) {
        // The user's scrolling moves the current page too; a zoom while showing a page
        // asked for does not.
        if (m_applying)
            return;
        // Only the stored page and the label follow the user. Calling applyNavigation here would
        // set the page on the preview again in the middle of the scrolling.
        m_navigation.setPage(page);
        showPageNumber();
    });

    // The progress of preparing, exporting and printing, at the foot of the window.
    m_pnlProgress->setObjectName(QStringLiteral("pnlProgress"));
    m_lblProgress->setObjectName(QStringLiteral("lblProgress"));
    m_pbProgress->setObjectName(QStringLiteral("pbProgress"));
    m_pbProgress->setTextVisible(false);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Keeps the keyboard focus where it was when the button is clicked.
    m_btnCancel->setFocusPolicy(Qt::NoFocus);
    auto* progressLayout = new QHBoxLayout(m_pnlProgress);
    progressLayout->setContentsMargins(8, 4, 8, 4);
    progressLayout->addWidget(m_lblProgress);
    progressLayout->addWidget(m_pbProgress, 1);
    progressLayout->addWidget(m_btnCancel);
    m_pnlProgress->hide();
    connect(m_btnCancel, &QPushButton::clicked, this, &TfrmReportView::cancelWork);
    connect(m_preparation.get(), &ReportPreparation::pagesAdded, this, &TfrmReportView::showPagesAdded);
    connect(m_preparation.get(), &ReportPreparation::progressed, this, &TfrmReportView::showProgressFigures);
    // After a restart the page count may be lower than the one shown, so the count is taken anew
    // before the preview and the page position are brought up to date.
    connect(m_preparation.get(), &ReportPreparation::restarted, this, [this] {
        m_navigation.setPageCount(m_preparation->report().pageCount());
        m_frxPreview1->updatePreview();
        applyNavigation();
    });
    connect(m_preparation.get(), &ReportPreparation::finished, this, &TfrmReportView::preparationFinished);
    // Preparation and output report to the same slot, as they share one progress panel.
    connect(m_task.get(), &ReportTask::progressed, this, &TfrmReportView::showProgressFigures);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bsSkinToolBar1);
    layout->addWidget(m_frxPreview1, 1);
    layout->addWidget(m_pnlProgress);

    // Installed on the application, so that F10 is seen whichever child widget has the focus;
    // eventFilter then narrows it to this window.
    qApp->installEventFilter(this);
    applyNavigation();
    updateActions();
}

// The signals are cut first, so that stopping the work cannot call back into a window being
// destroyed. The wait for the task belongs in this body, while the members still exist: the print
// work holds a bare pointer to m_printer.
TfrmReportView::~TfrmReportView()
{
    qApp->removeEventFilter(this);
    m_frxPreview1->disconnect(this);
    m_task->disconnect(this);
    m_preparation->disconnect(this);
    m_task->stopAndWait();
    m_preparation.reset();
}

// Returns the toolbar's action and not the button, because showing, hiding and enabling a widget
// in a toolbar go through its action. The button takes no focus, so a click leaves the keyboard
// where it was.
QAction* TfrmReportView::addButton(const QString& name, ReportToolbarIcon icon, const QString& tip,
                                   void (TfrmReportView::*handler)())
{
    auto* button = new QToolButton(m_bsSkinToolBar1);
    button->setObjectName(name);
    button->setIcon(reportToolbarIcon(icon));
    button->setIconSize(QSize(32, 32));
    button->setFixedSize(38, 38);
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, handler);
    return m_bsSkinToolBar1->addWidget(button);
}

ReportTemplateEditor* TfrmReportView::templateEditor() const
{
    return m_editor;
}

// The name is kept even when loading fails; it later suggests the export file name and serves as
// PDF title and sheet name. A template error ends in a message here and does not reach the caller.
// The pages do not change until showPreparedReport.
void TfrmReportView::loadTemplate(const QString& name)
{
    m_templateName = name;
    try {
        m_report->loadTemplate(m_programRoot, name);
    } catch (const ReportTemplateError& e) {
        m_messages.error(ErrorCaption, QStringLiteral("Rapor şablonu okunamadı.\n%1").arg(e.text()));
    }
}

// Takes effect with the next showPreparedReport, which hands both datasets to the preparation.
// They are passed as pointers, so the caller has to keep them alive while rows are being read.
void TfrmReportView::bindData(const ReportDataset* master, const ReportDataset* detail)
{
    m_report->bindMaster(master);
    m_report->bindDetail(detail);
}

void TfrmReportView::setVariables(const ReportVariables& variables)
{
    m_report->setVariables(variables);
}

const PreparedReport& TfrmReportView::prepared() const
{
    return m_preparation->report();
}

// Covers both kinds of background work, as an export must not start during either.
bool TfrmReportView::isBusy() const
{
    return m_preparation->isRunning() || m_task->isRunning();
}

// The one cancel button serves preparation and output, so both are told to stop. The progress
// panel is not hidden here but by the handlers of the finished signals.
void TfrmReportView::cancelWork()
{
    m_preparation->stop();
    m_task->stop();
}

void TfrmReportView::showPreparedReport()
{
    // Started before showProgress, which calls updateActions: that asks isBusy, and with nothing
    // running yet the output buttons could stay enabled from the report before.
    m_preparation->start(m_report->sharedTemplate(), m_report->master(), m_report->detail(),
                         m_report->variables(), QDate::currentDate());
    // Cleared before applyNavigation writes the page label, or the note of an earlier stop would
    // show beside the new report.
    m_preparationStopped = false;
    // A count of 0 makes showPagesAdded take the next pages as the first ones.
    m_navigation.setPageCount(0);
    m_frxPreview1->updatePreview();
    applyNavigation();
    showProgress(QStringLiteral("Rapor hazırlanıyor"), QStringLiteral("satır"));
}

// pageCount is the new total, not the number of pages added.
void TfrmReportView::showPagesAdded(int pageCount)
{
    // Read before the count is replaced. The first pages need the zoom and the page applied; for
    // later ones only the label changes, so that the user's place in the preview is not disturbed.
    const bool first = m_navigation.pageCount() == 0;
    m_navigation.setPageCount(pageCount);
    m_frxPreview1->addPages();
    if (first)
        applyNavigation();
    else
        showPageNumber();
}

void TfrmReportView::preparationFinished(bool complete)
{
    // A stopped preparation keeps the pages it made, and the label says that it was stopped.
    m_preparationStopped = !complete;
    m_pnlProgress->hide();
    m_frxPreview1->repaintPages(); // the page count is in the texts now
    updateActions();
    showPageNumber();
    // Problems are told last, when panel, buttons and label already show the final state behind
    // the message. They are told for a stopped preparation too.
    const PreparedReport& prepared = m_preparation->report();
    if (!prepared.problems.isEmpty())
        m_messages.error(ErrorCaption, QStringLiteral("Rapor hazırlanırken şu sorunlar bulundu:\n") +
                                           prepared.problems.join(u'\n'));
}

// Call it once the work has started, since updateActions reads isBusy. With an empty unit the
// label keeps this text and showProgressFigures moves only the bar.
void TfrmReportView::showProgress(const QString& what, const QString& unit)
{
    m_progressText = what;
    m_progressUnit = unit;
    m_lblProgress->setText(what + QStringLiteral("…"));
    m_pbProgress->setRange(0, 0); // busy until the first figures come
    m_pnlProgress->show();
    updateActions();
}

// A negative total means that it is not known: the bar then shows only that work goes on, and the
// label gives the amount done alone.
void TfrmReportView::showProgressFigures(qint64 done, qint64 total)
{
    // Rows read as they are reached may not be counted before the last one.
    const bool counted = total >= 0;
    // The bar counts in thousandths, because its values are int while the figures are qint64: 1500
    // of 6000 rows set it to 250. A total of 0 sets it to 0 and avoids the division.
    m_pbProgress->setRange(0, counted ? 1000 : 0);
    if (counted)
        m_pbProgress->setValue(total > 0 ? int(done * 1000 / total) : 0);
    if (m_progressUnit.isEmpty())
        return;
    const QLocale& locale = TurkishFormat::locale();
    m_lblProgress->setText(
        counted ? QStringLiteral("%1: %2 / %3 %4")
                      .arg(m_progressText, locale.toString(done), locale.toString(total), m_progressUnit)
                : QStringLiteral("%1: %2 %3").arg(m_progressText, locale.toString(done), m_progressUnit));
}

// Output needs a complete report and no running work. This has to be called again whenever either
// changes, as nothing else switches these buttons.
void TfrmReportView::updateActions()
{
    const bool ready = !isBusy() && m_preparation->isComplete();
    for (QAction* action : std::as_const(m_outputActions))
        action->setEnabled(ready);
}

// Runs work as the background task and shows its progress. work returns whether it succeeded, and
// has to fill the error text when it fails for any reason but a stop.
void TfrmReportView::startTask(const QString& caption, const QString& what, const QString& unit,
                               OutputWork work)
{
    // The task writes from its own copy: the pages are shared, not copied.
    const PreparedReport report = m_preparation->report();
    // The handler carries the caption of one task, so the one from the task before is removed;
    // otherwise an error would be shown once for each task started so far.
    disconnect(m_task.get(), &ReportTask::finished, this, nullptr);
    connect(m_task.get(), &ReportTask::finished, this, [this, caption](bool, const QString& error) {
        m_pnlProgress->hide();
        updateActions();
        if (!error.isEmpty())
            m_messages.error(caption, error);
    });
    m_task->start([report, work = std::move(work)](const ReportProgress& progress) {
        QString error;
        const bool done = work(report, &error, progress);
        // Failure without an error text counts as stopped by the user. A cancelled print gives
        // false and an empty text, so the handler above shows no message.
        return ReportTask::Outcome{!done && error.isEmpty(), error};
    });
    showProgress(what, unit);
}

void TfrmReportView::applyNavigation()
{
    // Setting the zoom can move the preview to another page and signal it. While the flag is set
    // that signal is ignored, so m_navigation keeps the page asked for; the flag gets its old
    // value back on return.
    const QScopedValueRollback applying(m_applying, true);
    m_frxPreview1->setZoomFactor(m_navigation.zoom());
    // Page 0 means there are no pages yet. The page comes after the zoom, which may have shifted
    // the view.
    if (m_navigation.page() > 0)
        m_frxPreview1->setCurrentPage(m_navigation.page());
    showPageNumber();
}

// The queued call runs only after this handler has returned to the event loop.
void TfrmReportView::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Once the window has its size, show the current page again from its top.
    QMetaObject::invokeMethod(this, &TfrmReportView::applyNavigation, Qt::QueuedConnection);
}

void TfrmReportView::showPageNumber()
{
    QString text = QStringLiteral("Sayfa %1 / %2").arg(m_navigation.page()).arg(m_navigation.pageCount());
    if (m_preparationStopped)
        text += QStringLiteral(" (hazırlama durduruldu)");
    m_pageLabel->setText(text);
}

void TfrmReportView::bsSkinSpeedButton1Click()
{
    m_navigation.setZoom(0);
    applyNavigation();
}

void TfrmReportView::bsSkinSpeedButton4Click()
{
    m_navigation.zoomIn();
    applyNavigation();
}

void TfrmReportView::bsSkinSpeedButton5Click()
{
    m_navigation.zoomOut();
    applyNavigation();
}

void TfrmReportView::bsSkinSpeedButton6Click()
{
    m_navigation.first();
    applyNavigation();
}

void TfrmReportView::bsSkinSpeedButton7Click()
{
    m_navigation.previous();
    applyNavigation();
}

void TfrmReportView::bsSkinSpeedButton8Click()
{
    m_navigation.next();
    applyNavigation();
}

void TfrmReportView::bsSkinSpeedButton9Click()
{
    m_navigation.last();
    applyNavigation();
}

void TfrmReportView::bsSkinSpeedButton10Click()
{
    // The checks come in this order so that the print dialog opens only when there is a complete
    // report and no other work.
    if (isBusy() || !m_preparation->isComplete() || !m_printDialog(*m_printer, this))
        return;
    // The work gets a bare pointer and does not own the printer; the destructor waits for the task
    // before the printer goes.
    QPrinter* printer = m_printer.get();
    startTask(ErrorCaption, QStringLiteral("Yazdırılıyor"), QStringLiteral("sayfa"),
              [printer](const PreparedReport& report, QString* error, const ReportProgress& progress) {
                  // Tells a cancelled print from a failed one: paintReport reports both as not
                  // printed, but only the failure may set an error text.
                  bool stopped = false;
                  const bool printed = ReportRenderer::paintReport(*printer, report, [&](int done) {
                      stopped = !progress(done, report.pageCount());
                      if (stopped)
                          printer->abort(); // nothing of it reaches the printer
                      return !stopped;
                  });
                  if (!printed && !stopped)
                      *error = QStringLiteral("Rapor yazdırılamadı.");
                  return printed;
              });
}

// The file to export to, with its suffix; empty when the user cancelled. The dialog asks
// before overwriting; a suffix added here asks again when that file exists.
QString TfrmReportView::exportPath(const QString& caption, const QString& suffix, const QString& filter)
{
    // Without a template name the suggestion is "Rapor", in the Temp folder below the program
    // root.
    const QString name = m_templateName.isEmpty() ? QStringLiteral("Rapor") : m_templateName;
    const QString suggested =
        ProgramPaths::below(m_programRoot, QStringLiteral("Temp/%1.%2").arg(name, suffix));
    QString path = m_messages.saveFileName(caption, suggested, filter);
    if (path.isEmpty())
        return QString();
    // Compared without case, so "LISTE.PDF" stays as it is, while "liste.v2" has the suffix "v2"
    // and becomes "liste.v2.pdf". The dialog asked about the name without the added suffix, hence
    // the second question.
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0) {
        path += u'.' + suffix;
        if (QFileInfo::exists(path) &&
            !m_messages.askYesNo(
                caption,
                QStringLiteral("%1 zaten var. Üzerine yazılsın mı?").arg(QDir::toNativeSeparators(path))))
            return QString();
    }
    return path;
}

void TfrmReportView::bsSkinSpeedButton12Click()
{
    if (isBusy() || !m_preparation->isComplete())
        return;
    const QString caption = QStringLiteral("PDF Olarak Kaydet");
    const QString path = exportPath(caption, QStringLiteral("pdf"), QStringLiteral("PDF Dosyası (*.pdf)"));
    if (path.isEmpty())
        return;
    // Title and path are captured by value, because the work may still run after this handler has
    // returned.
    const QString title = m_templateName;
    startTask(caption, QStringLiteral("PDF dosyası yazılıyor"), QStringLiteral("sayfa"),
              [path, title](const PreparedReport& report, QString* error, const ReportProgress& progress) {
                  return exportReportToPdf(report, path, title, error, progress);
              });
}

void TfrmReportView::bsSkinSpeedButton13Click()
{
    if (isBusy() || !m_preparation->isComplete())
        return;
    const QString caption = QStringLiteral("Excel Çalışma Kitabı Olarak Kaydet");
    const QString path =
        exportPath(caption, QStringLiteral("xml"), QStringLiteral("Excel XML Çalışma Kitabı (*.xml)"));
    if (path.isEmpty())
        return;
    const QString sheet = m_templateName;
    // The empty unit keeps figures out of the label; only the bar follows the export.
    startTask(caption, QStringLiteral("Excel çalışma kitabı yazılıyor"), QString(),
              [path, sheet](const PreparedReport& report, QString* error, const ReportProgress& progress) {
                  return exportReportToSpreadsheet(report, path, sheet, error, progress);
              });
}

void TfrmReportView::bsSkinSpeedButton14Click()
{
    close();
}

// True means the key was used, and eventFilter then stops the event from going further.
bool TfrmReportView::FormKeyDown(int key)
{
    if (key == Qt::Key_F10) {
        designReport();
        return true;
    }
    return false;
}

// Opens the template editor for administrators only. While one is open, another F10 brings it to
// the front, so that two editors never hold different texts of the same template.
void TfrmReportView::designReport()
{
    if (!m_administrator) {
        m_messages.error(QStringLiteral("Yetki Kısıtlaması"), RightsText);
        return;
    }
    if (m_editor) {
        m_editor->raise();
        m_editor->activateWindow();
        return;
    }
    // Editing a file that could not be written back as it is would spoil it.
    if (!m_report->fileProblem().isEmpty()) {
        m_messages.error(ErrorCaption,
                         QStringLiteral("Rapor şablonu düzenlenemez.\n%1").arg(m_report->fileProblem()));
        return;
    }
    // Without a loaded file the editor gets the path of a template named "Rapor", and without any
    // text the blank template to start from.
    const QString path = m_report->path().isEmpty()
                             ? Report::templatePath(m_programRoot, QStringLiteral("Rapor"))
                             : m_report->path();
    const QString text = m_report->text().isEmpty() ? Report::blankTemplateText() : m_report->text();
    m_editor = new ReportTemplateEditor(m_messages, path, m_report->fileText(), text, this);
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    // Preview and save share one slot, so a text not yet saved can be seen in the window as well.
    connect(m_editor, &ReportTemplateEditor::previewRequested, this, &TfrmReportView::applyTemplateText);
    connect(m_editor, &ReportTemplateEditor::saved, this, &TfrmReportView::applyTemplateText);
    m_editor->open();
}

// When the text cannot be read, the message is shown and no preparation starts, so the pages on
// screen stay as they are.
void TfrmReportView::applyTemplateText(const QString& text)
{
    try {
        m_report->loadText(text);
    } catch (const ReportTemplateError& e) {
        m_messages.error(ErrorCaption, e.text());
        return;
    }
    showPreparedReport();
}

bool TfrmReportView::eventFilter(QObject* watched, QEvent* event)
{
    // An application filter sees the events of all objects, not only widgets, so the widget test
    // has to precede the cast. The window test leaves out the editor and message boxes.
    // FormKeyDown comes last because it already acts on the key.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this &&
        FormKeyDown(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

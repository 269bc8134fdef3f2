#pragma once

#include <functional>
#include <memory>

#include <QDialog>
#include <QPointer>

#include "core/report/preview_navigation.h"
#include "core/report/report_progress.h"

class MessageService;
class QAction;
class QLabel;
class QPrinter;
class QProgressBar;
class QPushButton;
class QToolBar;
class Report;
class ReportPreparation;
class ReportPreview;
class ReportTask;
struct PreparedReport;
class ReportDataset;
class ReportTemplateEditor;
class ReportVariables;
enum class ReportToolbarIcon;

// "Rapor Önizleme": previews one prepared report, pages, zooms, prints and exports it; F10
// opens the template editor for the administrator. The caller creates it, loads the
// template, binds the data, sets the variables, calls showPreparedReport() and shows it
// (showReport() in show_report.h does all of that).
//
// Preparing, exporting and printing run on a thread of their own with their progress shown
// at the foot of the window and an "İptal" button; the first page shows as soon as it is
// laid out. Printing and exports wait until the report is prepared whole.
class TfrmReportView : public QDialog {
    Q_OBJECT

public:
    // Asked before printing; true when the user chose to print. The default shows the
    // system's print dialog.
    using PrintDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;

    // Templates are read below the program root and exports offered in its Temp/.
    TfrmReportView(MessageService& messages, const QString& programRoot, bool administrator,
                   QWidget* parent = nullptr);
    ~TfrmReportView() override;

    // Report/<name>.fr3. A missing file gives an empty report without a message; a file
    // that is not a template is reported and gives an empty report.
    void loadTemplate(const QString& name);
    // frxDBDataset1 and frxDBDataset2; either may be null. The rows belong to the caller and
    // must outlive the window.
    void bindData(const ReportDataset* master, const ReportDataset* detail = nullptr);
    void setVariables(const ReportVariables& variables);
    // Starts preparing the report anew and shows its pages as they come; what the engine
    // could not do is reported when it is done.
    void showPreparedReport();
    // Preparing, exporting or printing is under way.
    bool isBusy() const;
    // Stops what is under way ("İptal").
    void cancelWork();

    Report& report() { return *m_report; }
    // The pages prepared so far; the whole report once preparing is done.
    const PreparedReport& prepared() const;
    double zoom() const { return m_navigation.zoom(); }
    int currentPage() const { return m_navigation.page(); }
    int pageCount() const { return m_navigation.pageCount(); }
    ReportPreview* preview() const { return m_frxPreview1; }
    ReportTemplateEditor* templateEditor() const;
    void setPrintDialog(PrintDialog dialog) { m_printDialog = std::move(dialog); }

    // Toolbar.
    void bsSkinSpeedButton1Click();  // zoom 0, which stays at the smallest zoom
    void bsSkinSpeedButton4Click();  // zoom in
    void bsSkinSpeedButton5Click();  // zoom out
    void bsSkinSpeedButton6Click();  // first page
    void bsSkinSpeedButton7Click();  // previous page
    void bsSkinSpeedButton8Click();  // next page
    void bsSkinSpeedButton9Click();  // last page
    void bsSkinSpeedButton10Click(); // print
    void bsSkinSpeedButton12Click(); // PDF
    void bsSkinSpeedButton13Click(); // spreadsheet
    void bsSkinSpeedButton14Click(); // close
    // Every key of the window, before the focused control; true when handled.
    bool FormKeyDown(int key);
    // F10: the template editor, for the administrator only.
    void designReport();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QAction* addButton(const QString& name, ReportToolbarIcon icon, const QString& tip,
                       void (TfrmReportView::*handler)());
    void applyNavigation();
    void showPageNumber();
    void applyTemplateText(const QString& text);
    QString exportPath(const QString& caption, const QString& suffix, const QString& filter);
    void showPagesAdded(int pageCount);
    void preparationFinished(bool complete);
    // Writes the prepared report somewhere; false with the reason in `error`, or with an
    // empty `error` when `progress` stopped it.
    using OutputWork =
        std::function<bool(const PreparedReport& report, QString* error, const ReportProgress& progress)>;
    // Runs an export or printing on the task's thread, `what` shown meanwhile; a failure is
    // reported under `caption`.
    void startTask(const QString& caption, const QString& what, const QString& unit, OutputWork work);
    // `unit` names what the figures count ("satır", "sayfa"); without one only the bar moves.
    void showProgress(const QString& what, const QString& unit);
    void showProgressFigures(qint64 done, qint64 total);
    void updateActions();
    MessageService& m_messages;
    const QString m_programRoot;
    const bool m_administrator;
    QString m_templateName;
    std::unique_ptr<Report> m_report;
    PreviewNavigation m_navigation;
    std::unique_ptr<QPrinter> m_printer;
    PrintDialog m_printDialog;
    QToolBar* m_bsSkinToolBar1;
    ReportPreview* m_frxPreview1;
    QLabel* m_pageLabel;
    QWidget* m_pnlProgress;
    QLabel* m_lblProgress;
    QProgressBar* m_pbProgress;
    QPushButton* m_btnCancel;
    QList<QAction*> m_outputActions; // print and exports: only for a report prepared whole
    QPointer<ReportTemplateEditor> m_editor;
    bool m_applying = false;
    QString m_progressText;
    QString m_progressUnit;
    bool m_preparationStopped = false;
    // Declared last: stopped and waited for before the rest goes.
    std::unique_ptr<ReportPreparation> m_preparation;
    std::unique_ptr<ReportTask> m_task;
};

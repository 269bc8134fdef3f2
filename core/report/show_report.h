#pragma once

class MessageService;
class QString;
class QWidget;
class ReportDataset;
class ReportVariables;

// Shows Report/<templateName>.fr3 below the program root over the rows in the report window, modally, and
// frees the window when it closes. `master` is frxDBDataset1 and `detail` frxDBDataset2; either may be null
// (an empty form binds nothing). Variables are values: texts print as they are, dates as "dd.mm.yyyy".
// `administrator` allows the template editor (F10). Once the caller is back in the event loop, the
// memory the process has freed is given back to the system.
void showReport(QWidget* parent, MessageService& messages, const QString& programRoot,
                const QString& templateName, const ReportDataset* master, const ReportDataset* detail,
                const ReportVariables& variables, bool administrator);

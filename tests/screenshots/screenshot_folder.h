#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The folder the pictures go to; remembers what failed.
class ScreenshotFolder {
public:
    explicit ScreenshotFolder(QString path);

    // Renders the window as it is shown now into <folder>/<name>.png.
    void save(QWidget& window, const QString& name);
    // Notes a failure of a scene (a message the windows showed, a missing file).
    void fail(const QString& what) { m_failures << what; }

    const QString& path() const { return m_path; }
    const QStringList& failures() const { return m_failures; }

private:
    QString m_path;
    QStringList m_failures;
};

// The scenes, each on a database of its own.
void shootMasterdataWindows(ScreenshotFolder& folder);
void shootPersonnelWindows(ScreenshotFolder& folder);
void shootMainWindow(ScreenshotFolder& folder);
void shootReportWindow(ScreenshotFolder& folder);
void shootPersonnelFilterWindows(ScreenshotFolder& folder);
void shootTimesheetReports(ScreenshotFolder& folder);
void shootPayrollReportWindows(ScreenshotFolder& folder);

#include "core/ui/turkish_user_interface.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QListView>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeView>

#include "core/platform/qt_translation.h"
#include "core/platform/turkish_format.h"
#include "core/ui/turkish_file_list.h"

namespace {

// The places ("Bilgisayar") and the columns of the detail view whole, where the dialog's
// widths, made for English, would cut them.
void showWhole(QFileDialog& dialog)
{
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    if (splitter && places && splitter->count() == 2) {
        QList<int> sizes = splitter->sizes();
        const int needed = places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                           places->verticalScrollBar()->sizeHint().width();
        if (sizes[0] < needed) {
            sizes[1] -= needed - sizes[0];
            sizes[0] = needed;
            splitter->setSizes(sizes);
        }
    }
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        TurkishFileList::showWhole(*details);
}

// Gives every file dialog, Qt's internal ones too (printing to a file), the Turkish list
// before it is first shown, and widens its columns for it once the dialog has restored the
// widths it kept from the last time.
class TurkishFileDialogs : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish || event->type() == QEvent::Show) {
            if (auto* dialog = qobject_cast<QFileDialog*>(watched)) {
                if (!dialog->proxyModel())
                    dialog->setProxyModel(new TurkishFileList(dialog));
                if (event->type() == QEvent::Show)
                    showWhole(*dialog);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void speakTurkish(QApplication& app)
{
    loadQtTranslation(app);
    TurkishFormat::useAsDefault();
    // The desktop's own dialogs would speak its language.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    app.installEventFilter(new TurkishFileDialogs(&app));
}

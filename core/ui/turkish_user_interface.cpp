#include "core/ui/turkish_user_interface.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>

#include "core/platform/qt_translation.h"
#include "core/platform/turkish_format.h"
#include "core/ui/turkish_file_list.h"

namespace {

// Gives every file dialog, Qt's internal ones too (printing to a file), the Turkish list
// before it is first shown.
class TurkishFileDialogs : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish) {
            if (auto* dialog = qobject_cast<QFileDialog*>(watched); dialog && !dialog->proxyModel())
                dialog->setProxyModel(new TurkishFileList(dialog));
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

#include <QApplication>

#include <gtest/gtest.h>

#include "core/platform/turkish_format.h"
#include "tests/support/global_state_guard.h"

// Every test binary runs with an application object, windows offscreen, in the default locale
// of the programs.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    TurkishFormat::useAsDefault();
    ::testing::InitGoogleTest(&argc, argv);
    installGlobalStateGuard();
    return RUN_ALL_TESTS();
}

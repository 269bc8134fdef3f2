#include <QApplication>

#include <gtest/gtest.h>

#include "core/platform/termination_signals.h"
#include "core/platform/turkish_format.h"
#include "tests/support/global_state_guard.h"

// For the binaries that send themselves SIGTERM or SIGINT: both are blocked before
// anything else, as in every program of the suite, and arrive through TerminationSignals; the
// default locale is the programs' one.
int main(int argc, char** argv)
{
    TerminationSignals::block();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    TurkishFormat::useAsDefault();
    ::testing::InitGoogleTest(&argc, argv);
    installGlobalStateGuard();
    return RUN_ALL_TESTS();
}

#include "core/ui/long_run_progress.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A stage's text stays whole in the box up to its last count: a million rows in the Turkish way
// make a text longer than the box's first width.
TEST(LongRunProgress, EveryStageHasRoomForItsLastCount)
{
    const struct {
        const char* text;
        int total;
        const char* last; // the text at the stage's end
    } stages[] = {
        {"Kayıtlar siliniyor: %1 / %2", 12, "Kayıtlar siliniyor: 12 / 12"},
        {"Kayıtlar siliniyor: %1 / %2", 1'000'000, "Kayıtlar siliniyor: 1.000.000 / 1.000.000"},
        {"Silinen kayıtlar veri tabanından temizleniyor: %1 / %2", 1'000'000,
         "Silinen kayıtlar veri tabanından temizleniyor: 1.000.000 / 1.000.000"},
        // Without a total the count may reach the largest a list holds.
        {"Silinecek kayıtlar okunuyor: %1", 0, "Silinecek kayıtlar okunuyor: 99.999.999"},
    };
    QWidget window;
    window.resize(800, 600);
    window.show();
    LongRunProgress progress(&window);
    progress.begin();
    progress.show();
    for (const auto& stage : stages) {
        SCOPED_TRACE(stage.last);
        progress.setStage(QString::fromUtf8(stage.text), stage.total, true);
        progress.advance(0);
        EXPECT_GE(progress.label->width(),
                  progress.label->fontMetrics().horizontalAdvance(QString::fromUtf8(stage.last)));
    }
    progress.end();
}

} // namespace

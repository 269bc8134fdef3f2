#pragma once

#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

// Puts back, after each test, the process-wide settings a test may change: the default
// locale and the program root. The tests' main() installs one.
class GlobalStateGuard : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;

private:
    QLocale m_locale;
    QString m_programRoot;
};

void installGlobalStateGuard();

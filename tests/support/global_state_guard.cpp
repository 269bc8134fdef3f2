/*
 * Remembers the default locale and the program root as a test starts and sets back whichever
 * differs when it ends.
 */
#include "tests/support/global_state_guard.h"

#include "core/platform/program_paths.h"

void GlobalStateGuard::OnTestStart(const ::testing::TestInfo&)
{
    m_locale = QLocale();
    m_programRoot = ProgramPaths::root();
}

void GlobalStateGuard::OnTestEnd(const ::testing::TestInfo&)
{
    if (QLocale() != m_locale)
        QLocale::setDefault(m_locale);
    if (ProgramPaths::root() != m_programRoot)
        ProgramPaths::setRoot(m_programRoot);
}

// The listener list owns the guard and deletes it.
void installGlobalStateGuard()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new GlobalStateGuard);
}

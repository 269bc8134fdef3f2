#pragma once

#include <QString>

// The main program's own keys of Data/Options.ini, section "Program".
class ProgramOptions {
public:
    // Reads <root>/Data/Options.ini; a missing file gives the defaults.
    explicit ProgramOptions(const QString& programRoot);

    // StartPage and ExpectedPage: the start page shows only when both are set and equal.
    const QString& startPageAddress() const { return m_startPage; }
    const QString& expectedPageAddress() const { return m_expectedPage; }
    bool showsStartPage() const { return !m_startPage.isEmpty() && m_startPage == m_expectedPage; }

    // OstrivalArgument: the fixed argument of Ostrival, in GUID form (36 characters);
    // anything else gives the default.
    const QString& ostrivalArgument() const { return m_ostrivalArgument; }

    static QString defaultOstrivalArgument();

private:
    QString m_startPage;
    QString m_expectedPage;
    QString m_ostrivalArgument;
};

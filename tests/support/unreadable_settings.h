#pragma once

#include <QString>

#include <memory>

#include <gtest/gtest.h>

#include "tests/support/other_account.h"

class ScriptedMessageService;

// A settings file that is there but cannot be read by this process: a folder of that name, or
// another account's file of mode 0600 (needs root to give it away; the rights then apply to
// root too while the object lives).
class UnreadableSettings {
public:
    enum Kind { OtherAccountsFile, Folder };
    struct Case {
        const char* what;
        Kind kind;
        const char* because; // what the refusal says of it
    };
    static const Case cases[2];

    UnreadableSettings(const QString& path, Kind kind);

    // False when the case needs root and this process is not.
    bool isThere() const { return m_there; }

    // The one box shown is an error that names the file and says why it cannot be read.
    static ::testing::AssertionResult refused(const ScriptedMessageService& messages, const QString& file,
                                              const Case& c);

private:
    bool m_there = false;
    std::unique_ptr<FileRightsApply> m_rights;
};

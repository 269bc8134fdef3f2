#pragma once

#include <QString>

#include <memory>

#include "tests/support/other_account.h"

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

private:
    bool m_there = false;
    std::unique_ptr<FileRightsApply> m_rights;
};

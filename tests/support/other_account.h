#pragma once

#include <functional>
#include <optional>

#include <sys/types.h>

// Another account of the machine, for tests of what files let other accounts and this one do.
struct OtherAccount {
    uid_t uid;
    gid_t gid;

    // "nobody" and its group, when this process may act as it (it runs as root); else none.
    static std::optional<OtherAccount> nobody();

    // Runs work in a child process of this account and gives its result, or -1 when the child
    // could not become the account. Work must only make system calls (the child of a process
    // with threads may not take a lock another thread held).
    int run(const std::function<int()>& work) const;
};

// While it lives, this thread is refused what the files' owners, groups and modes refuse, root
// too: the capabilities that pass over them are set aside and given back afterwards.
class FileRightsApply {
public:
    FileRightsApply();
    ~FileRightsApply();
    FileRightsApply(const FileRightsApply&) = delete;
    FileRightsApply& operator=(const FileRightsApply&) = delete;

private:
    bool m_dropped = false;
};

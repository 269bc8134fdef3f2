/*
 * Lets tests meet file permissions that root would pass over. OtherAccount does the work in a
 * forked child that gives up root first and returns the result as its exit status; FileRightsApply
 * stays in the process and lowers capabilities for its own lifetime.
 */
#include "tests/support/other_account.h"

#include <grp.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Capabilities {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
};

// The capabilities that read, write and search past the mode bits, and lease others' files.
constexpr __u32 kFileRights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_LEASE);

} // namespace

std::optional<OtherAccount> OtherAccount::nobody()
{
    const passwd* account = ::getpwnam("nobody");
    if (::geteuid() != 0 || !account)
        return std::nullopt;
    return OtherAccount{account->pw_uid, account->pw_gid};
}

int OtherAccount::run(const std::function<int()>& work) const
{
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // The groups go first, since setuid takes away the right to change them; a failure at any
        // step ends the child before the work.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(255);
        ::_exit(work());
    }
    int status = 0;
    // 255 marks a failed change of account, so work must not return it; only eight bits come
    // through, so 256 would arrive as 0.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
}

FileRightsApply::FileRightsApply()
{
    Capabilities caps;
    if (::syscall(SYS_capget, &caps.header, caps.data) != 0 || !(caps.data[0].effective & kFileRights))
        return;
    // Only the effective set is lowered; the permitted set stays, which lets the destructor raise
    // the rights again.
    caps.data[0].effective &= ~kFileRights;
    m_dropped = ::syscall(SYS_capset, &caps.header, caps.data) == 0;
}

FileRightsApply::~FileRightsApply()
{
    Capabilities caps;
    if (!m_dropped || ::syscall(SYS_capget, &caps.header, caps.data) != 0)
        return;
    caps.data[0].effective |= kFileRights;
    ::syscall(SYS_capset, &caps.header, caps.data);
}

#pragma once
// Kills a writer at one exact moment: a child process runs `write`, and the
// system kills it when it first makes a given system call. No timing is
// involved, so the moment is hit on every run.
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

// True when the child was killed at a system call that `onCall` selects,
// false when it ended otherwise; nothing when the system cannot stop a process
// at a system call. `onCall` starts with the call's number loaded and returns
// SECCOMP_RET_KILL_PROCESS for the call to be killed at, else SECCOMP_RET_ALLOW.
#if defined(__x86_64__)
inline std::optional<bool> KillAtSystemCall(const std::vector<sock_filter>& onCall,
                                            const std::function<void()>& write) {
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    filter.insert(filter.end(), onCall.begin(), onCall.end());
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
            ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            ::_exit(3);
        try {
            write();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        return std::nullopt;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS;
}

// Killed when it first renames a file, which for a rewrite is after the
// complete new file got its hidden name and before it takes the original's
// place.
inline std::optional<bool> KillAtRename(const std::function<void()>& write) {
    return KillAtSystemCall(
        {
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rename, 3, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 2, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 1, 0),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        },
        write);
}

// Killed when it first makes the system call numbered `number` (__NR_fsetxattr,
// __NR_linkat, __NR_unlink...).
inline std::optional<bool> KillAtCall(unsigned number, const std::function<void()>& write) {
    return KillAtSystemCall(
        {
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, number, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        },
        write);
}

// Killed when it first sets a mode without the owner's write bit: a writer
// that opened up a read-only file's mode to open it is killed as it puts the
// mode back, while the file is writable by anyone it was readable by.
inline std::optional<bool> KillAtReadOnlyMode(const std::function<void()>& write) {
    // The low word of the call's second and third arguments.
    constexpr unsigned argument1 = offsetof(seccomp_data, args) + 8;
    constexpr unsigned argument2 = offsetof(seccomp_data, args) + 16;
    return KillAtSystemCall(
        {
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fchmod, 2, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_chmod, 1, 0),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fchmodat, 2, 4),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument1),
            BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, S_IWUSR, 2, 3),
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument2),
            BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, S_IWUSR, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        },
        write);
}

#else
// Processes are stopped at a system call on x86-64 alone.
inline std::optional<bool> KillAtRename(const std::function<void()>&) {
    return std::nullopt;
}
inline std::optional<bool> KillAtCall(unsigned, const std::function<void()>&) {
    return std::nullopt;
}
inline std::optional<bool> KillAtReadOnlyMode(const std::function<void()>&) {
    return std::nullopt;
}
#endif

#pragma once
// Root ignores file permissions, so a test of an unreadable folder runs its
// check as the user "nobody" when the tests run as root.
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>

// The check's answer, run in this process, or in a child process as "nobody"
// when this process is root; nothing when privileges cannot be dropped.
inline std::optional<bool> RunUnprivileged(const std::function<bool()>& check) {
    if (::geteuid() != 0)
        return check();
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return std::nullopt;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    constexpr int CannotDrop = 77;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
            ::setresuid(uid, uid, uid) != 0)
            ::_exit(CannotDrop);
        bool passed = false;
        try {
            passed = check();
        } catch (...) {
        }
        ::_exit(passed ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return std::nullopt;
    if (WIFEXITED(status) && WEXITSTATUS(status) == CannotDrop)
        return std::nullopt;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The user and group of "nobody", when there is one.
inline std::optional<std::pair<uid_t, gid_t>> NobodyIds() {
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return std::nullopt;
    return std::make_pair(nobody->pw_uid, nobody->pw_gid);
}

// Gives the file to "nobody"; false unless this process is root and may.
inline bool GiveToNobody(const std::string& path) {
    const auto ids = NobodyIds();
    return ::geteuid() == 0 && ids && ::chown(path.c_str(), ids->first, ids->second) == 0;
}

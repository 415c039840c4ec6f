#pragma once
// A check run in a child process that first mounts a disk of its own: the
// child ends with the check's answer, or with CannotMount when the machine
// would not let it mount, and the parent reads which.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace sv::test {

constexpr int CannotMount = 77;

// In the child: the check's answer in `folder`, a throw counting as failed.
inline bool PassesIn(const std::function<bool(const std::string& folder)>& check, const std::string& folder) {
    try {
        return check(folder);
    } catch (...) {
        return false;
    }
}

// In the parent: the answer the child ended with; nothing when it could not mount.
inline std::optional<bool> AnswerOf(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return std::nullopt;
    if (WIFEXITED(status) && WEXITSTATUS(status) == CannotMount)
        return std::nullopt;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace sv::test

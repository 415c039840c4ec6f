#pragma once
// A chain of nested folders whose innermost path is longer than the system
// allows. No call taking a whole path reaches its deep end, so it is made,
// filled and removed through folder descriptors (mkdirat, openat, unlinkat).
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sv::test {

class DeepFolder {
  public:
    // Nests folders of 200-character names below `root` (ending in '/') until
    // the innermost one's path, with its '/', reaches PATH_MAX.
    explicit DeepFolder(const std::string& root) {
        levels_.push_back({::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), root});
        const std::string name(200, 'd');
        while (levels_.back().path.size() < PATH_MAX) {
            const int parent = levels_.back().fd;
            ::mkdirat(parent, name.c_str(), 0755);
            levels_.push_back({::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC),
                               levels_.back().path + name + "/"});
        }
    }
    ~DeepFolder() {
        for (auto it = files_.rbegin(); it != files_.rend(); ++it)
            ::unlinkat(levels_[it->first].fd, it->second.c_str(), 0);
        const std::string name(200, 'd');
        for (std::size_t level = levels_.size() - 1; level > 0; --level) {
            ::close(levels_[level].fd);
            ::unlinkat(levels_[level - 1].fd, name.c_str(), AT_REMOVEDIR);
        }
        ::close(levels_.front().fd);
    }
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    // Level 0 is the root; the last level's path is too long to use.
    std::size_t lastLevel() const { return levels_.size() - 1; }
    const std::string& path(std::size_t level) const { return levels_[level].path; }

    void file(std::size_t level, const std::string& name, std::string_view content = {}) {
        const int fd =
            ::openat(levels_[level].fd, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            files_.emplace_back(level, name);
            [[maybe_unused]] const ssize_t written = ::write(fd, content.data(), content.size());
            ::close(fd);
        }
    }

  private:
    struct Level {
        int fd;
        std::string path;
    };
    std::vector<Level> levels_;
    std::vector<std::pair<std::size_t, std::string>> files_;
};

}  // namespace sv::test

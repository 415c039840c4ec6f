#pragma once
// A folder tree made for one test under the temporary folder, removed with it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class TempTree {
  public:
    explicit TempTree(std::string_view name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("sv-" + std::string(name) + "-XXXXXX")).string();
        root_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
        // Readable by every user, so a test may look at it with dropped privileges.
        std::filesystem::permissions(root_, std::filesystem::perms::all &
                                                ~std::filesystem::perms::others_write &
                                                ~std::filesystem::perms::group_write);
    }
    ~TempTree() {
        std::error_code ignored;
        // A locked folder is opened again so that it can go.
        for (auto it = std::filesystem::recursive_directory_iterator(
                 root_, std::filesystem::directory_options::skip_permission_denied, ignored);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
            if (it->is_directory(ignored) && !it->is_symlink(ignored))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // The root as a path, and with its trailing '/'.
    std::filesystem::path dir() const { return root_; }
    std::string root() const { return root_ + "/"; }
    std::string path(std::string_view relative) const { return root() + std::string(relative); }

    // Makes a file (and its folders) holding `content`; returns its path.
    std::string file(std::string_view relative, std::string_view content = "") const {
        const std::filesystem::path target = path(relative);
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << content;
        return target.string();
    }
    // Makes a folder; returns its path with a trailing '/'.
    std::string folder(std::string_view relative) const {
        std::filesystem::create_directories(path(relative));
        return path(relative) + "/";
    }
    void link(std::string_view relative, const std::string& target) const {
        std::filesystem::create_directory_symlink(target, path(relative));
    }

  private:
    std::string root_;
};

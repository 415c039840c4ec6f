#pragma once
// One language file and the reading rules every text lookup follows. The file
// is parsed once and parsed again only when it changes on disk, so the
// hundreds of lookups of a language switch cost one read.
#include "platform/IniFile.h"

#include <sys/types.h>
#include <time.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace sv {

// The path that designates no language file: every lookup gives its default.
inline constexpr std::string_view NoLanguageFile = "0";

// Longer values are cut to this many characters.
inline constexpr size_t MaxLanguageTextLength = 2047;

class LanguageFile {
  public:
    explicit LanguageFile(std::string path);

    const std::string& path() const { return path_; }

    // The value of `key` in `section` (both without regard to case), trimmed,
    // without one pair of enclosing quotes and cut to MaxLanguageTextLength
    // characters. A missing or unreadable file, section or key gives
    // `defaultText` without its trailing blanks; a present empty value gives "".
    // Safe to call from several threads at once.
    std::string text(std::string_view section, std::string_view key, std::string_view defaultText) const;

  private:
    // What identifies one version of the file on disk.
    struct FileStamp {
        dev_t device;
        ino_t inode;
        off_t size;
        timespec modified;
        bool operator==(const FileStamp& other) const;
    };

    std::shared_ptr<const platform::IniFile> contents() const;

    std::string path_;
    mutable std::mutex mutex_;
    mutable std::optional<FileStamp> stamp_;
    mutable std::shared_ptr<const platform::IniFile> contents_;
};

}  // namespace sv

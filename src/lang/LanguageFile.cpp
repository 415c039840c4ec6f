/*
 * Looks texts up in a language file that is parsed on demand and cached. Each lookup calls
 * contents(), which checks the file's stamp on disk and parses again only if it differs; text()
 * then cleans the value or falls back to the default. The mutex guards the stamp and the parsed
 * contents, which change together.
 */
#include "lang/LanguageFile.h"

#include "platform/Encoding.h"
#include "platform/SafeFile.h"
#include "platform/Utf8Chars.h"

#include <sys/stat.h>
#include <algorithm>

namespace sv {
namespace {

constexpr std::string_view Blanks = " \t";

// Language files are a few hundred kilobytes; anything far larger is not one,
// and is not read into memory.
constexpr off_t MaxLanguageFileSize = 16 * 1024 * 1024;

std::string_view withoutTrailingBlanks(std::string_view text) {
    const size_t last = text.find_last_not_of(Blanks);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view withoutBlanks(std::string_view text) {
    text = withoutTrailingBlanks(text);
    // For an empty or all-blank text the search gives npos, which substr would reject with an
    // exception; the size gives an empty result instead.
    return text.substr(std::min(text.find_first_not_of(Blanks), text.size()));
}

std::string_view withoutEnclosingQuotes(std::string_view text) {
    // The minimum of two characters keeps a lone quote from matching itself as both ends.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        return text.substr(1, text.size() - 2);
    return text;
}

// Each line on its own: a translator's editor may save one line in a legacy
// code page, and that must not garble the valid UTF-8 of every other line.
std::string decodedLineByLine(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    std::string text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        // The end includes the line break. For "a\nb" the first round takes 2 characters; the
        // second finds no break, so the last index 0 plus 1 takes the final "b".
        const size_t end = std::min(bytes.find('\n'), bytes.size() - 1) + 1;
        text += platform::decodeLegacyText(bytes.substr(0, end));
        bytes.remove_prefix(end);
    }
    return text;
}

}  // namespace

bool LanguageFile::FileStamp::operator==(const FileStamp& other) const {
    // Device and inode tell apart a file that was replaced by another of the same size and time.
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

LanguageFile::LanguageFile(std::string path) : path_(std::move(path)) {}

std::shared_ptr<const platform::IniFile> LanguageFile::contents() const {
    if (path_ == NoLanguageFile)
        return nullptr;
    std::lock_guard lock(mutex_);
    struct stat st {};
    // Only a regular file of bounded size is read. Dropping the stamp too makes the file parse
    // afresh once it is usable again.
    if (::stat(path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > MaxLanguageFileSize) {
        stamp_.reset();
        contents_.reset();
        return nullptr;
    }
    // Taken before the read: if the file changes during parsing, the next lookup sees a different
    // stamp and parses again.
    const FileStamp current{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    if (stamp_ == current)
        return contents_;
    try {
        contents_ = std::make_shared<const platform::IniFile>(
            platform::IniFile::parse(decodedLineByLine(platform::readWholeFile(path_))));
    } catch (const platform::FileError&) {
        contents_.reset();  // unreadable: every text takes its default
    }
    // Set after a failed read as well, so an unreadable file is not tried again at every lookup
    // while its stamp stays the same.
    stamp_ = current;
    return contents_;
}

std::string LanguageFile::text(std::string_view section, std::string_view key,
                               std::string_view defaultText) const {
    // This copy of the pointer keeps the found value valid after the lock is released, even if
    // another thread replaces the contents.
    const auto ini = contents();
    const std::string* value = ini ? ini->find(section, key) : nullptr;
    if (value == nullptr)
        return std::string(withoutTrailingBlanks(defaultText));
    // Blanks go first, then the quotes, so blanks inside the quotes survive: a value of "Keep " in
    // quotes keeps its last blank.
    const std::string_view text = withoutEnclosingQuotes(withoutBlanks(*value));
    return std::string(platform::utf8Prefix(text, MaxLanguageTextLength));
}

}  // namespace sv

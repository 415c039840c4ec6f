/*
 * Holds settings in memory as ordered sections of ordered name and text values, read from an
 * INI-like text file once at construction and written back whole by save. Lookups go through maps
 * from a case-folded key to a position in those lists, so the lists keep file order and spelling
 * while the maps give case-insensitive access. Reads and writes touch memory alone; changes reach
 * the disk when save is called. Values are kept as text, and the integer and boolean calls convert
 * on the way in and out.
 */
#include "settings/SettingsStore.h"

#include <charconv>
#include <filesystem>
#include <optional>

#include "platform/Encoding.h"
#include "platform/SafeFile.h"
#include "platform/TextCase.h"
#include "settings/SettingsEscape.h"

namespace sv {
namespace {

constexpr std::string_view kBlanks = " \t\r";

// Lines are split at '\n' alone, so trimming '\r' here is what lets files with CRLF endings load.
std::string_view trimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool isRecentSection(std::string_view name) {
    return platform::asciiLowerCase(name) == platform::asciiLowerCase(kRecentSection);
}

// Accepts a number only if it fills the whole text: " +12 " gives 12, while "12px", an empty text
// or a value beyond 32 bits gives nullopt, so the caller falls back to its default. The plus sign
// is removed first because std::from_chars does not accept one.
std::optional<int32_t> parseInt32(std::string_view text) {
    text = trimBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

SettingsStore::SettingsStore(std::string filePath) : filePath_(std::move(filePath)) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(filePath_, ec))
        return;
    try {
        load(platform::decodeLegacyText(platform::readWholeFile(filePath_)));
    } catch (const platform::FileError&) {
        // An unreadable file counts as an empty store.
    }
}

// Comment lines, lines without '=' and values ahead of the first section header are dropped, so a
// later save does not write them back. A repeated header continues the earlier section, and for a
// repeated name the first value wins.
void SettingsStore::load(std::string_view text) {
    Section* current = nullptr;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = trimBlanks(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            // For "[Find]" the bracket is at 5, so 4 characters are taken; without a closing
            // bracket the rest of the line is the name.
            const std::string_view inner =
                line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1);
            current = &sectionForWrite(unescapeSettingsText(trimBlanks(inner)));
            continue;
        }
        const size_t equals = line.find('=');
        if (current == nullptr || equals == std::string_view::npos)
            continue;
        // The split at the first '=' and the trimming both come before unescaping, so characters
        // that unescaping produces can neither move the split nor be trimmed away. Further '='
        // signs stay in the value.
        addValue(*current, unescapeSettingsText(trimBlanks(line.substr(0, equals))),
                 unescapeSettingsText(trimBlanks(line.substr(equals + 1))), false);
    }
}

std::string SettingsStore::serialize() const {
    std::string out;
    for (const Section& section : sections_) {
        if (!out.empty())
            out += '\n';
        out += '[' + escapeSettingsText(section.name) + "]\n";
        for (const Value& value : section.values)
            out += escapeSettingsText(value.name) + '=' + escapeSettingsText(value.text) + '\n';
    }
    return out;
}

void SettingsStore::save() const {
    const std::filesystem::path folder = std::filesystem::path(filePath_).parent_path();
    std::error_code ec;
    // A bare file name has an empty parent path and needs no folder.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec)
            throw platform::FileError(filePath_, "cannot create the folder: " + ec.message());
    }
    platform::writeFileAtomically(filePath_, serialize());
}

// Returns null when either the section or the name is absent. The pointer refers into the store's
// own lists, so use it before the next change.
const SettingsStore::Value* SettingsStore::findValue(std::string_view section, std::string_view name) const {
    const auto found = sectionByKey_.find(platform::asciiLowerCase(section));
    if (found == sectionByKey_.end())
        return nullptr;
    const Section& s = sections_[found->second];
    // Must fold names the same way as addValue, or stored values would not be found. The recent
    // section compares exactly, since its names are catalog paths.
    const auto value = s.byKey.find(s.exactNames ? std::string(name) : platform::asciiLowerCase(name));
    return value == s.byKey.end() ? nullptr : &s.values[value->second];
}

// Finds the section or appends an empty one, whose position is the list size before the append.
// Adding a section may move the others, so don't hold the reference across another call; load
// replaces its pointer at each header.
SettingsStore::Section& SettingsStore::sectionForWrite(std::string_view section) {
    const auto [found, added] =
        sectionByKey_.try_emplace(platform::asciiLowerCase(section), sections_.size());
    if (added)
        sections_.push_back(Section{std::string(section), isRecentSection(section), {}, {}});
    return sections_[found->second];
}

// An existing value keeps its position and the spelling of its name; only its text changes, and
// only if replace is set. Loading passes false, writing passes true.
void SettingsStore::addValue(Section& section, std::string_view name, std::string_view text, bool replace) {
    const auto [found, added] = section.byKey.try_emplace(
        section.exactNames ? std::string(name) : platform::asciiLowerCase(name), section.values.size());
    if (added)
        section.values.push_back(Value{std::string(name), std::string(text)});
    else if (replace)
        section.values[found->second].text = text;
}

void SettingsStore::reindexSections() {
    sectionByKey_.clear();
    for (size_t i = 0; i < sections_.size(); ++i)
        sectionByKey_.emplace(platform::asciiLowerCase(sections_[i].name), i);
}

// A value that is present but empty is returned as empty; the default is for a missing one.
std::string SettingsStore::ReadString(std::string_view section, std::string_view name,
                                      std::string_view defaultValue) const {
    const Value* value = findValue(section, name);
    return std::string(value != nullptr ? std::string_view(value->text) : defaultValue);
}

int32_t SettingsStore::ReadInteger(std::string_view section, std::string_view name,
                                   int32_t defaultValue) const {
    const Value* value = findValue(section, name);
    return value != nullptr ? parseInt32(value->text).value_or(defaultValue) : defaultValue;
}

// Any nonzero number counts as true, while text that is not a number gives the default.
bool SettingsStore::ReadBool(std::string_view section, std::string_view name, bool defaultValue) const {
    return ReadInteger(section, name, defaultValue ? 1 : 0) != 0;
}

void SettingsStore::WriteString(std::string_view section, std::string_view name, std::string_view value) {
    addValue(sectionForWrite(section), name, value, true);
}

void SettingsStore::WriteInteger(std::string_view section, std::string_view name, int32_t value) {
    WriteString(section, name, std::to_string(value));
}

void SettingsStore::WriteBool(std::string_view section, std::string_view name, bool value) {
    WriteString(section, name, value ? "1" : "0");
}

void SettingsStore::EraseSection(std::string_view section) {
    const auto found = sectionByKey_.find(platform::asciiLowerCase(section));
    if (found == sectionByKey_.end())
        return;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(found->second));
    // Erasing shifts later sections down by one, so their stored positions are stale until
    // rebuilt: after removing section 1 of 0..2, the old section 2 is at 1.
    reindexSections();
}

std::vector<std::string> SettingsStore::ReadSection(std::string_view section) const {
    std::vector<std::string> names;
    const auto found = sectionByKey_.find(platform::asciiLowerCase(section));
    if (found != sectionByKey_.end())
        for (const Value& value : sections_[found->second].values) names.push_back(value.name);
    return names;
}

// The key is a section, not a value name; a section without values also counts.
bool SettingsStore::KeyExists(std::string_view section) const {
    return sectionByKey_.count(platform::asciiLowerCase(section)) != 0;
}

void SettingsStore::writeColumnWidths(std::string_view section, const std::vector<int>& widths) {
    for (size_t i = 0; i < widths.size(); ++i) WriteInteger(section, "Col" + std::to_string(i), widths[i]);
}

// The widths passed in set both how many columns are read and the fallback for each. A missing or
// malformed entry becomes -1, which is no possible width.
std::vector<int> SettingsStore::readColumnWidths(std::string_view section, std::vector<int> widths,
                                                 DesktopExtent desktop) const {
    for (size_t i = 0; i < widths.size(); ++i)
        widths[i] =
            boundedSize(ReadInteger(section, "Col" + std::to_string(i), -1), desktop.width, widths[i]);
    return widths;
}

}  // namespace sv

/*
 * Reads INI text into sections and entries held in vectors in file order, with hash maps from
 * lower-cased names to positions in those vectors. Every addition updates vector and map together,
 * and nothing is removed, so stored positions stay valid. Text is written back from the vectors,
 * which keeps the order and spelling of names; comments and ignored lines are not stored, so
 * loading and saving a file drops them.
 */
#include "platform/IniFile.h"

#include "platform/Encoding.h"
#include "platform/SafeFile.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <stdexcept>

namespace sv::platform {
namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view Blanks = " \t";
constexpr size_t NoSection = static_cast<size_t>(-1);

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

void requireWritable(bool ok, const char* what) {
    if (!ok)
        throw std::invalid_argument(std::string("INI file: ") + what + " cannot be stored");
}

}  // namespace

IniFile IniFile::parse(std::string_view bytes) {
    // Left in place, the mark would stand before the first line's '[' and hide that header.
    if (bytes.starts_with(Utf8Bom))
        bytes.remove_prefix(Utf8Bom.size());
    const std::string text = decodeLegacyText(bytes);
    const std::string_view rest(text);

    IniFile ini;
    size_t current = NoSection;
    size_t pos = 0;
    while (pos < rest.size()) {
        const size_t end = std::min(rest.find_first_of("\r\n", pos), rest.size());
        // Only leading blanks go: the value keeps what stands after the '='.
        std::string_view line = rest.substr(pos, end - pos);
        // A line of blanks alone finds no other character; the minimum then removes the whole line
        // instead of running past its end.
        line.remove_prefix(std::min(line.find_first_not_of(Blanks), line.size()));
        // On a last line without a break, end equals the text's size, where compare is still
        // allowed, and pos moves past the end and stops the loop.
        pos = end + (rest.compare(end, 2, "\r\n") == 0 ? 2 : 1);

        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // For "[ab]" the bracket is at 3, so 2 characters are taken. Without a closing bracket
            // the length is huge and substr takes the rest of the line.
            const std::string_view name = trimmed(line.substr(1, line.find(']') - 1));
            current = ini.sections_.size();
            // A name seen before leaves the map as it is and yields the earlier position, so the
            // keys that follow join the first section.
            const auto [it, added] = ini.sectionIndex_.try_emplace(asciiLowerCase(name), current);
            if (added)
                ini.sections_.push_back(Section{std::string(name), {}, {}});
            else
                current = it->second;
            continue;
        }
        // The first '=' separates, so "a=b=c" gives key "a" and value "b=c".
        const size_t equals = line.find('=');
        if (current == NoSection || equals == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(line.substr(0, equals));
        if (!key.empty())
            addEntry(ini.sections_[current], std::string(key), std::string(line.substr(equals + 1)));
    }
    return ini;
}

IniFile IniFile::load(const std::string& path) {
    return parse(readWholeFile(path));
}

void IniFile::addEntry(Section& section, std::string key, std::string value) {
    // The position is the size before the push, which is where the entry lands. A key already
    // present inserts nothing, so the earlier value stays.
    if (section.keyIndex.try_emplace(asciiLowerCase(key), section.entries.size()).second)
        section.entries.push_back(Entry{std::move(key), std::move(value)});
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
    const auto it = sectionIndex_.find(asciiLowerCase(name));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

// The pointer leads into the stored entries: a later write can change the value behind it or, by
// adding an entry or section, leave it dangling.
const std::string* IniFile::find(std::string_view sectionName, std::string_view key) const {
    const Section* section = findSection(sectionName);
    if (section == nullptr)
        return nullptr;
    const auto it = section->keyIndex.find(asciiLowerCase(key));
    return it == section->keyIndex.end() ? nullptr : &section->entries[it->second].value;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    const std::string* value = find(section, key);
    return value ? *value : std::string(defaultValue);
}

// The reference holds until another section is added, which may move them all.
IniFile::Section& IniFile::sectionForWriting(std::string_view name) {
    const auto [it, added] = sectionIndex_.try_emplace(asciiLowerCase(name), sections_.size());
    if (added)
        sections_.push_back(Section{std::string(name), {}, {}});
    return sections_[it->second];
}

void IniFile::writeString(std::string_view sectionName, std::string_view key, std::string_view value) {
    // These checks mirror parse: outer blanks would be trimmed, ']' would end the section name
    // early, and a key starting with '[' or ';' would be read as a header or comment. They all run
    // before anything is stored, so a refused write leaves the data unchanged.
    requireWritable(!sectionName.empty() && trimmed(sectionName) == sectionName &&
                        !hasLineBreak(sectionName) && sectionName.find(']') == std::string_view::npos,
                    "this section name");
    requireWritable(!key.empty() && trimmed(key) == key && !hasLineBreak(key) &&
                        key.find('=') == std::string_view::npos && key.front() != '[' && key.front() != ';',
                    "this key");
    requireWritable(!hasLineBreak(value), "a value with a line break");

    Section& section = sectionForWriting(sectionName);
    // Replacing a value keeps the entry's place and the spelling its key already has.
    const auto it = section.keyIndex.find(asciiLowerCase(key));
    if (it != section.keyIndex.end())
        section.entries[it->second].value = std::string(value);
    else
        addEntry(section, std::string(key), std::string(value));
}

std::string IniFile::toText() const {
    std::string text;
    for (const auto& section : sections_) {
        // Puts an empty line between sections, which parse skips.
        if (!text.empty())
            text += "\r\n";
        text += '[' + section.name + "]\r\n";
        for (const auto& entry : section.entries) text += entry.key + '=' + entry.value + "\r\n";
    }
    return text;
}

void IniFile::save(const std::string& path) const {
    writeFileAtomically(path, toText());
}

}  // namespace sv::platform

#include "lang/EnglishTemplate.h"

#include "lang/TextKey.h"

#include <algorithm>
#include <map>
#include <vector>

namespace sv {

namespace {

// A value that the reader would trim or unquote is written in quotes, so it
// reads back as it stands ("Keep folder hierarchy ", with its blank).
std::string FileValue(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const bool quoted =
        text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front();
    if (text.empty() || (!blank(text.front()) && !blank(text.back()) && !quoted))
        return std::string(text);
    std::string value(1, '"');
    value.append(text).push_back('"');
    return value;
}

}  // namespace

std::string EnglishLanguageFile() {
    std::vector<std::string_view> sections;
    for (const TextKey& text : AllTextKeys())
        if (std::find(sections.begin(), sections.end(), text.section) == sections.end())
            sections.push_back(text.section);
    std::string file = "; Sonvela language file: English, the program's own texts.\n";
    for (std::string_view section : sections) {
        // Keys in numeric order within the section; a key read at several places
        // has one default (the text tables' test sees to it).
        std::map<int, std::string_view> keys;
        for (const TextKey& text : AllTextKeys())
            if (text.section == section)
                keys.emplace(std::stoi(std::string(text.key)), text.english);
        file.append("\n[").append(section).append("]\n");
        for (const auto& [number, english] : keys)
            file.append(std::to_string(number)).append("=").append(FileValue(english)).append("\n");
    }
    return file;
}

}  // namespace sv

#include "lang/EnglishTemplate.h"

#include "lang/TextKey.h"

#include <algorithm>
#include <map>
#include <utility>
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
        // Keys in numeric order within the section, each once with all its defaults.
        std::map<int, std::vector<std::string_view>> keys;
        for (const TextKey& text : AllTextKeys()) {
            if (text.section != section)
                continue;
            std::vector<std::string_view>& defaults = keys[std::stoi(std::string(text.key))];
            if (std::find(defaults.begin(), defaults.end(), text.english) == defaults.end())
                defaults.push_back(text.english);
        }
        file.append("\n[").append(section).append("]\n");
        for (const auto& [number, defaults] : keys) {
            const std::string key = std::to_string(number);
            if (defaults.size() == 1 && !defaults.front().empty()) {
                file.append(key).append("=").append(FileValue(defaults.front())).append("\n");
                continue;
            }
            // One value would replace the other places' own texts: the translator
            // sees the key as a comment, and English keeps each place's default.
            std::string shown;
            for (std::string_view english : defaults)
                if (!english.empty())
                    shown.append(shown.empty() ? "" : " | ").append(english);
            if (!shown.empty())
                file.append(";").append(key).append("=").append(shown).append("\n");
        }
    }
    return file;
}

}  // namespace sv

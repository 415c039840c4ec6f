/*
 * Keeps lists of template strings free of duplicates in any letter case, puts placeholders into a
 * template's text, and moves two such lists between memory and the settings store. Adding and
 * removing share one lookup. Insertion works on UTF-32, so positions count code points, and it
 * returns the new text with the caret behind the inserted part. The read and write functions for
 * the two stored lists differ only in the setting keys they pass on.
 */
#include "rename/TemplateList.h"

#include <algorithm>

#include "platform/Encoding.h"
#include "platform/TextCase.h"
#include "settings/SettingsSchema.h"

namespace sv {

namespace {

// Takes the list as non-const because RemoveTemplate erases through the returned iterator; end()
// means no match.
auto FindTemplate(std::vector<std::string>& list, std::string_view text) {
    return std::find_if(list.begin(), list.end(),
                        [&](const std::string& entry) { return platform::sameTextIgnoreCase(entry, text); });
}

}  // namespace

bool AddTemplate(std::vector<std::string>& list, std::string_view text) {
    if (FindTemplate(list, text) != list.end())
        return false;
    list.emplace_back(text);
    return true;
}

std::string RemoveTemplate(std::vector<std::string>& list, std::string_view text) {
    auto found = FindTemplate(list, text);
    if (found == list.end())
        return {};
    // erase() invalidates the old iterator and returns the next entry or end(), which must not be
    // dereferenced.
    found = list.erase(found);
    return found == list.end() ? std::string() : *found;
}

TemplateEditResult InsertPlaceholder(std::string_view templateText, int selectionStart, int selectionLength,
                                     std::string_view placeholder) {
    std::u32string text = platform::utf8ToUtf32(templateText);
    // A negative start becomes 0 and one past the text becomes its end, since erase() and insert()
    // throw for a position beyond size(). A selection length that runs too far is cut off by
    // erase() itself.
    const size_t start = std::min<size_t>(static_cast<size_t>(std::max(selectionStart, 0)), text.size());
    text.erase(start, static_cast<size_t>(std::max(selectionLength, 0)));
    const std::u32string caption = platform::utf8ToUtf32(placeholder);
    const std::u32string joint = U" - ";
    std::u32string insert;
    if (text.empty()) {
        insert = caption;
    } else if (start == 0) {
        insert = caption + joint;
    } else if (start + 1 >= text.size()) {
        // Caret at the end or before the last character. In "%ARTIST - " with the caret at 10, a
        // space follows a '-', so only the caption is added; in "%ARTIST" at 7 the joint comes
        // first. The start == 1 test keeps start - 2 from wrapping around.
        const char32_t before = text[start - 1];
        const bool joined = before == U'-' || (before == U' ' && (start == 1 || text[start - 2] == U'-'));
        insert = joined ? caption : joint + caption;
    } else {
        // With text on both sides, a '%' after the caret puts the joint behind the caption: "X
        // %TITLE" at 2 becomes "X %ALBUM - %TITLE".
        insert = text[start] == U'%' ? caption + joint : joint + caption;
    }
    text.insert(start, insert);
    return {platform::utf32ToUtf8(text), static_cast<int>(start + insert.size())};
}

namespace {

// Empty entries are not taken: a stored list with gaps closes up.
std::vector<std::string> ReadTemplates(const SettingsStore& store, SettingList templates) {
    std::vector<std::string> list;
    const int count = readSettingListLength(store, templates);
    for (int i = 0; i < count; ++i) {
        std::string entry = readSettingListText(store, templates, i);
        if (!entry.empty())
            list.push_back(std::move(entry));
    }
    return list;
}

// Entries take the indexes 0 to size - 1, and the count goes to a setting of its own, so
// `templates` and `count` must belong to the same list.
void WriteTemplates(SettingsStore& store, SettingList templates, Setting count,
                    const std::vector<std::string>& list) {
    writeSettingInteger(store, count, static_cast<int32_t>(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
        writeSettingListText(store, templates, static_cast<int>(i), list[i]);
}

}  // namespace

std::vector<std::string> ReadTagFNameTemplates(const SettingsStore& store) {
    return ReadTemplates(store, SettingList::TagFNameTemplates);
}

void WriteTagFNameTemplates(SettingsStore& store, const std::vector<std::string>& list) {
    WriteTemplates(store, SettingList::TagFNameTemplates, Setting::TagFNameTemplatesCount, list);
}

std::vector<std::string> ReadFNameTagTemplates(const SettingsStore& store) {
    return ReadTemplates(store, SettingList::FNameTagTemplates);
}

void WriteFNameTagTemplates(SettingsStore& store, const std::vector<std::string>& list) {
    WriteTemplates(store, SettingList::FNameTagTemplates, Setting::FNameTagTemplatesCount, list);
}

}  // namespace sv

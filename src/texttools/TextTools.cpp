/*
 * Edits UTF-8 texts and reads and writes the options for doing so. Each edit takes a view and
 * returns a new string, so the caller's text stays as it was. Character counts are turned into
 * byte offsets by BytesOfChars before a cut, which is what keeps multi-byte characters whole. A
 * ReplaceList comes out of the settings through ReadReplaceList, is used by ApplyReplaceList, and
 * goes back through WriteReplaceList.
 */
#include "texttools/TextTools.h"

#include "platform/Utf8Chars.h"
#include "settings/SettingsSchema.h"
#include "texttools/ReplaceText.h"

namespace sv {

namespace {

bool IsBlankOrControl(char c) {
    // Without the cast, bytes of multi-byte characters would be negative where char is signed,
    // count as blanks and be trimmed away.
    return static_cast<unsigned char>(c) <= ' ';
}

// Bytes taken by the first `chars` characters.
size_t BytesOfChars(std::string_view text, int64_t chars) {
    // Zero and negative counts give offset 0, which callers rely on: position 0 in AddSymbols asks
    // for -1 characters.
    return chars <= 0 ? 0 : platform::utf8Prefix(text, static_cast<size_t>(chars)).size();
}

}  // namespace

std::string TrimSpaces(std::string_view text, const TrimOptions& options) {
    if (options.from != TrimFrom::End)
        while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
    if (options.from != TrimFrom::Beginning)
        while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
    if (!options.betweenWords)
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    // Only a blank right after a blank is dropped, so tabs stay. A run at an end that was not
    // trimmed shrinks to one blank: "  a  b  " trimmed at the beginning only gives "a b ".
    for (const char c : text)
        if (c != ' ' || result.empty() || result.back() != ' ')
            result += c;
    return result;
}

std::string AddSymbols(std::string_view text, std::string_view symbols, SymbolPlace place, int64_t position) {
    size_t at = 0;
    if (place == SymbolPlace::End)
        at = text.size();
    else if (place == SymbolPlace::Position)
        at = BytesOfChars(text, position - 1);
    std::string result(text.substr(0, at));
    return result.append(symbols).append(text.substr(at));
}

std::string DeleteSymbols(std::string_view text, int64_t count, SymbolPlace place, int64_t position) {
    if (count <= 0)
        return std::string(text);
    switch (place) {
        case SymbolPlace::Beginning:
            return std::string(text.substr(BytesOfChars(text, count)));
        case SymbolPlace::End: {
            const int64_t length = static_cast<int64_t>(platform::utf8CharCount(text));
            // A count larger than the text makes the difference negative, so nothing is kept: 3
            // characters less 5 asks for -2 and gets 0 bytes.
            return std::string(text.substr(0, BytesOfChars(text, length - count)));
        }
        case SymbolPlace::Position: {
            const int64_t length = static_cast<int64_t>(platform::utf8CharCount(text));
            if (position < 1 || position > length)
                return std::string(text);
            const size_t from = BytesOfChars(text, position - 1);
            // Cutting 2 characters at position 3 of "abcdef" keeps what lies before offset 2 and
            // from offset 4 on, which leaves "abef".
            const size_t to = BytesOfChars(text, position - 1 + count);
            return std::string(text.substr(0, from)).append(text.substr(to));
        }
    }
    return std::string(text);
}

TrimOptions ReadTrimOptions(const SettingsStore& store) {
    TrimOptions options;
    options.betweenWords = readSettingBool(store, Setting::DelSpacesBetweenWords);
    const int32_t from = readSettingInteger(store, Setting::DelSpacesDeleteFrom);
    // A stored number outside the enum is ignored and the default, Both, stays.
    if (from >= 0 && from <= 2)
        options.from = static_cast<TrimFrom>(from);
    return options;
}

void WriteTrimOptions(SettingsStore& store, const TrimOptions& options) {
    writeSettingBool(store, Setting::DelSpacesBetweenWords, options.betweenWords);
    writeSettingInteger(store, Setting::DelSpacesDeleteFrom, static_cast<int32_t>(options.from));
}

ReplaceList DefaultReplaceList() {
    return {{{"%20", " "}, {"_", " "}}, false};
}

std::string ApplyReplaceList(std::string_view text, const ReplaceList& list) {
    std::string result(text);
    // With the default pairs "a%20b_c" becomes "a b_c" and then "a b c". Pairs with nothing to
    // find are passed over, so half-filled rows of the list have no effect.
    for (const ReplacePair& pair : list.pairs)
        if (!pair.find.empty())
            result = ReplaceText(result, pair.find, pair.replace, list.caseSensitive);
    return result;
}

void TidyReplaceList(std::vector<ReplacePair>& pairs) {
    if (pairs.size() > 1)
        std::erase_if(pairs,
                      [](const ReplacePair& pair) { return pair.find.empty() && pair.replace.empty(); });
    if (pairs.empty())
        pairs.emplace_back();
}

ReplaceList ReadReplaceList(const SettingsStore& store) {
    ReplaceList list = DefaultReplaceList();
    // Read ahead of the count, so the stored choice holds even when the starting pairs are kept.
    list.caseSensitive = readSettingBool(store, Setting::ReplaceSymbolsCaseSens);
    const int count = readSettingListLength(store, SettingList::ReplaceFind);
    if (count <= 0)
        return list;
    list.pairs.clear();
    for (int i = 0; i < count; ++i)
        list.pairs.push_back({readSettingListText(store, SettingList::ReplaceFind, i),
                              readSettingListText(store, SettingList::ReplaceWith, i)});
    return list;
}

void WriteReplaceList(SettingsStore& store, const ReplaceList& list) {
    writeSettingBool(store, Setting::ReplaceSymbolsCaseSens, list.caseSensitive);
    writeSettingInteger(store, Setting::ReplaceSymbolsCount, static_cast<int32_t>(list.pairs.size()));
    for (size_t i = 0; i < list.pairs.size(); ++i) {
        writeSettingListText(store, SettingList::ReplaceFind, static_cast<int>(i), list.pairs[i].find);
        writeSettingListText(store, SettingList::ReplaceWith, static_cast<int>(i), list.pairs[i].replace);
    }
}

}  // namespace sv

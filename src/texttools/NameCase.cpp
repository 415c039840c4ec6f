/*
 * Converts the case of whole texts and of file names, taking and returning UTF-8. Where single
 * characters matter, the text is widened to UTF-32 first, so that an index means a code point and
 * not a byte. ConvertCase picks the rule for a text; ConvertFileNameCase splits off the extension,
 * sends the name through ConvertCase and the extension through rules of its own, then joins the
 * two.
 */
#include "texttools/NameCase.h"

#include "platform/Encoding.h"
#include "platform/TextCase.h"

namespace sv {

namespace {

std::string Lower(std::string_view text) {
    return platform::utf32ToUtf8(platform::foldCase(text));
}

std::string Upper(std::string_view text) {
    return platform::upperCase(text);
}

bool IsSeparator(char32_t c) {
    return c == U' ' || c == U',' || c == U'.' || c == U'-' || c == U'[' || c == U']' || c == U'(' ||
           c == U')';
}

// The result is a string, so callers append it whatever its length.
std::u32string LowerChar(char32_t c) {
    return platform::foldCase(platform::utf32ToUtf8(std::u32string(1, c)));
}

std::u32string UpperChar(char32_t c) {
    return platform::utf8ToUtf32(Upper(platform::utf32ToUtf8(std::u32string(1, c))));
}

// The first letter upper case, the rest lower case.
std::string FirstUpper(std::string_view text) {
    // Everything is lowered first, then only the first character is raised, letter or not: "(LIVE)
    // Song" becomes "(live) song".
    std::u32string chars = platform::utf8ToUtf32(Lower(text));
    if (chars.empty())
        return {};
    std::u32string result = UpperChar(chars[0]);
    result.append(chars, 1);
    return platform::utf32ToUtf8(result);
}

std::string ConvertExtension(std::string_view extension, CaseCommand command) {
    switch (command) {
        case CaseCommand::Lower:
            return Lower(extension);
        case CaseCommand::Upper:
            return Upper(extension);
        case CaseCommand::EveryWord: {
            const std::u32string chars = platform::utf8ToUtf32(extension);
            // At most a dot and one character, so there is no rest to lower: ".c" becomes ".C".
            if (chars.size() <= 2)
                return Upper(extension);
            // The dot, the first letter upper case, then lower case except a letter after a
            // blank: the name's other separators start no word in an extension.
            std::u32string result = U"." + UpperChar(chars[1]);
            // ".TAR GZ" becomes ".Tar Gz", while ".TAR-GZ" becomes ".Tar-gz".
            for (size_t i = 2; i < chars.size(); ++i)
                result += chars[i - 1] == U' ' ? UpperChar(chars[i]) : LowerChar(chars[i]);
            return platform::utf32ToUtf8(result);
        }
        // The dot is set aside, or it would count as the first character and ".MP3" would end as
        // ".mp3" instead of ".Mp3".
        case CaseCommand::FirstWord:
            // A lone dot has no letter to raise.
            return extension.size() <= 1 ? Lower(extension) : "." + FirstUpper(extension.substr(1));
    }
    return std::string(extension);
}

}  // namespace

std::string CapitalizeEveryWord(std::string_view text) {
    const std::u32string chars = platform::utf8ToUtf32(text);
    if (chars.empty())
        return {};
    std::u32string result = UpperChar(chars[0]);
    for (size_t i = 1; i < chars.size(); ++i) {
        if (IsSeparator(chars[i])) {
            result += chars[i];
            // The raised character is consumed here, or the next pass would lower it again. In "a
            // - b" the blank and the hyphen are each followed by a separator, so only the last
            // blank raises its neighbour, giving "A - B".
            if (i + 1 < chars.size() && !IsSeparator(chars[i + 1])) {
                result += UpperChar(chars[i + 1]);
                ++i;
            }
        } else {
            result += LowerChar(chars[i]);
        }
    }
    return platform::utf32ToUtf8(result);
}

std::string ConvertCase(std::string_view text, CaseCommand command) {
    switch (command) {
        case CaseCommand::Lower:
            return Lower(text);
        case CaseCommand::Upper:
            return Upper(text);
        case CaseCommand::EveryWord:
            return CapitalizeEveryWord(text);
        case CaseCommand::FirstWord:
            return FirstUpper(text);
    }
    return std::string(text);
}

std::string ConvertFileNameCase(std::string_view fileName, CaseCommand command, bool includeExtension) {
    // The extension is everything from the last dot on, even past a "/" typed into the name.
    const size_t dot = fileName.rfind('.');
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : fileName.substr(dot);
    // Without a dot the extension is empty and the whole text is the name.
    const std::string_view namePart = fileName.substr(0, fileName.size() - extension.size());
    std::string result = ConvertCase(namePart, command);
    // For EveryWord, "my SONG.MP3" gives "My Song.Mp3" with the extension included and "My
    // Song.MP3" without.
    result += includeExtension ? ConvertExtension(extension, command) : std::string(extension);
    return result;
}

}  // namespace sv

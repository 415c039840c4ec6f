/*
 * Converts lyrics between file bytes and the editor's text. On loading, LyricsFileText drops a
 * UTF-8 byte order mark, decodes plain text or has RtfToPlainText reduce rich text, and then
 * unifies the line ends. RtfToPlainText is a single pass over the document with a stack of group
 * states, a buffer of undecoded bytes and a count of fallback characters still to drop. On saving,
 * LyricsFileBytes unifies the line ends again before writing CR LF, and LyricsSaveName settles the
 * extension.
 */
#include "tagedit/LyricsFiles.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "platform/Encoding.h"
#include "platform/Paths.h"

namespace sv {

namespace {

std::string UnifyLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // Takes CR LF as one line end: "a\r\nb\rc" becomes "a\nb\nc".
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Groups whose text is not part of the document's body.
bool IsSkippedDestination(std::string_view word) {
    static constexpr std::string_view skipped[] = {
        "fonttbl",           "colortbl", "stylesheet", "info",     "pict",      "header",      "footer",
        "headerl",           "headerr",  "footerl",    "footerr",  "object",    "themedata",   "listtable",
        "listoverridetable", "rsidtbl",  "generator",  "xmlnstbl", "datastore", "latentstyles"};
    for (std::string_view name : skipped)
        if (word == name)
            return true;
    return false;
}

void AppendCodePoint(std::string& out, uint32_t cp) {
    out += platform::utf32ToUtf8(std::u32string(1, static_cast<char32_t>(cp)));
}

}  // namespace

std::string LyricsFileText(std::string_view bytes, bool richText) {
    // The mark has to go first, or the test for the RTF header at the start of the text would
    // fail.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    return UnifyLineEnds(richText ? RtfToPlainText(bytes) : platform::decodeLegacyText(bytes));
}

std::string RtfToPlainText(std::string_view rtf) {
    if (!rtf.starts_with("{\\rtf"))
        return std::string(rtf);
    struct Group {
        bool skip = false;
        int unicodeSkip = 1;
    };
    // The first entry stands for the text outside all groups and is never popped, so back() stays
    // valid even with surplus closing braces.
    std::vector<Group> groups{{}};
    std::string out;
    // Bytes of \'hh escapes gather here and are decoded together, as the
    // document's code page may spread one character over several.
    std::string bytes;
    const auto flushBytes = [&] {
        if (!bytes.empty())
            out += platform::cp1252ToUtf8(bytes);
        bytes.clear();
    };
    int skipAfterUnicode = 0;
    size_t i = 0;
    while (i < rtf.size()) {
        const char c = rtf[i];
        if (c == '{') {
            // A nested group starts with its parent's state, so everything inside a skipped group
            // is skipped too, and the closing brace brings the parent's state back.
            groups.push_back(groups.back());
            ++i;
            continue;
        }
        if (c == '}') {
            if (groups.size() > 1)
                groups.pop_back();
            ++i;
            continue;
        }
        // Raw line breaks in the source are not text. Pending bytes are left unflushed here, so a
        // run of escapes may continue on the next line.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        // Taken only after the brace cases, because a push or pop on the vector would leave this
        // reference dangling.
        Group& group = groups.back();
        if (c != '\\') {
            if (skipAfterUnicode > 0)
                --skipAfterUnicode;
            else if (!group.skip && static_cast<unsigned char>(c) >= 0x80)
                bytes += c;  // an unescaped byte of the document's code page
            else if (!group.skip) {
                // Pending bytes stand before this character in the document, so they are decoded
                // into the output first; each direct append to it needs the same step.
                flushBytes();
                out += c;
            }
            ++i;
            continue;
        }
        // A control word, a control symbol or an escape.
        ++i;
        if (i >= rtf.size())
            break;
        const char next = rtf[i];
        if (next == '\'') {
            unsigned value = 0;
            const char* first = rtf.data() + i + 1;
            // Reads at most two hex digits and stays inside the text: \'e9 gives 233. Without a
            // valid digit, end equals first, so only the \' is consumed and reading goes on behind
            // it.
            const char* last = rtf.data() + std::min(rtf.size(), i + 3);
            const auto [end, error] = std::from_chars(first, last, value, 16);
            i = static_cast<size_t>(end - rtf.data());
            if (error == std::errc() && !group.skip) {
                if (skipAfterUnicode > 0)
                    --skipAfterUnicode;
                else
                    bytes += static_cast<char>(value);
            }
            continue;
        }
        if (!std::isalpha(static_cast<unsigned char>(next))) {
            ++i;
            // \* marks the rest of its group as skipped, whichever control word follows.
            if (next == '*')
                group.skip = true;
            else if (!group.skip && (next == '\\' || next == '{' || next == '}')) {
                flushBytes();
                out += next;
            } else if (!group.skip && next == '~') {
                flushBytes();
                out += ' ';
            }
            continue;
        }
        const size_t wordStart = i;
        while (i < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[i]))) ++i;
        const std::string_view word = rtf.substr(wordStart, i - wordStart);
        int parameter = 0;
        bool hasParameter = false;
        if (i < rtf.size() && (rtf[i] == '-' || std::isdigit(static_cast<unsigned char>(rtf[i])))) {
            const size_t numberStart = i;
            ++i;
            while (i < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[i]))) ++i;
            hasParameter =
                std::from_chars(rtf.data() + numberStart, rtf.data() + i, parameter).ec == std::errc();
        }
        // One space after a control word is its delimiter and not text; a second space would be
        // kept.
        if (i < rtf.size() && rtf[i] == ' ')
            ++i;
        if (IsSkippedDestination(word)) {
            group.skip = true;
            continue;
        }
        if (group.skip)
            continue;
        if (word == "par" || word == "line") {
            flushBytes();
            out += '\n';
        } else if (word == "tab") {
            flushBytes();
            out += '\t';
        } else if (word == "uc" && hasParameter) {
            group.unicodeSkip = std::max(parameter, 0);
        } else if (word == "u" && hasParameter) {
            flushBytes();
            AppendCodePoint(out, static_cast<uint32_t>(parameter < 0 ? parameter + 65536 : parameter));
            skipAfterUnicode = group.unicodeSkip;
        }
    }
    flushBytes();
    // A document ends its last paragraph with \par; the text keeps no empty line for it.
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

std::string LyricsFileBytes(std::string_view text) {
    const std::string lines = UnifyLineEnds(text);
    std::string out;
    out.reserve(lines.size() + lines.size() / 16);
    size_t start = 0;
    while (start <= lines.size()) {
        const size_t end = lines.find('\n', start);
        if (end == std::string::npos) {
            // Text after the last line end still gets its CR LF, while a final line end adds no
            // extra empty line: "a" and "a\n" both give "a\r\n", and empty text gives no bytes.
            if (start < lines.size())
                out.append(lines, start).append("\r\n");
            break;
        }
        out.append(lines, start, end - start).append("\r\n");
        start = end + 1;
    }
    return out;
}

std::string LyricsSaveName(const std::string& chosen) {
    // Only the file name is searched for a dot, so one in a folder name does not count as an
    // extension. "song" and "song." both become "song.txt", and "song.lrc" stays.
    const std::string name = platform::extractFileName(chosen);
    if (name.empty())
        return chosen;
    if (name.back() == '.')
        return chosen + "txt";
    return name.find('.') == std::string::npos ? chosen + ".txt" : chosen;
}

}  // namespace sv

/*
 * Writes and reads the M3U, PLS and WPL playlist formats. The writers build the whole text in
 * memory with CR LF line ends: M3U and PLS from playlist entries, WPL straight from the catalog
 * grid because its head also needs the ratings. The readers take lines as SplitPlaylistLines cuts
 * them, resolve each path against the playlist's own path and drop entries whose path comes out
 * empty. For M3U and PLS the LengthRule decides whether an unreadable length throws or becomes
 * UnknownLength; the WPL reader takes paths only.
 */
#include "playlists/PlaylistFiles.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <map>
#include <optional>

#include "catalog/CatalogColumn.h"
#include "platform/MarkupText.h"
#include "playlists/PlaylistPath.h"
#include "platform/Duration.h"
#include "platform/Encoding.h"
#include "platform/Paths.h"
#include "platform/TextCase.h"

namespace sv {

namespace {

constexpr std::string_view LineEnd = "\r\n";

void AddLine(std::string& out, std::string_view line) {
    out += line;
    out += LineEnd;
}

// The result is a view into the caller's text and is valid only as long as that text. Line breaks
// and other white space are not trimmed.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Whole seconds of a list's length text: an integer, or a decimal number whose
// fraction is dropped ("200.5"); nothing for any other text.
std::optional<long long> LengthNumber(std::string_view text) {
    text = TrimBlanks(text);
    // std::from_chars accepts a minus sign but no plus, so a leading plus is removed first.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    long long value = 0;
    // A number too large for long long sets the error as well and so gives no value.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc())
        return std::nullopt;
    std::string_view rest(end, static_cast<std::size_t>(text.data() + text.size() - end));
    // A fraction needs a digit after the point and nothing but digits: for "200.5" the rest ".5"
    // is dropped and 200 remains, while "200." and "200.5s" are refused.
    if (rest.starts_with('.') && rest.size() > 1 && std::all_of(rest.begin() + 1, rest.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        rest = {};
    if (!rest.empty())
        return std::nullopt;
    return value;
}

int LengthSeconds(std::string_view text, LengthRule rule) {
    const std::optional<long long> value = LengthNumber(text);
    // The range is tested on the long long value, before the cast to int could change it.
    if (!value || *value > INT_MAX || *value < INT_MIN) {
        // Under Strict the exception leaves the reader as well, so one bad length gives up the
        // whole list.
        if (rule == LengthRule::Strict)
            throw PlaylistLengthError("'" + PlaylistLineText(TrimBlanks(text)) +
                                      "' is not a valid integer value");
        return UnknownLength;
    }
    // A negative number is a valid way to say that the length is not known, so "-1" does not throw
    // even under Strict.
    return *value < 0 ? UnknownLength : static_cast<int>(*value);
}

// The five named references and numeric ones; anything else stays as written.
std::string XmlUnescaped(std::string_view text) {
    // The names include the semicolon but not the ampersand, so a reference without its semicolon
    // does not match.
    static constexpr std::pair<std::string_view, char> Named[] = {
        {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"apos;", '\''}, {"quot;", '"'}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const std::string_view rest = text.substr(i + 1);
        const auto named = std::find_if(std::begin(Named), std::end(Named),
                                        [&](const auto& entity) { return rest.starts_with(entity.first); });
        if (named != std::end(Named)) {
            out += named->second;
            // Moves to the semicolon, and the loop's own step passes it. What was decoded is not
            // read again, so "&amp;lt;" becomes "&lt;" and not "<".
            i += named->first.size();
            continue;
        }
        const std::size_t semicolon = rest.find(';');
        // A semicolon beyond index 1 guarantees a character after the '#', which the test for x
        // below reads.
        if (rest.starts_with('#') && semicolon != std::string_view::npos && semicolon > 1) {
            const bool hex = rest[1] == 'x' || rest[1] == 'X';
            // For "&#x41;" the rest is "#x41;" with the semicolon at 4, so the digits are "41",
            // read as hexadecimal 65, the letter A.
            const std::string_view digits = rest.substr(hex ? 2 : 1, semicolon - (hex ? 2 : 1));
            unsigned long code = 0;
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            // The digits must be used up to the last one, and zero or a code beyond the Unicode
            // range is refused; such a reference stays as written.
            if (error == std::errc() && end == digits.data() + digits.size() && code > 0 &&
                code <= 0x10FFFF) {
                out += platform::utf32ToUtf8(std::u32string(1, static_cast<char32_t>(code)));
                i += semicolon + 1;
                continue;
            }
        }
        // Only the ampersand is copied here. The characters after it pass through the loop as
        // plain text, so an unknown "&foo;" comes out unchanged.
        out += '&';
    }
    return out;
}

// The value of attribute `name` of the element whose attributes start `rest`.
// Every scan stops at the next '<' (which no attribute may hold), so a
// document of broken elements is still read in one pass.
std::optional<std::string_view> AttributeValue(std::string_view rest, std::string_view name) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t i = 0;
    while (i < rest.size() && rest[i] != '>' && rest[i] != '<') {
        // The slash of a self-closing element is skipped like a space.
        if (isSpace(rest[i]) || rest[i] == '/') {
            ++i;
            continue;
        }
        const std::size_t nameStart = i;
        while (i < rest.size() && rest[i] != '=' && rest[i] != '>' && rest[i] != '<' && !isSpace(rest[i]))
            ++i;
        const std::string_view attribute = rest.substr(nameStart, i - nameStart);
        while (i < rest.size() && isSpace(rest[i])) ++i;
        // A name without a value is passed over, and the scan goes on at the character where it
        // stopped.
        if (i >= rest.size() || rest[i] != '=')
            continue;
        ++i;
        while (i < rest.size() && isSpace(rest[i])) ++i;
        // A value without quotes is not taken: in src=a.mp3 the scan goes on at a.mp3 as if it
        // were the next attribute's name.
        if (i >= rest.size() || (rest[i] != '"' && rest[i] != '\''))
            continue;
        // The value ends at the same kind of quote that opened it, so the other kind and '>' may
        // stand inside. Meeting '<' or the end of the text first means the element is broken, and
        // the search gives up.
        const std::size_t close = rest.find_first_of(rest[i] == '"' ? "\"<" : "'<", i + 1);
        if (close == std::string_view::npos || rest[close] == '<')
            return std::nullopt;
        // The name must match in case too. The value is returned with its references still in
        // place; the caller decodes them.
        if (attribute == name)
            return rest.substr(i + 1, close - i - 1);
        i = close + 1;
    }
    return std::nullopt;
}

// "File12" with `key` "file" gives 12.
std::optional<unsigned long long> NumberedKey(std::string_view line, std::string_view key) {
    // A key without a number is refused, as is one with anything but digits after the name.
    // Leading zeros do not matter: "File01" and "File1" both give 1.
    if (line.size() <= key.size() || !platform::sameTextIgnoreCase(line.substr(0, key.size()), key))
        return std::nullopt;
    const std::string_view digits = line.substr(key.size());
    unsigned long long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return number;
}

}  // namespace

// A cell that cannot be read as a duration gives -1, which the M3U and PLS writers put out as it
// is and WriteWPL counts as 0.
int DurationCellSeconds(std::string_view durationText) {
    return static_cast<int>(platform::readDuration(durationText).value_or(-1));
}

std::vector<PlaylistEntry> CatalogPlaylistEntries(const platform::StringGrid& grid) {
    std::vector<PlaylistEntry> entries;
    // The limit at 0 keeps a grid without rows from turning -1 into a huge size.
    entries.reserve(static_cast<std::size_t>(std::max(grid.rowCount() - 1, 0)));
    // Row 0 is left out, here and in WriteWPL; entries start at row 1.
    for (int row = 1; row < grid.rowCount(); ++row)
        entries.push_back({grid.cell(ccFilePath, row) + grid.cell(ccFileName, row),
                           grid.cell(ccArtist, row) + " - " + grid.cell(ccTitle, row),
                           DurationCellSeconds(grid.cellView(ccDuration, row))});
    return entries;
}

// Every entry takes two lines, the information line first, such as "#EXTINF:215,Artist - Title",
// because ReadM3UEntries applies it to the path line that follows.
std::string WriteM3U(const std::string& playlistPath, const std::vector<PlaylistEntry>& entries) {
    std::string out;
    AddLine(out, "#EXTM3U");
    for (const PlaylistEntry& entry : entries) {
        AddLine(out, "#EXTINF:" + std::to_string(entry.seconds) + "," + PlaylistLineText(entry.text));
        AddLine(out, M3UPathLine(entry.path, playlistPath));
    }
    return out;
}

std::string WritePLS(const std::vector<PlaylistEntry>& entries) {
    std::string out;
    AddLine(out, "[playlist]");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The numbers in the keys start at 1, so the last one equals NumberOfEntries.
        const std::string n = std::to_string(i + 1);
        AddLine(out, "File" + n + "=" + PlaylistPathText(entries[i].path));
        AddLine(out, "Title" + n + "=" + PlaylistLineText(entries[i].text));
        AddLine(out, "Length" + n + "=" + std::to_string(entries[i].seconds));
    }
    AddLine(out, "NumberOfEntries=" + std::to_string(entries.size()));
    AddLine(out, "Version=2");
    return out;
}

// The rows are gone through before anything is written, because the head states the totals ahead
// of the body that lists the files.
std::string WriteWPL(const std::string& playlistPath, const platform::StringGrid& grid) {
    std::vector<std::string> media;
    unsigned long long totalSeconds = 0;
    long long ratingSum = 0;
    int rated = 0;
    for (int row = 1; row < grid.rowCount(); ++row) {
        // Escaped here once, so the body below inserts the text as it is.
        media.push_back(
            MarkupText(PlaylistPathText(grid.cell(ccFilePath, row) + grid.cell(ccFileName, row))));
        totalSeconds +=
            static_cast<unsigned long long>(std::max(DurationCellSeconds(grid.cellView(ccDuration, row)), 0));
        const std::string_view rating = grid.cellView(ccRating, row);
        // An empty cell is not rated and leaves the average alone. In a filled one the third
        // character gives the stars when it is a digit.
        if (!rating.empty()) {
            ++rated;
            if (rating.size() >= 3 && std::isdigit(static_cast<unsigned char>(rating[2])))
                ratingSum += rating[2] - '0';
        }
    }
    const std::string name = platform::extractFileName(playlistPath);
    // Cuts the last four characters, the length of ".wpl": "Mix.wpl" gives "Mix". A name shorter
    // than that gives an empty title instead of a size below zero.
    const std::string title =
        MarkupText(PlaylistLineText(name.substr(0, name.size() >= 4 ? name.size() - 4 : 0)));
    std::string out;
    AddLine(out, "<?wpl version=\"1.0\"?>");
    AddLine(out, "<smil>");
    AddLine(out, "\t<head>");
    AddLine(out,
            "\t\t<meta name=\"Generator\" content=\"Sonvela v" + std::string(ProgramVersionText) + "\"/>");
    // The average is a whole number, rounded down: ratings of 4 and 5 give 9 / 2 = 4. Without a
    // rated row it is 0, which also avoids the division by zero.
    AddLine(out, "\t\t<meta name=\"AverageRating\" content=\"" +
                     std::to_string(rated ? ratingSum / rated : 0) + "\"/>");
    AddLine(out, "\t\t<meta name=\"TotalDuration\" content=\"" + std::to_string(totalSeconds) + "\"/>");
    AddLine(out, "\t\t<meta name=\"ItemCount\" content=\"" + std::to_string(media.size()) + "\"/>");
    AddLine(out, "\t\t<title>" + title + "</title>");
    AddLine(out, "\t</head>");
    AddLine(out, "\t<body>");
    AddLine(out, "\t\t<seq>");
    for (const std::string& path : media) AddLine(out, "\t\t\t<media src=\"" + path + "\"/>");
    AddLine(out, "\t\t</seq>");
    AddLine(out, "\t</body>");
    AddLine(out, "</smil>");
    return out;
}

// Accepts CR LF, LF and a lone CR, also mixed, and drops a UTF-8 byte order mark. Empty lines are
// kept, but a line end at the very end adds no further line. The lines are copies and do not
// depend on the bytes passed in.
std::vector<std::string> SplitPlaylistLines(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.emplace_back(bytes.substr(start, i - start));
        // Takes the LF of a CR LF pair together with its CR, which would otherwise give an extra
        // empty line.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.emplace_back(bytes.substr(start));
    return lines;
}

// The order of the separators decides, not their place in the text: the first one that occurs at
// all is used, at its first occurrence. With " - " the text "A - B - C" gives the artist "A" and
// the title "B - C". Without a match the whole text is the title.
ArtistTitle SplitArtistTitle(std::string_view text, const std::vector<std::string_view>& separators) {
    for (const std::string_view separator : separators) {
        const std::size_t at = text.find(separator);
        if (at != std::string_view::npos)
            return {std::string(text.substr(0, at)), std::string(text.substr(at + separator.size()))};
    }
    return {{}, std::string(text)};
}

std::vector<PlaylistEntry> ReadM3UEntries(const std::string& playlistPath,
                                          const std::vector<std::string>& lines, LengthRule rule) {
    constexpr std::string_view info = "#EXTINF";
    std::vector<PlaylistEntry> entries;
    // The "#EXTINF" line of the path line that follows it; other '#' lines are comments.
    PlaylistEntry pending;
    for (const std::string& line : lines) {
        const std::string_view text = TrimBlanks(line);
        if (text.empty())
            continue;
        if (text.starts_with('#')) {
            if (text.size() < info.size() || !platform::sameTextIgnoreCase(text.substr(0, info.size()), info))
                continue;
            // A second information line before the path replaces the first one completely.
            pending = {};
            // Taken from the untrimmed line, so blanks at the end of the title are kept.
            const std::string_view rest = std::string_view(line).substr(line.find('#') + info.size());
            const std::size_t colon = rest.find(':');
            // The search starts at the colon, so a comma before it is not taken for the one that
            // ends the length.
            const std::size_t comma = rest.find(',', colon == std::string_view::npos ? 0 : colon);
            // For ":215,A - B" the colon is at 0 and the comma at 4, so 3 characters from index 1
            // give "215". Without a comma the length text runs to the end of the line.
            if (colon != std::string_view::npos)
                pending.seconds =
                    LengthSeconds(rest.substr(colon + 1, comma - std::min(comma, colon + 1)), rule);
            if (comma != std::string_view::npos)
                pending.text = platform::decodeLegacyText(rest.substr(comma + 1));
            continue;
        }
        pending.path = ResolvePlaylistPath(text, playlistPath);
        if (!pending.path.empty())
            entries.push_back(std::move(pending));
        // Reset even when the path was dropped, so its title and length cannot pass to the next
        // file.
        pending = {};
    }
    return entries;
}

// Collects the keys of all lines first and builds the entries afterwards, since a title or length
// may stand before its file.
std::vector<PlaylistEntry> ReadPLSEntries(const std::string& playlistPath,
                                          const std::vector<std::string>& lines, LengthRule rule) {
    // The fields are views into the lines of the caller, which outlive the map.
    struct Keys {
        std::optional<std::string_view> file, title, length;
    };
    // By number: a list may give its keys in any order, with blank lines between.
    std::map<unsigned long long, Keys> numbered;
    // Starts as true so that keys ahead of any section header count too; keys in other sections
    // are ignored.
    bool inPlaylist = true;
    for (const std::string& line : lines) {
        const std::string_view text = TrimBlanks(line);
        if (text.starts_with('[')) {
            inPlaylist = platform::sameTextIgnoreCase(text, "[playlist]");
            continue;
        }
        const std::size_t equals = text.find('=');
        if (!inPlaylist || equals == std::string_view::npos)
            continue;
        const std::string_view key = TrimBlanks(text.substr(0, equals));
        // Cut from the untrimmed line so that a title keeps its blanks; the file path is trimmed
        // further down.
        const std::string_view value = std::string_view(line).substr(line.find('=') + 1);
        for (auto [name, field] : {std::pair{"file", &Keys::file}, std::pair{"title", &Keys::title},
                                   std::pair{"length", &Keys::length}}) {
            if (const auto number = NumberedKey(key, name)) {
                std::optional<std::string_view>& slot = numbered[*number].*field;
                // The first value of a repeated key wins; a later File1 does not replace it.
                if (!slot)
                    slot = value;
            }
        }
    }
    std::vector<PlaylistEntry> entries;
    // The map runs in numeric order, so File10 comes after File9, and gaps in the numbering do no
    // harm.
    for (const auto& [number, keys] : numbered) {
        if (!keys.file || TrimBlanks(*keys.file).empty())
            continue;
        PlaylistEntry entry;
        entry.path = ResolvePlaylistPath(TrimBlanks(*keys.file), playlistPath);
        if (entry.path.empty())
            continue;
        if (keys.title)
            entry.text = platform::decodeLegacyText(*keys.title);
        // Read only for entries that have a path, so under Strict a bad length without a usable
        // file does not throw.
        if (keys.length)
            entry.seconds = LengthSeconds(*keys.length, rule);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<PlaylistEntry> ReadWPLEntries(const std::string& playlistPath,
                                          const std::vector<std::string>& lines) {
    // Joined into one text so that an element spread over several lines is found; the line feed
    // then separates its attributes.
    std::string document;
    for (const std::string& line : lines) document.append(line).append("\n");
    constexpr std::string_view media = "<media";
    std::vector<PlaylistEntry> entries;
    for (std::size_t at = document.find(media); at != std::string::npos; at = document.find(media, at + 1)) {
        const std::size_t after = at + media.size();
        // White space has to follow, so that a longer element name that merely begins with "media"
        // is not taken.
        if (after >= document.size() || !(std::isspace(static_cast<unsigned char>(document[after]))))
            continue;
        const auto source = AttributeValue(std::string_view(document).substr(after), "src");
        if (!source)
            continue;
        PlaylistEntry entry;
        // References are decoded before the path is resolved, so "&amp;" in a file name becomes
        // "&". The decoded string is a temporary that lives until this statement ends, long enough
        // for the trimmed view of it.
        entry.path = ResolvePlaylistPath(TrimBlanks(XmlUnescaped(*source)), playlistPath);
        if (!entry.path.empty())
            entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace sv

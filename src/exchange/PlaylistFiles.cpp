/*
 * Turns catalog rows into playlist bytes and playlist lines back into entries, all in memory: no
 * file is opened here and nothing changes between calls. A writer walks the grid from row 1,
 * builds each line from the row's cells and ends it through AddLine. For reading,
 * SplitPlaylistLines comes first, and its lines go to the reader of the list's form, which picks
 * the entry lines and cuts the fields out of them. The readers work on views into those lines and
 * copy into each PlaylistEntry what it keeps. An unreadable duration is written as -1 in M3U and
 * PLS and read back as 0.
 */
#include "exchange/PlaylistFiles.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

#include "catalog/CatalogColumn.h"
#include "exchange/PlaylistPath.h"
#include "platform/Encoding.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace sv {

namespace {

constexpr std::string_view LineEnd = "\r\n";

void AddLine(std::string& out, std::string_view line) {
    out += line;
    out += LineEnd;
}

// The two cells are joined with nothing between them, so the folder cell has to end with its
// delimiter.
std::string RowPath(const platform::StringGrid& grid, int row) {
    return grid.cell(ccFilePath, row) + grid.cell(ccFileName, row);
}

std::string RowInfo(const platform::StringGrid& grid, int row) {
    return grid.cell(ccArtist, row) + " - " + grid.cell(ccTitle, row);
}

// Removes spaces and tabs only; a text of nothing else comes back empty.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A whole decimal integer, as a playlist's length field holds it.
bool ParseInteger(std::string_view text, long long& value) {
    text = TrimBlanks(text);
    // std::from_chars takes a minus sign but no plus sign, so a plus is dropped first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must reach the end of the text: " 215 " gives 215, while "215s" and an empty
    // field are refused.
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// A length read from a list: anything that is not a number in range, and -1
// (the forms' "unknown"), give 0.
int LengthValue(std::string_view text) {
    long long value = 0;
    // The range is checked on the wide value, before the cast to int could change it.
    if (!ParseInteger(text, value) || value == -1 || value < INT_MIN || value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}

// A leading integer as the "%d" conversion reads it: blanks, a sign, digits.
bool ScanInteger(std::string_view& text, long long& value) {
    // Works on indexes and shortens `text` only on success, so a failed scan leaves the caller's
    // view as it was.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i])))
        return false;
    // As in ParseInteger, from_chars would stop at a plus sign; a minus stays in, and `start`
    // still points at it.
    if (text[start] == '+')
        ++start;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    if (error != std::errc())
        return false;
    // What follows the digits stays in the view for the caller: "3:07" gives 3 and leaves ":07".
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// Copies the text piece by piece and goes on searching behind each match in the source, so
// inserted text is never searched again and "&" can become "&amp;" without looping. `from` must
// not be empty, or the search would never advance.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(from, start)) != std::string::npos; start = at + from.size()) {
        out.append(text, start, at - start);
        out += to;
    }
    out.append(text, start);
    return out;
}

// The lines that hold entries: all but the first, which is the form's own
// header; with `dropEmpty` also without the empty lines.
std::vector<std::string_view> EntryLines(const std::vector<std::string>& lines, bool dropEmpty) {
    // The views point into `lines`, which must stay alive and unchanged while they are used.
    std::vector<std::string_view> kept;
    kept.reserve(lines.size());
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (!dropEmpty || !lines[i].empty())
            kept.push_back(lines[i]);
    return kept;
}

// A line without the mark comes back whole, so a value written without its key is still read.
std::string_view AfterFirst(std::string_view line, char mark) {
    const std::size_t at = line.find(mark);
    return at == std::string_view::npos ? line : line.substr(at + 1);
}

}  // namespace

// Reads an integer, a colon directly after it, and a second integer: "3:07" gives 3 * 60 + 7 =
// 187. Seconds above 59 are added as they are, so "3:75" gives 255, and text after the second
// number is ignored.
int DurationCellSeconds(std::string_view durationText) {
    long long minutes = 0;
    long long seconds = 0;
    if (!ScanInteger(durationText, minutes) || durationText.empty() || durationText.front() != ':')
        return -1;
    durationText.remove_prefix(1);
    if (!ScanInteger(durationText, seconds))
        return -1;
    const long long total = minutes * 60 + seconds;
    return total < 0 || total > INT_MAX ? -1 : static_cast<int>(total);
}

std::string DurationText(int seconds) {
    // Negative lengths are raised to 0 before the division, so neither part can carry a minus
    // sign.
    seconds = std::max(seconds, 0);
    const int rest = seconds % 60;
    // The zero goes in by hand for a rest below 10: 187 seconds are 3 minutes and 7, written
    // "3:07".
    return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

// Writes two lines for each row, the info line and then the path line; ReadM3UEntries relies on
// this pairing. The path depends on where the list will be saved, which is why its own path is
// needed.
std::string WriteM3U(const std::string& playlistPath, const platform::StringGrid& grid) {
    std::string out;
    AddLine(out, "#EXTM3U");
    for (int row = 1; row < grid.rowCount(); ++row) {
        AddLine(out, "#EXTINF:" + std::to_string(DurationCellSeconds(grid.cellView(ccDuration, row))) + "," +
                         RowInfo(grid, row));
        AddLine(out,
                M3UPathLine(grid.cellView(ccFilePath, row), grid.cellView(ccFileName, row), playlistPath));
    }
    return out;
}

// Each row gives its File, Title and Length lines in this order, which ReadPLSEntries takes by
// position. Paths are written in full, so the list's own place doesn't matter.
std::string WritePLS(const platform::StringGrid& grid) {
    std::string out;
    AddLine(out, "[playlist]");
    for (int row = 1; row < grid.rowCount(); ++row) {
        const std::string n = std::to_string(row);
        AddLine(out, "File" + n + "=" + RowPath(grid, row));
        AddLine(out, "Title" + n + "=" + RowInfo(grid, row));
        AddLine(out, "Length" + n + "=" + std::to_string(DurationCellSeconds(grid.cellView(ccDuration, row))));
    }
    // The header row is not an entry: a grid of 4 rows gives 3, the same number as the last FileN
    // key.
    AddLine(out, "NumberOfEntries=" + std::to_string(grid.rowCount() - 1));
    AddLine(out, "Version=2");
    return out;
}

// Goes through the rows once for the escaped paths and the totals before it writes a line, because
// the head with its totals stands above the entries.
std::string WriteWPL(const std::string& playlistPath, const platform::StringGrid& grid) {
    std::vector<std::string> media;
    unsigned long long totalSeconds = 0;
    long long ratingSum = 0;
    int rated = 0;
    for (int row = 1; row < grid.rowCount(); ++row) {
        std::string path = RowPath(grid, row);
        // The ampersand has to be replaced first; later it would also hit those of the entities
        // just written. "a&b<c" becomes "a&amp;b<c" and then "a&amp;b&lt;c".
        for (const auto& [from, to] : {std::pair<std::string_view, std::string_view>{"&", "&amp;"},
                                       {"<", "&lt;"},
                                       {">", "&gt;"},
                                       {"'", "&apos;"},
                                       {"\"", "&quot;"}})
            path = ReplaceAll(std::move(path), from, to);
        media.push_back(std::move(path));
        // An unreadable duration is -1 and is raised to 0, so it takes nothing off the unsigned
        // total.
        totalSeconds +=
            static_cast<unsigned long long>(std::max(DurationCellSeconds(grid.cellView(ccDuration, row)), 0));
        const std::string_view rating = grid.cellView(ccRating, row);
        if (!rating.empty()) {
            ++rated;
            // The rating is the digit in the cell's third character. A filled cell without a digit
            // there counts as a rating of 0.
            if (rating.size() >= 3 && std::isdigit(static_cast<unsigned char>(rating[2])))
                ratingSum += rating[2] - '0';
        }
    }
    const std::string name = platform::extractFileName(playlistPath);
    // Drops the last four characters, the length of ".wpl"; a shorter name gives an empty title.
    const std::string title = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
    std::string out;
    AddLine(out, "<?wpl version=\"1.0\"?>");
    AddLine(out, "<smil>");
    AddLine(out, "\t<head>");
    AddLine(out,
            "\t\t<meta name=\"Generator\" content=\"Sonvela v" + std::string(ProgramVersionText) + "\"/>");
    // The average is cut to a whole number: ratings 4 and 5 give 9 / 2 = 4. Without a rated row it
    // is 0, which also avoids dividing by zero.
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

std::vector<std::string> SplitPlaylistLines(std::string_view bytes) {
    // Decoding comes before splitting, so the readers see UTF-8 whatever the list was written in.
    const std::string text = platform::decodeLegacyText(bytes);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text, start, i - start);
        // Steps over the LF of a CR LF pair, which would otherwise end an extra, empty line. Real
        // empty lines are kept: "a\r\n\r\nb" gives "a", "" and "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // A last line without a line end still counts, while a line end at the very end adds no empty
    // line.
    if (start < text.size())
        lines.emplace_back(text, start);
    return lines;
}

// The order of the separators decides, not their place in the text. With " - " ahead of "-",
// "Jean-Luc - Song" gives "Jean-Luc" and "Song". Only the first occurrence splits, so later ones
// stay in the title.
ArtistTitle SplitArtistTitle(std::string_view text, const std::vector<std::string_view>& separators) {
    for (const std::string_view separator : separators) {
        const std::size_t at = text.find(separator);
        if (at != std::string_view::npos)
            return {std::string(text.substr(0, at)), std::string(text.substr(at + separator.size()))};
    }
    return {{}, std::string(text)};
}

std::vector<PlaylistEntry> ReadM3UEntries(const std::string& playlistPath,
                                          const std::vector<std::string>& lines) {
    // Longer separators stand before the shorter ones they contain; otherwise "-" would win over "
    // - " and leave blanks on both parts.
    static const std::vector<std::string_view> separators = {" - ", "_-_", "-", " . ", ". ", "."};
    // Empty lines are dropped so that they can't shift the pairs of info and path lines.
    const std::vector<std::string_view> kept = EntryLines(lines, true);
    std::vector<PlaylistEntry> entries;
    // An info line without its path line is no entry.
    for (std::size_t i = 0; i + 1 < kept.size(); i += 2) {
        const std::string_view info = kept[i];
        PlaylistEntry entry;
        const std::size_t colon = info.find(':');
        const std::size_t comma = info.find(',');
        // The length lies between the first colon and the first comma: "#EXTINF:215,A - B" gives
        // 215. If either is missing, or the comma comes first, the entry keeps its 0 seconds.
        if (colon != std::string_view::npos && comma != std::string_view::npos && comma > colon)
            entry.seconds = LengthValue(info.substr(colon + 1, comma - colon - 1));
        ArtistTitle names = SplitArtistTitle(AfterFirst(info, ','), separators);
        entry.artist = std::move(names.artist);
        entry.title = std::move(names.title);
        entry.path = ResolvePlaylistPath(kept[i + 1], playlistPath);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Entries are read as groups of three lines by position; the text before each "=" is not compared
// with a key. The declared number of entries is looked up separately by its key and limits how
// many groups are taken.
std::vector<PlaylistEntry> ReadPLSEntries(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text.append(line).append("\n");
    long long declared = 0;
    // A missing or unreadable count becomes 0, and the list then gives no entries.
    if (!ParseInteger(platform::IniFile::parse(text).readString("playlist", "NumberOfEntries", ""), declared))
        declared = 0;
    const std::vector<std::string_view> kept = EntryLines(lines, false);
    // Only the triples present are read, whatever the list declares.
    const std::size_t count = std::min<unsigned long long>(
        static_cast<unsigned long long>(std::max(declared, 0LL)), kept.size() / 3);
    std::vector<PlaylistEntry> entries;
    entries.reserve(count);
    // With 5 entries declared but 7 lines after the header, 7 / 3 = 2 groups are complete and two
    // entries are read.
    for (std::size_t i = 0; i < count; ++i) {
        PlaylistEntry entry;
        // The path is taken as written, not resolved against the list's folder.
        entry.path = std::string(AfterFirst(kept[3 * i], '='));
        ArtistTitle names = SplitArtistTitle(AfterFirst(kept[3 * i + 1], '='), {" - "});
        entry.artist = std::move(names.artist);
        entry.title = std::move(names.title);
        entry.seconds = LengthValue(AfterFirst(kept[3 * i + 2], '='));
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<PlaylistEntry> ReadWPLEntries(const std::string& playlistPath,
                                          const std::vector<std::string>& lines) {
    constexpr std::string_view media = "<media src=\"";
    std::vector<PlaylistEntry> entries;
    for (const std::string_view line : EntryLines(lines, true)) {
        if (line.find(media) == std::string_view::npos)
            continue;
        // The 5 is the length of the text searched for, so the path starts right after the opening
        // quote.
        std::string_view path = line.substr(line.find("src=\"") + 5);
        // Without a closing quote, find gives npos and the rest of the line is taken as the path.
        path = path.substr(0, path.find('"'));
        std::string decoded(path);
        for (const auto& [from, to] : {std::pair<std::string_view, std::string_view>{"&amp;", "&"},
                                       {"&lt;", "<"},
                                       {"&gt;", ">"},
                                       {"&apos;", "'"},
                                       {"&quot;", "\""}})
            decoded = ReplaceAll(std::move(decoded), from, to);
        PlaylistEntry entry;
        entry.path = ResolvePlaylistPath(decoded, playlistPath);
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace sv

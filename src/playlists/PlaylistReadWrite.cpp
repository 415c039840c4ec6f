/*
 * Writes track lists as M3U, PLS or WPL text and reads such lists back. The writers build the
 * whole document in one string, passing paths and texts through the helpers of PlaylistPath so
 * that nothing breaks its line. Reading starts at ReadPlaylist, which wraps the source in
 * PlaylistLines and picks the reader of the form. Each reader resolves paths against the list's
 * own path, drops entries that name no file, and hands the rest one at a time to the caller's
 * taker until that returns false. The PLS reader goes over its lines twice, so it needs a source
 * that can be rewound.
 */
#include "playlists/PlaylistReadWrite.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstdint>
#include <optional>

#include "catalog/CatalogColumn.h"
#include "formats/dispatch/FileDispatch.h"
#include "platform/Duration.h"
#include "platform/Encoding.h"
#include "platform/MarkupText.h"
#include "platform/Paths.h"
#include "platform/TextCase.h"
#include "playlists/PlaylistPath.h"

namespace sv {

namespace {

constexpr std::string_view LineEnd = "\r\n";

void AddLine(std::string& out, std::string_view line) {
    out += line;
    out += LineEnd;
}

// Cuts only spaces and tabs, and returns a view into the given text, which must outlive it.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Whole seconds of a list's length text: an integer, or a decimal number whose
// fraction is dropped ("200.5"); nothing for any other text.
std::optional<long long> LengthNumber(std::string_view text) {
    text = TrimBlanks(text);
    // from_chars takes a minus sign but no plus, so "+200" needs its sign removed first.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for long long sets an error too and counts as no number.
    if (text.empty() || error != std::errc())
        return std::nullopt;
    // What follows the integer decides: "200.5" leaves ".5", which is dropped to give 200, while
    // "200." and "200s" leave a rest that makes the whole text invalid.
    std::string_view rest(end, static_cast<std::size_t>(text.data() + text.size() - end));
    if (rest.starts_with('.') && rest.size() > 1 && std::all_of(rest.begin() + 1, rest.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        rest = {};
    if (!rest.empty())
        return std::nullopt;
    return value;
}

// An entry's text as the list gives it, decoded and cut to MaxEntryTextBytes.
std::string EntryText(std::string_view given) {
    if (given.size() <= MaxEntryTextBytes)
        return platform::decodeLegacyText(given);
    // The text is longer than the limit here, so given[size] exists. While that byte is a
    // continuation byte the cut moves back, at most three times, as a UTF-8 character has at most
    // four bytes. If the limit falls on the second byte of a character, one step back lands on its
    // lead byte, and the cut before it drops the character.
    std::size_t size = MaxEntryTextBytes;
    // A UTF-8 character across the cut goes whole.
    for (int back = 0; back < 3 && size > 0 && (static_cast<unsigned char>(given[size]) & 0xC0) == 0x80;
         ++back)
        --size;
    // The ellipsis comes on top of the limit, so the result can be longer than MaxEntryTextBytes.
    return platform::decodeLegacyText(given.substr(0, size)) + "\u2026";
}

// A negative number means an unknown length under either rule. A text that is no number, an empty
// one included, or a number outside int such as 3000000000 throws under LengthRule::Strict and is
// an unknown length otherwise.
int LengthSeconds(std::string_view text, LengthRule rule) {
    const std::optional<long long> value = LengthNumber(text);
    if (!value || *value > INT_MAX || *value < INT_MIN) {
        if (rule == LengthRule::Strict)
            throw PlaylistLengthError("'" + PlaylistLineText(TrimBlanks(text)) +
                                      "' is not a valid integer value");
        return UnknownLength;
    }
    return *value < 0 ? UnknownLength : static_cast<int>(*value);
}

// The five named references and numeric ones; anything else stays as written.
std::string XmlUnescaped(std::string_view text) {
    // Each name includes its semicolon, so "&amp" without one is no match and stays as written.
    static constexpr std::pair<std::string_view, char> Named[] = {
        {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"apos;", '\''}, {"quot;", '"'}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        // The output is not scanned again, so "&amp;lt;" becomes "&lt;" and not "<".
        const std::string_view rest = text.substr(i + 1);
        const auto named = std::find_if(std::begin(Named), std::end(Named),
                                        [&](const auto& entity) { return rest.starts_with(entity.first); });
        if (named != std::end(Named)) {
            out += named->second;
            // This lands on the reference's semicolon, and the loop's own step moves past it: for
            // "&lt;x" i goes from 0 to 3, then to 4, the "x".
            i += named->first.size();
            continue;
        }
        const std::size_t semicolon = rest.find(';');
        if (rest.starts_with('#') && semicolon != std::string_view::npos && semicolon > 1) {
            const bool hex = rest[1] == 'x' || rest[1] == 'X';
            // For "#x41;" the semicolon is at 4, so two digits are taken from position 2 and read
            // as hexadecimal, giving "A"; "#65;" takes two digits from position 1 and gives the
            // same. "#x;" has no digits and fails to parse.
            const std::string_view digits = rest.substr(hex ? 2 : 1, semicolon - (hex ? 2 : 1));
            unsigned long code = 0;
            const auto [end, error] =
                std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
            // The digits must be used up to the semicolon. Zero is refused, so no reference can
            // put a NUL into the text, and so is a code beyond Unicode's last one.
            if (error == std::errc() && end == digits.data() + digits.size() && code > 0 &&
                code <= 0x10FFFF) {
                out += platform::utf32ToUtf8(std::u32string(1, static_cast<char32_t>(code)));
                i += semicolon + 1;
                continue;
            }
        }
        // Only the ampersand is written here; the characters after it follow as plain text in the
        // next rounds.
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
        if (isSpace(rest[i]) || rest[i] == '/') {
            ++i;
            continue;
        }
        const std::size_t nameStart = i;
        // Blanks may stand on both sides of "=", so the name ends at the first blank and the "="
        // is looked for after it.
        while (i < rest.size() && rest[i] != '=' && rest[i] != '>' && rest[i] != '<' && !isSpace(rest[i]))
            ++i;
        const std::string_view attribute = rest.substr(nameStart, i - nameStart);
        while (i < rest.size() && isSpace(rest[i])) ++i;
        // An attribute without a value is passed over, and the character reached starts the next
        // round.
        if (i >= rest.size() || rest[i] != '=')
            continue;
        ++i;
        while (i < rest.size() && isSpace(rest[i])) ++i;
        // A value without quotes is not accepted: its text is read as the next attribute's name.
        if (i >= rest.size() || (rest[i] != '"' && rest[i] != '\''))
            continue;
        const std::size_t close = rest.find_first_of(rest[i] == '"' ? "\"<" : "'<", i + 1);
        // An unclosed value ends the search for the whole element, since no attribute after it can
        // be told apart from its text.
        if (close == std::string_view::npos || rest[close] == '<')
            return std::nullopt;
        // Names are compared with case, and the first attribute of that name wins.
        if (attribute == name)
            return rest.substr(i + 1, close - i - 1);
        // Jumping over the value keeps text inside it, as in title="src='x'", from being taken for
        // an attribute.
        i = close + 1;
    }
    return std::nullopt;
}

// "File12" with `key` "file" gives 12.
std::optional<unsigned long long> NumberedKey(std::string_view line, std::string_view key) {
    // The key alone, without a number, is no match, hence <= and not <.
    if (line.size() <= key.size() || !platform::sameTextIgnoreCase(line.substr(0, key.size()), key))
        return std::nullopt;
    const std::string_view digits = line.substr(key.size());
    unsigned long long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The digits must fill the rest of the name: "File1x", "File-1" and a number too large for the
    // type are all refused.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return number;
}

}  // namespace

// Gives -1 for a cell that does not read as a duration.
int DurationCellSeconds(std::string_view durationText) {
    return static_cast<int>(platform::readDuration(durationText).value_or(-1));
}

std::vector<PlaylistEntry> CatalogPlaylistEntries(const platform::StringGrid& grid) {
    std::vector<PlaylistEntry> entries;
    // A grid with no rows would give -1, which as a size would be enormous; max keeps it at zero.
    entries.reserve(static_cast<std::size_t>(std::max(grid.rowCount() - 1, 0)));
    // Entries start at row 1; row 0 is left out. The path and name cells are joined as they are,
    // so the path cell has to end with its delimiter.
    for (int row = 1; row < grid.rowCount(); ++row)
        entries.push_back({grid.cell(ccFilePath, row) + grid.cell(ccFileName, row),
                           grid.cell(ccArtist, row) + " - " + grid.cell(ccTitle, row),
                           DurationCellSeconds(grid.cellView(ccDuration, row))});
    return entries;
}

// The list's own path is needed because a file in the same folder is written by its bare name; a
// list saved elsewhere has to be written anew. Each entry gives two lines, such as
// "#EXTINF:200,Artist - Title" and its path.
std::string WriteM3U(const std::string& playlistPath, const std::vector<PlaylistEntry>& entries) {
    std::string out;
    AddLine(out, "#EXTM3U");
    for (const PlaylistEntry& entry : entries) {
        AddLine(out, "#EXTINF:" + std::to_string(entry.seconds) + "," + PlaylistLineText(entry.text));
        AddLine(out, M3UPathLine(entry.path, playlistPath));
    }
    return out;
}

// Paths are written in full, as no list path is given to shorten them against. Numbers count from
// 1, and the keys of one number stay together, which lets ReadPLS take the list as it streams in.
std::string WritePLS(const std::vector<PlaylistEntry>& entries) {
    std::string out;
    AddLine(out, "[playlist]");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        AddLine(out, "File" + n + "=" + PlaylistPathText(entries[i].path));
        AddLine(out, "Title" + n + "=" + PlaylistLineText(entries[i].text));
        AddLine(out, "Length" + n + "=" + std::to_string(entries[i].seconds));
    }
    AddLine(out, "NumberOfEntries=" + std::to_string(entries.size()));
    AddLine(out, "Version=2");
    return out;
}

std::string WriteWPL(const std::string& playlistPath, const platform::StringGrid& grid) {
    std::vector<std::string> media;
    unsigned long long totalSeconds = 0;
    long long ratingSum = 0;
    int rated = 0;
    for (int row = 1; row < grid.rowCount(); ++row) {
        // The path is first made fit for a line, then escaped for markup; ReadWPL undoes this in
        // reverse, XmlUnescaped before ResolvePlaylistPath.
        media.push_back(
            MarkupText(PlaylistPathText(grid.cell(ccFilePath, row) + grid.cell(ccFileName, row))));
        // An unreadable duration is -1 and adds nothing; without the clamp it would turn into a
        // huge unsigned number.
        totalSeconds +=
            static_cast<unsigned long long>(std::max(DurationCellSeconds(grid.cellView(ccDuration, row)), 0));
        const std::string_view rating = grid.cellView(ccRating, row);
        if (!rating.empty()) {
            // Every cell with text counts towards the average, while only a digit in its third
            // character adds to the sum.
            ++rated;
            if (rating.size() >= 3 && std::isdigit(static_cast<unsigned char>(rating[2])))
                ratingSum += rating[2] - '0';
        }
    }
    const std::string name = platform::extractFileName(playlistPath);
    // Drops the last four characters, the length of an extension like ".wpl"; a shorter name gives
    // an empty title.
    const std::string title =
        MarkupText(PlaylistLineText(name.substr(0, name.size() >= 4 ? name.size() - 4 : 0)));
    std::string out;
    AddLine(out, "<?wpl version=\"1.0\"?>");
    AddLine(out, "<smil>");
    AddLine(out, "\t<head>");
    AddLine(out,
            "\t\t<meta name=\"Generator\" content=\"Sonvela v" + std::string(ProgramVersionText) + "\"/>");
    // Whole-number division drops the fraction, so 4 and 5 average to 4; a list without ratings
    // writes 0 and never divides by zero.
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

// The order of the separators decides, not their place in the text: with " - " before "-", "A-B -
// C" splits into "A-B" and "C". When none occurs, the whole text is the title and the artist stays
// empty.
ArtistTitle SplitArtistTitle(std::string_view text, const std::vector<std::string_view>& separators) {
    for (const std::string_view separator : separators) {
        const std::size_t at = text.find(separator);
        if (at != std::string_view::npos)
            return {text.substr(0, at), text.substr(at + separator.size())};
    }
    return {{}, text};
}

namespace {

// "#EXTINF:" length, blank-separated attributes (key="value", as IPTV lists
// write them), "," and the text. The length is the first word after the
// colon; the text starts after the first comma outside an attribute's quotes.
void ReadExtInf(std::string_view rest, LengthRule rule, PlaylistEntry& entry) {
    // The caller passes what follows "#EXTINF", so the colon normally comes first. In ":-1
    // group="a,b",News" the comma inside the quotes is skipped, the length is "-1" and the text is
    // "News".
    const std::size_t colon = rest.find(':');
    std::size_t comma = std::string_view::npos;
    bool quoted = false;
    for (std::size_t i = colon == std::string_view::npos ? 0 : colon + 1; i < rest.size(); ++i) {
        if (rest[i] == '"')
            quoted = !quoted;
        else if (rest[i] == ',' && !quoted) {
            comma = i;
            break;
        }
    }
    // Quotes that never close leave the first comma.
    if (comma == std::string_view::npos)
        comma = rest.find(',', colon == std::string_view::npos ? 0 : colon);
    if (colon != std::string_view::npos) {
        // With no comma the count stays huge and substr takes everything up to the end; min keeps
        // the subtraction from wrapping.
        std::string_view length = TrimBlanks(rest.substr(colon + 1, comma - std::min(comma, colon + 1)));
        // The length ends at the first blank, which leaves out the attributes after it.
        length = length.substr(0, length.find_first_of(" \t"));
        entry.seconds = LengthSeconds(length, rule);
    }
    if (comma != std::string_view::npos)
        entry.text = EntryText(rest.substr(comma + 1));
}

std::size_t ReadM3U(PlaylistLines& lines, const std::string& playlistPath, LengthRule rule,
                    const PlaylistEntryTaker& take) {
    constexpr std::string_view info = "#EXTINF";
    std::size_t taken = 0;
    // The "#EXTINF" line of the path line that follows it; other '#' lines are comments.
    PlaylistEntry pending;
    std::string_view line;
    while (lines.next(line)) {
        const std::string_view text = TrimBlanks(line);
        if (text.empty())
            continue;
        if (text.starts_with('#')) {
            // The tag is matched in any case. Other "#" lines and blank lines leave the pending
            // entry alone, so they may stand between it and its path line.
            if (text.size() < info.size() || !platform::sameTextIgnoreCase(text.substr(0, info.size()), info))
                continue;
            // A second "#EXTINF" before any path line replaces the first completely.
            pending = {};
            // Reads from the untrimmed line, so blanks at the end of the text survive.
            ReadExtInf(line.substr(line.find('#') + info.size()), rule, pending);
            continue;
        }
        pending.path = ResolvePlaylistPath(text, playlistPath);
        if (!pending.path.empty()) {
            // Counted before the taker answers, so the entry at which it stops the reading is
            // included.
            ++taken;
            if (!take(pending))
                break;
        }
        // Cleared even when the path named no file, or its text and length would pass to the next
        // path line.
        pending = {};
    }
    return taken;
}

// One "FileN", "TitleN" or "LengthN" key of a PLS list's [playlist] section.
class PlsKeys {
  public:
    // The values index the arrays of three in ReadPLS and PlsEntry and also set the sort order
    // there, so they have to stay 0 to 2.
    enum Field : std::uint8_t { File, Title, Length };
    struct Key {
        unsigned long long number;
        Field field;
        // A view into the line just read; ReadPLS copies it before it asks for the next key.
        std::string_view value;
    };

    explicit PlsKeys(PlaylistLines& lines) : lines_(lines) {}

    bool next(Key& key) {
        std::string_view line;
        while (lines_.next(line)) {
            const std::string_view text = TrimBlanks(line);
            if (text.starts_with('[')) {
                // Any other section header switches the keys off until "[playlist]" comes again.
                inPlaylist_ = platform::sameTextIgnoreCase(text, "[playlist]");
                continue;
            }
            const std::size_t equals = text.find('=');
            if (!inPlaylist_ || equals == std::string_view::npos)
                continue;
            const std::string_view name = TrimBlanks(text.substr(0, equals));
            for (auto [prefix, field] :
                 {std::pair{"file", File}, std::pair{"title", Title}, std::pair{"length", Length}}) {
                // The number is required, so lines such as "NumberOfEntries=3" and "Version=2"
                // match no prefix and are skipped.
                if (const auto number = NumberedKey(name, prefix)) {
                    // Split at the first "=", so a path may contain more of them. The value comes
                    // from the untrimmed line to keep a title's blanks; PlsEntry trims the path
                    // itself.
                    key = {*number, field, line.substr(line.find('=') + 1)};
                    // A title is kept only as far as EntryText takes it, one byte
                    // beyond so that it is still known to be longer.
                    if (field == Title)
                        key.value = key.value.substr(0, MaxEntryTextBytes + 1);
                    return true;
                }
            }
        }
        return false;
    }

  private:
    PlaylistLines& lines_;
    // Keys that come before any section header count as belonging to the playlist.
    bool inPlaylist_ = true;
};

// The entry of one number's keys; false when it names no file.
bool PlsEntry(const std::optional<std::string_view> (&fields)[3], const std::string& playlistPath,
              LengthRule rule, PlaylistEntry& entry) {
    if (!fields[PlsKeys::File] || TrimBlanks(*fields[PlsKeys::File]).empty())
        return false;
    // The path is settled before the length is read, so under the strict rule a bad length throws
    // only for an entry that names a file. A missing title or length leaves the entry's default.
    entry = {};
    entry.path = ResolvePlaylistPath(TrimBlanks(*fields[PlsKeys::File]), playlistPath);
    if (entry.path.empty())
        return false;
    if (fields[PlsKeys::Title])
        entry.text = EntryText(*fields[PlsKeys::Title]);
    if (fields[PlsKeys::Length])
        entry.seconds = LengthSeconds(*fields[PlsKeys::Length], rule);
    return true;
}

// A list whose keys come by number (each entry's together, as programs write
// them) is taken as it streams in; only a list in another order is gathered
// first, its values in one text and its keys as small records. Of a key given
// twice the first counts.
std::size_t ReadPLS(PlaylistLines& lines, const std::string& playlistPath, LengthRule rule,
                    const PlaylistEntryTaker& take) {
    PlsKeys::Key key;
    bool inOrder = true;
    {
        PlsKeys keys(lines);
        // Equal numbers are in order, a falling one is not: File1, Title1, File2 passes, while
        // File1, File2, Title1 fails at the third key and ends this pass.
        for (unsigned long long last = 0; inOrder && keys.next(key); last = key.number)
            inOrder = key.number >= last;
    }
    lines.rewind();
    // A new reader is needed after the rewind, because the first one may have ended inside another
    // section.
    PlsKeys keys(lines);
    std::size_t taken = 0;
    PlaylistEntry entry;
    std::optional<std::string_view> fields[3];
    if (inOrder) {
        // These strings own the values while fields holds views into them, since a key's value
        // does not outlast its line.
        std::string values[3];
        bool have = false;
        unsigned long long number = 0;
        bool more = keys.next(key);
        for (;;) {
            // An entry is complete only when a key with another number arrives or the keys run
            // out, so the key in hand is kept until the finished entry has been passed on.
            if (have && (!more || key.number != number)) {
                if (PlsEntry(fields, playlistPath, rule, entry)) {
                    ++taken;
                    if (!take(entry))
                        return taken;
                }
                for (auto& field : fields) field.reset();
                have = false;
            }
            if (!more)
                return taken;
            number = key.number;
            have = true;
            // Testing before assigning makes the first of two equal keys count and keeps the
            // string under a live view unchanged.
            if (!fields[key.field])
                fields[key.field] = values[key.field].assign(key.value);
            more = keys.next(key);
        }
    }
    // Holds positions instead of views, because the shared text may move in memory as it grows.
    struct Gathered {
        unsigned long long number;
        std::size_t at;
        std::size_t size;
        PlsKeys::Field field;
    };
    std::string values;
    std::vector<Gathered> gathered;
    while (keys.next(key)) {
        gathered.push_back({key.number, values.size(), key.value.size(), key.field});
        values += key.value;
    }
    // Groups the keys by number, so entries come out in the order of their numbers and not of
    // their lines. Stability keeps repeated keys in list order, which the rule that the first
    // counts relies on.
    std::stable_sort(gathered.begin(), gathered.end(), [](const Gathered& a, const Gathered& b) {
        return a.number != b.number ? a.number < b.number : a.field < b.field;
    });
    for (std::size_t i = 0; i < gathered.size();) {
        for (auto& field : fields) field.reset();
        const unsigned long long number = gathered[i].number;
        // Views are made only now that the text has stopped growing.
        for (; i < gathered.size() && gathered[i].number == number; ++i)
            if (!fields[gathered[i].field])
                fields[gathered[i].field] = std::string_view(values).substr(gathered[i].at, gathered[i].size);
        if (PlsEntry(fields, playlistPath, rule, entry)) {
            ++taken;
            if (!take(entry))
                break;
        }
    }
    return taken;
}

// Finds each "<media" element of a WPL document as its text streams in and
// hands its text (the attributes and the character that ends it) on.
// An element ends at the first '>' or '<' outside an attribute's value, or
// at a '<' inside one (a broken element), as AttributeValue reads it; the
// state is kept between pieces, so each character is looked at once.
class MediaElements {
  public:
    template <class Found>
    void feed(std::string_view text, Found&& found) {
        for (std::size_t i = 0; i < text.size();) {
            if (state_ == State::Seeking) {
                i = seek(text, i);
                continue;
            }
            const char c = text[i];
            if (state_ == State::AfterTag) {
                // "<mediaX" is another element.
                state_ = std::isspace(static_cast<unsigned char>(c)) ? State::Between : State::Seeking;
                continue;
            }
            if (state_ == State::Value) {
                // Copies a value in whole runs up to its closing quote; ">" is ordinary text
                // inside it. When the piece ends first, the state stays at Value and the next
                // piece goes on from there.
                const std::size_t stop = text.find_first_of(quote_ == '"' ? "\"<" : "'<", i);
                element_.append(
                    text.substr(i, stop == std::string_view::npos ? std::string_view::npos : stop - i));
                if (stop == std::string_view::npos)
                    return;
                i = stop;
                if (text[i] == '<') {
                    end(found);
                    continue;  // the '<' may start the next element
                }
                element_ += text[i++];
                state_ = State::Between;
                continue;
            }
            if (c == '<') {
                // The "<" is not consumed, so seek can match it as the start of the next tag.
                end(found);
                continue;
            }
            // The closing ">" is stored as well, and AttributeValue stops at it.
            element_ += c;
            ++i;
            if (c == '>') {
                end(found);
                continue;
            }
            step(c);
        }
    }

    // The end of the document ends an element still open.
    template <class Found>
    void finish(Found&& found) {
        // In these two states no attribute text has been collected, so there is nothing to hand
        // on.
        if (state_ != State::Seeking && state_ != State::AfterTag)
            end(found);
    }

  private:
    enum class State { Seeking, AfterTag, Between, Name, AfterName, AfterEquals, Value };

    std::size_t seek(std::string_view text, std::size_t i) {
        static constexpr std::string_view Tag = "<media";
        for (; i < text.size(); ++i) {
            // With nothing matched yet, the scan jumps straight to the next "<". The count lives
            // in the object, so a tag divided between two calls of feed is still found.
            if (matched_ == 0) {
                const std::size_t open = text.find('<', i);
                if (open == std::string_view::npos)
                    return text.size();
                i = open;
            }
            // "<" occurs only at the start of the tag, so after a mismatch the match can restart
            // only at this very character: "<<media" is found from its second "<".
            matched_ = text[i] == Tag[matched_] ? matched_ + 1 : (text[i] == '<' ? 1 : 0);
            if (matched_ == Tag.size()) {
                matched_ = 0;
                element_.clear();
                state_ = State::AfterTag;
                return i + 1;
            }
        }
        return i;
    }

    // One character of an element outside a value, as AttributeValue takes it.
    void step(char c) {
        const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
        switch (state_) {
            case State::AfterName:
                if (space)
                    return;
                if (c == '=') {
                    state_ = State::AfterEquals;
                    return;
                }
                // The name had no value, and this character may already start the next attribute,
                // so it goes on to the check below the switch.
                state_ = State::Between;
                break;
            case State::AfterEquals:
                if (space)
                    return;
                if (c == '"' || c == '\'') {
                    quote_ = c;
                    state_ = State::Value;
                    return;
                }
                state_ = State::Between;
                break;
            case State::Name:
                if (c == '=')
                    state_ = State::AfterEquals;
                else if (space)
                    state_ = State::AfterName;
                return;
            default:
                break;
        }
        if (!space && c != '/')
            state_ = State::Name;
    }

    template <class Found>
    void end(Found&& found) {
        // The state is reset before the callback, and the text is cleared after it, so the
        // callback has to use its view before it returns.
        state_ = State::Seeking;
        found(std::string_view(element_));
        element_.clear();
    }

    State state_ = State::Seeking;
    std::size_t matched_ = 0;
    char quote_ = '"';
    std::string element_;
};

std::size_t ReadWPL(PlaylistLines& lines, const std::string& playlistPath, const PlaylistEntryTaker& take) {
    std::size_t taken = 0;
    bool going = true;
    const auto found = [&](std::string_view element) {
        const auto source = AttributeValue(element, "src");
        // One line can hold several elements, so those after a refusal still arrive here and have
        // to be ignored.
        if (!going || !source)
            return;
        PlaylistEntry entry;
        // The unescaped text is a temporary that lives until the end of this statement, long
        // enough for the trimmed view of it. Only the path is filled in; text and length keep
        // their defaults.
        entry.path = ResolvePlaylistPath(TrimBlanks(XmlUnescaped(*source)), playlistPath);
        if (entry.path.empty())
            return;
        ++taken;
        going = take(entry);
    };
    MediaElements elements;
    std::string_view line;
    while (going && lines.next(line)) {
        elements.feed(line, found);
        // Stands for the line break, which is white space in markup: without it "<media" at the
        // end of a line and "src=" on the next would join into another element's name.
        elements.feed("\n", found);
    }
    // Hands on an element that the document leaves open; after a refusal found ignores it.
    elements.finish(found);
    return taken;
}

}  // namespace

// The extension is compared in lower case, so "Mix.M3U" is an M3U list, while ".m3u8" is none of
// the three.
std::optional<PlaylistKind> PlaylistFormOfPath(const std::string& path) {
    const std::string extension = LowerCaseExtension(path);
    if (extension == ".m3u")
        return PlaylistKind::M3U;
    if (extension == ".pls")
        return PlaylistKind::Pls;
    if (extension == ".wpl")
        return PlaylistKind::Wpl;
    return std::nullopt;
}

// Has to agree with the readers: ReadPLS rewinds once, the other two do not.
int PlaylistReadPasses(PlaylistKind form) {
    return form == PlaylistKind::Pls ? 2 : 1;
}

// Returns how many entries were handed to the taker. Under the strict rule a bad length throws in
// the middle of reading, when earlier entries may already have been taken.
std::size_t ReadPlaylist(PlaylistKind form, const ByteSource& list, const std::string& playlistPath,
                         LengthRule rule, const PlaylistEntryTaker& take) {
    PlaylistLines lines(list);
    switch (form) {
        case PlaylistKind::M3U:
            return ReadM3U(lines, playlistPath, rule, take);
        case PlaylistKind::Pls:
            return ReadPLS(lines, playlistPath, rule, take);
        case PlaylistKind::Wpl:
            // No length rule is passed on, because this reader takes no lengths.
            return ReadWPL(lines, playlistPath, take);
    }
    return 0;
}

}  // namespace sv

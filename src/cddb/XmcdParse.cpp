/*
 * Reads an xmcd entry into a record in two passes. The first walks the lines up to the first empty
 * one, notes which required kinds of line turned up and queues their values. The second applies
 * that queue in order, joining the pieces of continued fields, checking numbers and building the
 * track and lead-out times. Unescaping comes last, on the joined texts. Success needs both a queue
 * without a bad value and every marker seen, so the lines must be read before either is asked for.
 */
#include <bitset>
#include <charconv>
#include <optional>
#include <vector>

#include "cddb/CddbText.h"
#include "cddb/Xmcd.h"

namespace sv {

namespace {

// Every one of these must appear for the entry to be complete.
enum Marker {
    markHeader,
    markOffsets,
    markDiscLength,
    markRevision,
    markDiscId,
    markDiscTitle,
    markTrackTitle,
    markDiscExt,
    markTrackExt,
    markPlayOrder,
    markerCount
};

enum class Kind : uint8_t {
    offset,
    discLength,
    revision,
    discId,
    discTitle,
    year,
    genre,
    trackTitle,
    discExt,
    trackExt,
    playOrder
};

// One recognised line; values of KEY= lines are kept escaped until the lines
// of one field are joined, so an escape split over two lines still reads back.
struct WorkRecord {
    Kind kind;
    // The position of an offset line or the track number from the key, both counted from 0; 0 for
    // the other kinds.
    int index;
    std::string value;
};

constexpr std::string_view kHeader = "# xmcd";
constexpr std::string_view kOffsetsTitle = "Track frame offsets:";
constexpr std::string_view kDiscLengthTitle = "Disc length:";
constexpr std::string_view kRevisionTitle = "Revision:";
constexpr size_t kCommentTextStart = 2;  // after "# "

bool hasAt(std::string_view line, size_t position, std::string_view text) {
    // The size test comes first because substr throws when the position lies past the end.
    return line.size() >= position + text.size() && line.substr(position, text.size()) == text;
}

std::string_view after(std::string_view line, size_t position) {
    return position < line.size() ? line.substr(position) : std::string_view{};
}

std::optional<int32_t> toNumber(std::string_view text) {
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it can't use, so the end test rejects "150 " and
    // "12a"; a leading blank or "+" and an overflow fail through the error code.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return number;
}

std::string_view valueAfterEquals(std::string_view line) {
    // Without "=" find gives npos, npos + 1 wraps to 0 and the whole line would come back; the
    // callers here pass only lines that have one.
    return after(line, line.find('=') + 1);
}

// TTITLEn= and EXTTn= carry a track number of one or two digits before "=".
std::optional<int> trackNumber(std::string_view line, size_t keyLength) {
    // For TTITLE, 6 characters long, the "=" must stand at 7 or 8: "TTITLE12=" has it at 8 and
    // gives 12.
    const size_t equals = line.find('=');
    if (equals != keyLength + 1 && equals != keyLength + 2)
        return std::nullopt;
    const auto digits = line.substr(keyLength, equals - keyLength);
    // toNumber would accept "-5", so a sign has to be kept out here.
    for (char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    return toNumber(digits);
}

struct KeyRule {
    std::string_view key;
    Kind kind;
    std::optional<Marker> marker;
};

// Fixed keys include their "=", track keys stop before the digits. No key is the start of another,
// so the order of the rules doesn't matter. DYEAR and DGENRE have no marker: an entry without them
// can still be complete.
constexpr KeyRule kKeyRules[] = {
    {"DISCID=", Kind::discId, markDiscId},        {"DTITLE=", Kind::discTitle, markDiscTitle},
    {"DYEAR=", Kind::year, std::nullopt},         {"DGENRE=", Kind::genre, std::nullopt},
    {"TTITLE", Kind::trackTitle, markTrackTitle}, {"EXTD=", Kind::discExt, markDiscExt},
    {"EXTT", Kind::trackExt, markTrackExt},       {"PLAYORDER=", Kind::playOrder, markPlayOrder},
};

class EntryReader {
  public:
    explicit EntryReader(const TEntryArray& entry) : entry_(entry) {
        while (end_ < entry_.size() && !entry_[end_].empty()) ++end_;
    }

    void readLines() {
        for (size_t i = 0; i < end_; ++i) {
            const std::string_view line = entry_[i];
            // Lines before end_ are never empty, so there is a first character to look at.
            if (line.front() == '#')
                readComment(line, i);
            else
                readKey(line);
        }
        // The header is looked for in the whole array, even past the first empty line, and
        // anywhere within a line.
        for (const auto& line : entry_)
            if (line.find(kHeader) != std::string::npos)
                seen_.set(markHeader);
    }

    // Applies the records in order; false at the first bad number or position.
    bool apply(TCDInfo& info) const {
        // Set before the check, so a record rejected for too many offsets still has a count that
        // fits the track array.
        info.Toc.TrackCount = static_cast<uint8_t>(std::min<int>(offsetLines_, info.Toc.Tracks.size()));
        if (offsetLines_ > static_cast<int>(info.Toc.Tracks.size()))
            return false;
        bool split = false;
        for (const auto& record : records_) {
            switch (record.kind) {
                case Kind::offset:
                    // A blank offset line keeps its place in the numbering and in the track count,
                    // but its track stays at the default values.
                    if (!record.value.empty() && !applyOffset(record, info.Toc))
                        return false;
                    break;
                case Kind::discLength:
                    if (!applyDiscLength(record.value, info.Toc.LeadOut))
                        return false;
                    break;
                case Kind::revision: {
                    const auto revision = toNumber(TrimBlanks(record.value));
                    if (!revision)
                        return false;
                    info.Revision = *revision;
                    break;
                }
                case Kind::discId:
                    info.DiscID += record.value;
                    break;
                case Kind::year:
                    info.DiscYear += record.value;
                    break;
                case Kind::genre:
                    info.DiscGenre += record.value;
                    break;
                case Kind::discExt:
                    info.DiscExtData += record.value;
                    break;
                case Kind::trackTitle:
                case Kind::trackExt: {
                    if (record.index < 0 || record.index >= static_cast<int>(info.TrackTitles.size()))
                        return false;
                    auto& field = record.kind == Kind::trackTitle ? info.TrackTitles : info.TrackExtData;
                    field[record.index] += record.value;
                    break;
                }
                // Text goes to the artist until a line with " / " has been met, and to the title
                // after that: "DTITLE=A / Bc" followed by "DTITLE=de" gives artist "A" and title
                // "Bcde". With no separator at all the title stays empty.
                case Kind::discTitle: {
                    const size_t slash = record.value.find(" / ");
                    if (slash != std::string::npos) {
                        info.DiscArtist += record.value.substr(0, slash);
                        info.DiscTitle = record.value.substr(slash + 3);
                        split = true;
                    } else {
                        (split ? info.DiscTitle : info.DiscArtist) += record.value;
                    }
                    break;
                }
                case Kind::playOrder:
                    break;
            }
        }
        return true;
    }

    // One line of a kind sets its marker, so a single TTITLE line is enough however many tracks
    // there are.
    bool complete() const { return seen_.all(); }

  private:
    void readComment(std::string_view line, size_t& i) {
        if (hasAt(line, kCommentTextStart, kOffsetsTitle)) {
            seen_.set(markOffsets);
            // Moves the caller's line index along, so offset lines aren't read a second time as
            // comments. The disc length line is left for the caller's loop, while a bare "#" is
            // consumed. Any other line up to there counts as an offset.
            while (i + 1 < end_ && !hasAt(entry_[i + 1], kCommentTextStart, kDiscLengthTitle)) {
                const std::string_view next = entry_[++i];
                if (TrimBlanks(next) == "#")
                    break;
                records_.push_back({Kind::offset, offsetLines_++, std::string(TrimBlanks(after(next, 2)))});
            }
        } else if (hasAt(line, kCommentTextStart, kDiscLengthTitle)) {
            seen_.set(markDiscLength);
            // The extra 1 skips the blank after the colon: "# Disc length: 3000 seconds" gives
            // "3000". A line cut off after the colon gives an empty text, which fails later as a
            // number.
            auto seconds = after(line, kCommentTextStart + kDiscLengthTitle.size() + 1);
            records_.push_back({Kind::discLength, 0, std::string(seconds.substr(0, seconds.find(' ')))});
        } else if (hasAt(line, kCommentTextStart, kRevisionTitle)) {
            seen_.set(markRevision);
            records_.push_back(
                {Kind::revision, 0, std::string(after(line, kCommentTextStart + kRevisionTitle.size() + 1))});
        }
    }

    void readKey(std::string_view line) {
        for (const auto& rule : kKeyRules) {
            if (!line.starts_with(rule.key))
                continue;
            if (rule.marker)
                seen_.set(*rule.marker);
            if (rule.kind == Kind::trackTitle || rule.kind == Kind::trackExt) {
                // A malformed track key counts as seen but stores nothing.
                if (auto track = trackNumber(line, rule.key.size()))
                    records_.push_back({rule.kind, *track, std::string(valueAfterEquals(line))});
            } else {
                records_.push_back({rule.kind, 0, std::string(valueAfterEquals(line))});
            }
            return;
        }
    }

    static bool applyOffset(const WorkRecord& record, TCdToc& toc) {
        const auto frames = toNumber(record.value);
        if (!frames || *frames < 0 || record.index >= static_cast<int>(toc.Tracks.size()))
            return false;
        // At 75 frames per second, 18165 frames become minute 4, second 2, frame 15. Minutes are
        // stored in a uint8_t, so an offset of 256 minutes or more is refused instead of wrapping.
        const int minute = *frames / (60 * kFramesPerSecond);
        if (minute > 255)
            return false;
        auto& track = toc.Tracks[record.index];
        track.Minute = static_cast<uint8_t>(minute);
        track.Second = static_cast<uint8_t>(*frames / kFramesPerSecond % 60);
        track.Frame = static_cast<uint8_t>(*frames % kFramesPerSecond);
        track.AudioTrack = true;
        return true;
    }

    static bool applyDiscLength(const std::string& value, TCdTocTrack& leadOut) {
        const auto seconds = toNumber(value);
        // The longest length accepted is 15359 seconds, which is 255:59; the lead-out's frame is 0
        // because the entry gives whole seconds only.
        if (!seconds || *seconds < 0 || *seconds / 60 > 255)
            return false;
        leadOut =
            TCdTocTrack{static_cast<uint8_t>(*seconds / 60), static_cast<uint8_t>(*seconds % 60), 0, false};
        return true;
    }

    const TEntryArray& entry_;
    size_t end_ = 0;
    std::vector<WorkRecord> records_;
    std::bitset<markerCount> seen_;
    int offsetLines_ = 0;
};

void unescapeTexts(TCDInfo& info) {
    for (auto* text : {&info.DiscID, &info.DiscArtist, &info.DiscTitle, &info.DiscYear, &info.DiscGenre,
                       &info.DiscExtData})
        *text = UnescapeEntryValue(*text);
    for (auto* list : {&info.TrackTitles, &info.TrackExtData})
        for (auto& text : *list) text = UnescapeEntryValue(text);
}

}  // namespace

int ParseCDDBString(TCDInfo& info, const TEntryArray& entry) {
    // Put aside because the reset below clears the whole record, and the entry text can't supply
    // the category again.
    std::string category = std::move(info.Category);
    info = TCDInfo{};
    info.Category = std::move(category);
    EntryReader reader(entry);
    reader.readLines();
    // Values are applied in line order up to the first bad one, so a bad offset near the top
    // leaves the titles after it empty.
    const bool applied = reader.apply(info);
    // Done even after a failure, so that the texts of a partly read record are unescaped too.
    unescapeTexts(info);
    return applied && reader.complete() ? kEntryComplete : kEntryCorrupt;
}

}  // namespace sv

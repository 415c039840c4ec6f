/*
 * Reads the 128-byte ID3v1 tag at the end of a file and the Lyrics3 block in front of it. The
 * fixed fields are taken first and the Lyrics3 fields then replace them, so the longer texts win.
 * Texts are held as Latin-1 and turned into UTF-8 by the getters at each call.
 */
#include "formats/id3v1/Id3v1.h"

#include <array>
#include <string_view>

#include "formats/id3v1/Lyrics3Block.h"
#include "formats/io/BinaryText.h"
#include "formats/records/GenreNames.h"
#include "formats/riff/WaveTagPlace.h"
#include "platform/Encoding.h"
#include "platform/FileError.h"

namespace sv {
namespace {

constexpr size_t TagLength = 128;
constexpr size_t FieldWidth = 30;
constexpr size_t Lyrics3TrailerLength = 15;  // six size digits and "LYRICS200"

// The ID3v1 genres with their common extension; this unit's spellings.
constexpr auto Genres = GenreNamesSpelt({{67, "Psychadelic"}, {144, "Thrash Metal"}, {147, "Synthpop"}});

// A fixed-width field: up to its first zero byte (the rest is padding, often
// left-over bytes of an older text), trailing blanks and controls removed.
std::string fieldText(std::string_view tag, size_t offset, size_t width) {
    return trimTrailingControl(untilNul(tag.substr(offset, width)));
}

// Lyrics end their lines with CR LF, whatever the writer used.
std::string normalizeLineEnds(const std::string& text) {
    // The first pass puts LF after each CR, so a lone CR becomes a full line end but CR LF becomes
    // CR LF LF; the second pass takes that extra LF out again.
    std::string withCrLf;
    for (char c : text) {
        withCrLf += c;
        if (c == '\r')
            withCrLf += '\n';
    }
    std::string result;
    for (size_t i = 0; i < withCrLf.size(); ++i) {
        result += withCrLf[i];
        if (withCrLf.compare(i, 3, "\r\n\n") == 0) {
            result += '\n';
            // With the loop's own step this passes all three characters just handled.
            i += 2;
        }
    }
    return result;
}

std::string toUtf8(const std::string& latin1) {
    return platform::latin1ToUtf8(latin1);
}

}  // namespace

void TID3v1::ResetData() {
    Exists = false;
    TagVersion = 1;
    Track = 0;
    GenreID = 255;
    HasLyrics3 = false;
    Lyrics3Size = 0;
    title_ = artist_ = album_ = comment_ = Text{};
    year_.clear();
    lyrics_.clear();
    lyricsAuthor_.clear();
}

bool TID3v1::ReadFromFile(const std::string& fileName) {
    ResetData();
    return ReadRegularFile(*this, fileName);
}

bool TID3v1::ReadFromStream(const ByteSource& source) {
    ResetData();
    return ReadTag(source, true);
}

// The long form is filled just for texts over 30 bytes, which a fixed field cannot hold: a 45-byte
// Lyrics3 title sets both forms, a 30-byte one empties the long form.
void TID3v1::setText(Text& text, const std::string& latin1) {
    text.shortForm = trimTrailingControl(latin1);
    text.longForm = text.shortForm.size() > FieldWidth ? text.shortForm : std::string();
}

// Returns false for a read error alone; a file without tags gives true. Members set before the
// error stay set. Without fieldsWanted it finds only presence and the Lyrics3 size, and leaves
// texts, version, track and genre as they were.
bool TID3v1::ReadTag(const ByteSource& source, bool fieldsWanted) {
    try {
        const uint64_t fileSize = source.size();
        // In a WAVE file, bytes inside the audio its data chunk claims are samples.
        const uint64_t audioEnd = WaveDataEnd(source);
        // The length test comes first because the unsigned subtraction would wrap for a file under
        // 128 bytes.
        if (fileSize >= TagLength && fileSize - TagLength >= audioEnd) {
            const std::string tag = source.read(fileSize - TagLength, TagLength);
            if (tag.size() == TagLength && tag.compare(0, 3, "TAG") == 0) {
                Exists = true;
                if (fieldsWanted) {
                    const char b125 = tag[125], b126 = tag[126];
                    // A zero or blank at 125 followed by something else at 126 marks a track
                    // number: 00 07 gives track 7, and the comment then ends after 28 bytes
                    // instead of 30.
                    TagVersion = ((b125 == 0 && b126 != 0) || (b125 == ' ' && b126 != ' ')) ? 2 : 1;
                    setText(title_, fieldText(tag, 3, FieldWidth));
                    setText(artist_, fieldText(tag, 33, FieldWidth));
                    setText(album_, fieldText(tag, 63, FieldWidth));
                    year_ = fieldText(tag, 93, 4);
                    setText(comment_, fieldText(tag, 97, TagVersion == 2 ? 28 : FieldWidth));
                    if (TagVersion == 2)
                        Track = static_cast<uint8_t>(b126);
                    GenreID = static_cast<uint8_t>(tag[127]);
                }
            }
        }

        // The search ends where the ID3v1 tag begins, or at the end of the file when there is
        // none.
        const std::optional<Lyrics3Block> block =
            FindLyrics3Block(source, fileSize - (Exists ? TagLength : 0), audioEnd);
        if (!block)
            return true;
        HasLyrics3 = true;
        // The size leaves out the 15 closing bytes: a block of 1015 bytes gives 1000.
        Lyrics3Size = static_cast<uint32_t>(block->end - block->start - Lyrics3TrailerLength);
        if (fieldsWanted)
            readLyrics3Fields(block->fields);
        return true;
    } catch (const platform::FileError&) {
        return false;
    }
}

// A field that is present but blank still replaces the ID3v1 text with an empty one. The first
// unknown name ends the reading; fields before it are kept.
void TID3v1::readLyrics3Fields(const std::vector<Lyrics3Field>& fields) {
    for (const auto& [name, data] : fields) {
        // The index and the image links are known fields the program does not use.
        if (name == "IND" || name == "IMG")
            continue;
        if (name == "LYR")
            lyrics_ = normalizeLineEnds(trimControlAndBlanks(data));
        else if (name == "INF")
            setText(comment_, trimControlAndBlanks(data));
        else if (name == "AUT")
            lyricsAuthor_ = trimControlAndBlanks(data);
        else if (name == "EAL")
            setText(album_, trimControlAndBlanks(data));
        else if (name == "EAR")
            setText(artist_, trimControlAndBlanks(data));
        else if (name == "ETT")
            setText(title_, trimControlAndBlanks(data));
        else
            return;
    }
}

std::string TID3v1::Title() const {
    return toUtf8(title_.shortForm);
}
std::string TID3v1::Artist() const {
    return toUtf8(artist_.shortForm);
}
std::string TID3v1::Album() const {
    return toUtf8(album_.shortForm);
}
std::string TID3v1::Comment() const {
    return toUtf8(comment_.shortForm);
}
std::string TID3v1::Year() const {
    return toUtf8(year_);
}
// Empty when the title has 30 bytes or fewer; Title() gives the text at either length.
std::string TID3v1::LongTitle() const {
    return toUtf8(title_.longForm);
}
std::string TID3v1::LongComment() const {
    return toUtf8(comment_.longForm);
}
std::string TID3v1::Lyrics() const {
    return toUtf8(lyrics_);
}
std::string TID3v1::LyricsAuthor() const {
    return toUtf8(lyricsAuthor_);
}
// Lyrics of blanks and controls alone count as none, even though HasLyrics3 is then true.
bool TID3v1::HasLyrics() const {
    return !trimControlAndBlanks(lyrics_).empty();
}

// A number past the end of the table gives an empty name.
std::string TID3v1::Genre() const {
    return GenreID < Genres.size() ? std::string(Genres[GenreID]) : std::string();
}

std::string TID3v1::TrackString() const {
    return Track ? std::to_string(Track) : std::string();
}

}  // namespace sv

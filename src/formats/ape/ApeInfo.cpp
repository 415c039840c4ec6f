// APE tags of Monkey's Audio, AC-3 and (by choice) True Audio, AAC, Musepack and
// WavPack files, to and from the shared records.
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "formats/ape/Apetag.h"
#include "formats/ape/LeadingID3v2.h"
#include "formats/dispatch/FieldValues.h"
#include "formats/dispatch/FormatRoutines.h"
#include "formats/dispatch/StreamInfoHelpers.h"
#include "formats/io/BinaryText.h"
#include "formats/lossless/Monkey.h"
#include "platform/SafeFile.h"

namespace sv {
namespace {

// The keys the program reads and writes, in the order it writes them.
struct ApeKey {
    const char* key;
    std::string StructTags::*field;
};
constexpr std::array<ApeKey, 13> ProgramKeys{{
    {"Artist", &StructTags::Artist},
    {"Title", &StructTags::Title},
    {"Album", &StructTags::Album},
    {"Year", &StructTags::Year},
    {"Track", &StructTags::Track},
    {"Genre", &StructTags::Genre},
    {"Comment", &StructTags::Comment},
    {"Composer", &StructTags::Composer},
    {"ORIGINALARTIST", &StructTags::OrigArtist},
    {"Copyright", &StructTags::Copyright},
    {"URL", &StructTags::URL},
    {"ENCODEDBY", &StructTags::EncodedBy},
    {"LYRICS", &StructTags::Lyrics},
}};

// Bits 1 and 2 of an item's flags: text, binary or external link.
constexpr uint32_t ItemTypeBits = 0x6;

std::optional<size_t> programKey(const std::string& name) {
    const std::string upper = upperAscii(trimControlAndBlanks(name));
    for (size_t i = 0; i < ProgramKeys.size(); ++i)
        if (upper == upperAscii(ProgramKeys[i].key))
            return i;
    return std::nullopt;
}

// An item's values, which several taggers store separated by NUL bytes, as the
// program shows several values of one field.
std::string shownValue(const TAPETag& tag, const char* key) {
    const std::string stored = tag.SeekField(key);
    std::string shown;
    for (size_t start = 0; start <= stored.size();) {
        const size_t end = std::min(stored.find('\0', start), stored.size());
        AppendFieldValue(shown, trimControlAndBlanks(std::string_view(stored).substr(start, end - start)));
        start = end + 1;
    }
    return shown;
}

}  // namespace

void ReadAPEInfo(const std::string& fileName, bool withProperties, StructTags& tags, StructHeaderInfo& info) {
    TAPETag tag;
    tag.ReadFromFile(fileName);
    for (const ApeKey& k : ProgramKeys) tags.*k.field = shownValue(tag, k.key);
    tags.Pictures.clear();
    tags.PictureDescs.clear();
    tags.RatingText.clear();
    tags.RatingStars = 0;
    tags.TagKind = TagKind::APE;
    tags.HasTag = tag.Exists;
    if (withProperties) {
        TMonkey monkey;
        monkey.ReadFromFile(fileName);
        // Monkey's bit rate is a thousand times bit/s; the row shows kbit/s.
        FillHeaderInfo(info, TruncatedRate(monkey.BitRate * 0.000001), monkey.SampleRate, monkey.FileSize,
                       monkey.Duration);
    }
}

void WriteAPETags(const std::string& fileName, bool clear, StructTags& tags, bool foldLeadingID3v2) {
    const platform::WritableGuard writable(fileName);
    TAPETag tag;
    if (clear) {
        tag.RemoveTagFromFile(fileName);
        return;
    }
    const LeadingID3v2 leading = foldLeadingID3v2 ? FoldableLeadingID3v2(fileName) : LeadingID3v2{};
    // A record read from a tag in front shows only the fields that tag holds:
    // an APE item of another field was never shown, so it is not emptied.
    const auto shown = [&](std::string StructTags::*field) {
        return leading.size == 0 ||
               std::find(leading.fields.begin(), leading.fields.end(), field) != leading.fields.end();
    };
    tag.ReadFromFile(fileName);
    // The program's items take the record's texts where the file has them, in
    // the file's order and spelling; an emptied one goes, later copies of a key
    // go; items the program does not own (cover art, ReplayGain) stay as stored.
    std::array<bool, ProgramKeys.size()> written{};
    AField fields;
    for (RField& field : tag.Fields) {
        const std::optional<size_t> key = programKey(field.Name);
        if (!key) {
            fields.push_back(std::move(field));
            continue;
        }
        const std::string& value = tags.*ProgramKeys[*key].field;
        if (written[*key])
            continue;
        if (value.empty()) {
            if (!shown(ProgramKeys[*key].field)) {
                written[*key] = true;
                fields.push_back(std::move(field));
            }
            continue;
        }
        written[*key] = true;
        field.Value = value;
        field.Flags &= ~ItemTypeBits;  // a text now, whatever the item held
        fields.push_back(std::move(field));
    }
    for (size_t i = 0; i < ProgramKeys.size(); ++i) {
        const std::string& value = tags.*ProgramKeys[i].field;
        if (!written[i] && !value.empty())
            fields.push_back(RField{ProgramKeys[i].key, value, 0});
    }
    tag.Fields = std::move(fields);
    tag.WriteTagInFile(fileName, leading.size);
}

}  // namespace sv

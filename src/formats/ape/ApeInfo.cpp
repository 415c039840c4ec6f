// APE tags of Monkey's Audio, AC-3 and (by choice) True Audio, AAC, Musepack and
// WavPack files, to and from the shared records.
#include <array>
#include <string_view>

#include "formats/ape/Apetag.h"
#include "formats/io/BinaryText.h"
#include "formats/dispatch/FormatRoutines.h"
#include "formats/lossless/Monkey.h"
#include "formats/dispatch/StreamInfoHelpers.h"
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

bool isProgramKey(const std::string& name) {
    const std::string upper = upperAscii(trimControlAndBlanks(name));
    for (const ApeKey& k : ProgramKeys)
        if (upper == upperAscii(k.key))
            return true;
    return false;
}

}  // namespace

void ReadAPEInfo(const std::string& fileName, bool withProperties, StructTags& tags, StructHeaderInfo& info) {
    TAPETag tag;
    tag.ReadFromFile(fileName);
    for (const ApeKey& k : ProgramKeys) tags.*k.field = tag.SeekField(k.key);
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

void WriteAPETags(const std::string& fileName, bool clear, StructTags& tags) {
    const platform::WritableGuard writable(fileName);
    TAPETag tag;
    if (clear) {
        tag.RemoveTagFromFile(fileName);
        return;
    }
    for (const ApeKey& k : ProgramKeys) tag.AppendField(k.key, tags.*k.field);
    // Items the program does not edit (cover art, ReplayGain, binary items) stay
    // as they were stored.
    TAPETag existing;
    existing.ReadFromFile(fileName);
    for (const RField& field : existing.Fields)
        if (!isProgramKey(field.Name))
            tag.Fields.push_back(field);
    tag.WriteTagInFile(fileName);
}

}  // namespace sv

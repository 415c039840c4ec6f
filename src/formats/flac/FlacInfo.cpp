// FLAC comments and stream properties to and from the shared records.
#include "formats/flac/FlacFile.h"
#include "formats/flac/FlacRoutines.h"
#include "formats/records/FieldValues.h"
#include "formats/records/StreamInfoHelpers.h"
#include "platform/SafeFile.h"

namespace sv {

void ReadFLACInfo(const std::string& fileName, const FileRead& read, StructTags& tags,
                  StructHeaderInfo& info) {
    TFLACfile flac;
    // The result is not checked: a stream that fails validation still hands over whatever comments
    // were parsed, with bitrate and duration 0.
    flac.ReadFromFile(fileName);
    for (const VorbisKey& k : kVorbisKeys)
        if (ShowsKey(k, &VorbisKey::flac))
            TagFieldText(tags, k.flac) = flac.*k.property;
    FinishOwnTagRead(tags, TagKind::FLAC, flac.Exists);
    if (read.withProperties) {
        FillHeaderInfo(info, flac.Bitrate, flac.SampleRate, flac.FileLength, flac.FGetDuration());
    }
}

void WriteFLACTags(const std::string& fileName, bool clear, StructTags& tags) {
    const platform::WritableGuard writable(fileName);
    TFLACfile flac;
    bool saved = false;
    if (clear) {
        flac.ReadFromFile(fileName);
        saved = flac.RemoveFromFile(fileName);
    } else {
        // Only fields flagged in tags.Fields that have a FLAC key become edits; SaveValues leaves
        // the comments of other keys as they are.
        std::vector<TFLACfile::KeyValues> edits;
        // In the record's field order.
        for (const TagFieldRow& row : kTagFields)
            if (const VorbisKey* k = VorbisKeyOf(row.field, &VorbisKey::flac); k && tags.Fields[row.field])
                edits.emplace_back(k->key, ValuesToWrite(row.field, TagFieldText(tags, row.field)));
        // With nothing to change, the file is neither rewritten nor checked for being FLAC.
        if (edits.empty())
            return;
        saved = flac.SaveValues(fileName, edits);
    }
    // False means the stream failed validation before anything was written; damaged metadata or an
    // oversized comment block throw from inside the save.
    if (!saved)
        throw platform::FileError(fileName, "not a valid FLAC file");
}

}  // namespace sv

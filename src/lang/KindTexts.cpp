/*
 * Maps file types and tag kinds to the text keys that name them. File types go through a table
 * indexed by type and checked at compile time, tag kinds through a switch. Both functions return
 * the key and not a text, so the language is chosen only when the key is looked up.
 */
#include "lang/KindTexts.h"

#include <array>

#include "lang/TextKeys.h"

namespace sv {

namespace {

struct FileTypeText {
    AudioFileType type;
    const TextKey* caption;
};

// One row per type, in type order: a type without its row does not compile, as its
// caption would otherwise be a null key read by every folder-search window.
constexpr auto kFileTypes = std::to_array<FileTypeText>({{aftMp3, &texts::FileTypeMp3},
                                                         {aftOgg, &texts::FileTypeOgg},
                                                         {aftWma, &texts::FileTypeWma},
                                                         {aftApe, &texts::FileTypeApe},
                                                         {aftFlac, &texts::FileTypeFlac},
                                                         {aftWav, &texts::FileTypeWav},
                                                         {aftCda, &texts::FileTypeCda},
                                                         {aftVqf, &texts::FileTypeVqf},
                                                         {aftSpx, &texts::FileTypeSpx},
                                                         {aftTta, &texts::FileTypeTta},
                                                         {aftAac, &texts::FileTypeAac},
                                                         {aftMpc, &texts::FileTypeMpc},
                                                         {aftAc3, &texts::FileTypeAc3},
                                                         {aftWv, &texts::FileTypeWv}});

// Compares each row's type with its position: with the aftOgg and aftWma rows swapped, row 1 would
// hold type 2 and the check would fail.
constexpr bool fileTypesAreWhole() {
    for (int i = 0; i < AudioFileTypeCount; ++i)
        if (kFileTypes[i].type != i)
            return false;
    return true;
}
// The size is tested first, so a short table fails here before the loop could read past its end;
// the order test then rules out doubled and swapped rows.
static_assert(kFileTypes.size() == AudioFileTypeCount && fileTypesAreWhole());

}  // namespace

const TextKey& FileTypeCaption(AudioFileType type) {
    // A value outside the table makes at() throw std::out_of_range; a negative one becomes a huge
    // index and throws as well.
    return *kFileTypes.at(static_cast<size_t>(type)).caption;
}

const TextKey& TagKindCaption(TagKind kind) {
    switch (kind) {
        case TagKind::ID3v1:
            return texts::TagKindId3v1;
        case TagKind::ID3v2:
            return texts::TagKindId3v2;
        case TagKind::ID3v1v2:
            return texts::TagKindId3v1v2;
        case TagKind::WMA:
            return texts::TagKindWma;
        case TagKind::APE:
            return texts::TagKindApe;
        case TagKind::OGG:
            return texts::TagKindOgg;
        case TagKind::FLAC:
            return texts::TagKindFlac;
        // A new TagKind without a case of its own also ends up here, with no compile error to
        // point it out.
        default:
            return texts::TagKindNoTags;
    }
}

}  // namespace sv

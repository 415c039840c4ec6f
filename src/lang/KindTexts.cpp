#include "lang/KindTexts.h"

#include <array>

#include "lang/TextKeys.h"

namespace sv {

namespace {

constexpr std::array<const TextKey*, AudioFileTypeCount> kFileTypes = {
    &texts::FileTypeMp3, &texts::FileTypeOgg, &texts::FileTypeWma, &texts::FileTypeApe, &texts::FileTypeFlac,
    &texts::FileTypeWav, &texts::FileTypeCda, &texts::FileTypeVqf, &texts::FileTypeSpx, &texts::FileTypeTta,
    &texts::FileTypeAac, &texts::FileTypeMpc, &texts::FileTypeAc3, &texts::FileTypeWv};

}  // namespace

const TextKey& FileTypeCaption(AudioFileType type) {
    return *kFileTypes.at(static_cast<size_t>(type));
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
        default:
            return texts::TagKindNoTags;
    }
}

}  // namespace sv

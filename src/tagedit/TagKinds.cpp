#include "tagedit/TagKinds.h"

#include "formats/dispatch/FileTags.h"

namespace sv {

bool IsFormatTagKind(std::string_view kind) {
    return kind == TagKind::WMA || kind == TagKind::OGG || kind == TagKind::APE || kind == TagKind::FLAC;
}

bool KindAdmitsExtended(std::string_view kind) {
    return kind == TagKind::ID3v1v2 || kind == TagKind::ID3v2 || IsFormatTagKind(kind);
}

bool IsKnownEditorKind(std::string_view kind) {
    return KindAdmitsID3v1(kind) || KindAdmitsExtended(kind) || kind == TagKind::NoTags ||
           kind == KindNotFound || kind.empty();
}

KindColorRole KindColorRoleOf(std::string_view kind) {
    if (kind == TagKind::ID3v1v2)
        return KindColorRole::ID3v1v2;
    if (kind == TagKind::ID3v1)
        return KindColorRole::ID3v1;
    if (kind == TagKind::ID3v2)
        return KindColorRole::ID3v2;
    if (kind == TagKind::WMA)
        return KindColorRole::WMA;
    if (kind == TagKind::OGG)
        return KindColorRole::OGG;
    if (kind == TagKind::APE)
        return KindColorRole::APE;
    if (kind == TagKind::FLAC)
        return KindColorRole::FLAC;
    if (kind == TagKind::NoTags || kind == KindNotFound)
        return KindColorRole::NoTagsNotFound;
    return KindColorRole::GridColor;
}

}  // namespace sv

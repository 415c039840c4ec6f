#include "tagedit/TagSwitches.h"

#include <initializer_list>

#include "formats/dispatch/FileTags.h"

namespace sv {

namespace {

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> list) {
    for (std::string_view item : list)
        if (text == item)
            return true;
    return false;
}

// The extended tag a file of this type gets when it had none; empty when it takes none.
std::string_view ExtendedKindFor(std::string_view extension) {
    if (IsOneOf(extension, {".mp3", ".tta", ".aac", ".mpc", ".wv"}))
        return TagKind::ID3v2;
    if (extension == ".wma")
        return TagKind::WMA;
    if (IsOneOf(extension, {".ogg", ".spx"}))
        return TagKind::OGG;
    if (IsOneOf(extension, {".ape", ".ac3"}))
        return TagKind::APE;
    if (IsOneOf(extension, {".flac", ".fla"}))
        return TagKind::FLAC;
    return {};
}

}  // namespace

std::string KindAfterID3v1Switch(std::string_view kind, std::string_view extension, bool on) {
    if (on) {
        if (kind == TagKind::ID3v2)
            return TagKind::ID3v1v2;
        if (kind == TagKind::NoTags && IsOneOf(extension, {".mp3", ".wav", ".tta", ".aac", ".mpc", ".wv"}))
            return TagKind::ID3v1;
        return std::string(kind);
    }
    if (kind == TagKind::ID3v1)
        return TagKind::NoTags;
    if (kind == TagKind::ID3v1v2)
        return TagKind::ID3v2;
    return std::string(kind);
}

std::string KindAfterExtendedSwitch(std::string_view kind, std::string_view extension, bool on) {
    if (on) {
        if (kind == TagKind::ID3v1)
            return extension == ".wav" ? std::string(kind) : std::string(TagKind::ID3v1v2);
        if (kind == TagKind::NoTags) {
            const std::string_view extended = ExtendedKindFor(extension);
            return std::string(extended.empty() ? kind : extended);
        }
        return std::string(kind);
    }
    if (kind == TagKind::ID3v1v2)
        return TagKind::ID3v1;
    if (kind == TagKind::ID3v1)
        return std::string(kind);
    return TagKind::NoTags;
}

}  // namespace sv

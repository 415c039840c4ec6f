#include "formats/id3v2/Id3FrameRegistry.h"

#include <array>

#include "formats/id3v2/Id3BinaryFrame.h"
#include "formats/id3v2/Id3CommentFrames.h"
#include "formats/id3v2/Id3DoubleListFrame.h"
#include "formats/id3v2/Id3NumberFrame.h"
#include "formats/id3v2/Id3TimestampFrame.h"

namespace sv {
namespace {

// Indexed by TJvID3FrameKind. A kind whose class is not part of the engine yet
// is null: its frames are read and written back as skip frames meanwhile.
const std::array<const TJvID3FrameClass*, kID3FrameKindCount> kClassOfKind = {
    &TJvID3SkipFrame::Class,        // Skip
    &TJvID3TextFrame::Class,        // Text
    &TJvID3NumberFrame::Class,      // Number
    &TJvID3TimestampFrame::Class,   // Timestamp
    &TJvID3SimpleListFrame::Class,  // SimpleList
    &TJvID3DoubleListFrame::Class,  // DoubleList
    nullptr,                        // User
    &TJvID3ContentFrame::Class,     // Content
    &TJvID3TermsOfUseFrame::Class,  // TermsOfUse
    nullptr,                        // URL
    nullptr,                        // URLUser
    nullptr,                        // Picture
    nullptr,                        // GeneralObj
    nullptr,                        // AudioEncryption
    nullptr,                        // Ownership
    nullptr,                        // PlayCounter
    nullptr,                        // Popularimeter
    &TJvID3BinaryFrame::Class,      // Binary
};

}  // namespace

const TJvID3FrameClass* ID3_FrameClassOfKind(TJvID3FrameKind kind) {
    return kClassOfKind[static_cast<size_t>(kind)];
}

const TJvID3FrameClass& ID3_FrameClassOf(TJvID3FrameID id) {
    const TJvID3FrameClass* cls = ID3_FrameClassOfKind(ID3_FrameKindOf(id));
    return cls ? *cls : TJvID3SkipFrame::Class;
}

}  // namespace sv

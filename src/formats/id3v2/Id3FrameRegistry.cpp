/*
 * Turns a frame ID into the class object that represents it, in two steps: the ID gives a kind,
 * and the kind's numeric value picks a row of one constant table. The rows must therefore stand in
 * the order of the enum, since a row out of place would give frames the wrong class without a
 * compile error. Lookups hand out pointers or references into the frame classes' own objects and
 * change nothing.
 */
#include "formats/id3v2/Id3FrameRegistry.h"

#include <array>

#include "formats/id3v2/frames/Id3BinaryFrame.h"
#include "formats/id3v2/frames/Id3CommentFrames.h"
#include "formats/id3v2/frames/Id3CounterFrames.h"
#include "formats/id3v2/frames/Id3DoubleListFrame.h"
#include "formats/id3v2/frames/Id3NumberFrame.h"
#include "formats/id3v2/frames/Id3ObjectFrames.h"
#include "formats/id3v2/frames/Id3OwnershipFrame.h"
#include "formats/id3v2/frames/Id3PictureFrame.h"
#include "formats/id3v2/frames/Id3TimestampFrame.h"
#include "formats/id3v2/frames/Id3UrlFrames.h"
#include "formats/id3v2/frames/Id3UserFrame.h"

namespace sv {
namespace {

// Indexed by TJvID3FrameKind.
const std::array<const TJvID3FrameClass*, kID3FrameKindCount> kClassOfKind = {
    &TJvID3SkipFrame::Class,             // Skip
    &TJvID3TextFrame::Class,             // Text
    &TJvID3NumberFrame::Class,           // Number
    &TJvID3TimestampFrame::Class,        // Timestamp
    &TJvID3SimpleListFrame::Class,       // SimpleList
    &TJvID3DoubleListFrame::Class,       // DoubleList
    &TJvID3UserFrame::Class,             // User
    &TJvID3ContentFrame::Class,          // Content
    &TJvID3TermsOfUseFrame::Class,       // TermsOfUse
    &TJvID3URLFrame::Class,              // URL
    &TJvID3URLUserFrame::Class,          // URLUser
    &TJvID3PictureFrame::Class,          // Picture
    &TJvID3GeneralObjFrame::Class,       // GeneralObj
    &TJvID3AudioEncryptionFrame::Class,  // AudioEncryption
    &TJvID3OwnershipFrame::Class,        // Ownership
    &TJvID3PlayCounterFrame::Class,      // PlayCounter
    &TJvID3PopularimeterFrame::Class,    // Popularimeter
    &TJvID3BinaryFrame::Class,           // Binary
};

}  // namespace

const TJvID3FrameClass* ID3_FrameClassOfKind(TJvID3FrameKind kind) {
    // The index is not range-checked, so `kind` must be below kID3FrameKindCount; value 1, for
    // example, gives the second row, TJvID3TextFrame::Class.
    return kClassOfKind[static_cast<size_t>(kind)];
}

const TJvID3FrameClass& ID3_FrameClassOf(TJvID3FrameID id) {
    const TJvID3FrameClass* cls = ID3_FrameClassOfKind(ID3_FrameKindOf(id));
    // A table with fewer rows than kinds still compiles, its last slots being null, so the pointer
    // is tested before it becomes a reference.
    return cls ? *cls : TJvID3SkipFrame::Class;
}

}  // namespace sv

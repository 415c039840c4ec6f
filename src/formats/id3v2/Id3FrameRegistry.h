#pragma once
// Which frame class represents each frame ID.
#include "formats/id3v2/Id3FrameClass.h"

namespace sv {

// The class of a frame kind.
const TJvID3FrameClass* ID3_FrameClassOfKind(TJvID3FrameKind kind);
// The class that represents the ID: that of its kind, or TJvID3SkipFrame (the
// frame kept byte for byte) for unknown IDs and kinds without a class.
const TJvID3FrameClass& ID3_FrameClassOf(TJvID3FrameID id);

}  // namespace sv

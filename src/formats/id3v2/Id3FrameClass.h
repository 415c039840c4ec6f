#pragma once
// What the engine knows of a frame class without an object of it: its name,
// how to make a frame of it, and its rule for adding another frame to a tag.
#include <memory>
#include <string_view>

#include "formats/id3v2/Id3FrameIds.h"

namespace sv {

class TJvID3Controller;
class TJvID3Frame;

struct TJvID3FrameClass {
    std::string_view ClassName;
    std::unique_ptr<TJvID3Frame> (*Create)(TJvID3Controller& owner, TJvID3FrameID id);
    // May a frame of the ID be added to the tag while the controller is not reading?
    bool (*CanAddFrame)(const TJvID3Controller& controller, TJvID3FrameID id);
};

// The Create entry of a class's TJvID3FrameClass.
template <typename T>
std::unique_ptr<TJvID3Frame> ID3_CreateFrame(TJvID3Controller& owner, TJvID3FrameID id) {
    return std::make_unique<T>(owner, id);
}

}  // namespace sv

#pragma once
// How the frame classes reach the frames of an open tag: find the first frame
// of an ID (or the first that matches) of a class, or add one when there is
// none. A controller that is not given or not active has no frames to find.
#include "formats/id3v2/Id3Controller.h"
#include "formats/id3v2/Id3Error.h"

namespace sv {

// A frame whose content could not be read (kept as stored) matches nothing.
template <typename T, typename Match>
T* ID3_FindFrameWhere(const TJvID3Controller* controller, TJvID3FrameID id, Match match) {
    if (!controller || !controller->Active())
        return nullptr;
    const TJvID3Frames& frames = controller->Frames();
    for (int i = 0; i < frames.GetCount(); ++i) {
        TJvID3Frame* frame = frames.GetFrame(i);
        if (frame->FrameID() != id || frame->IsOpaque())
            continue;
        auto* typed = dynamic_cast<T*>(frame);
        if (typed && match(*typed))
            return typed;
    }
    return nullptr;
}

// The first frame of the ID, when it is of the class.
template <typename T>
T* ID3_FindFrame(const TJvID3Controller* controller, TJvID3FrameID id) {
    if (!controller || !controller->Active())
        return nullptr;
    return dynamic_cast<T*>(controller->Frames().FindFrame(id));
}

// The frame at a position (from 0) among the tag's frames of the ID that
// could be read.
template <typename T>
T* ID3_FindFrameAt(const TJvID3Controller* controller, TJvID3FrameID id, int index) {
    return ID3_FindFrameWhere<T>(controller, id, [&index](const T&) { return index-- == 0; });
}

// Adds a frame of the ID, after checking that the class represents it.
template <typename T>
T& ID3_AddFrameOf(TJvID3Controller* controller, TJvID3FrameID id) {
    if (!controller)
        ID3Error("No controller specified");
    controller->CheckFrameClass(T::Class, id);
    TJvID3Frame* frame = controller->AddFrame(id);
    if (!frame)  // refused while the controller reads a file
        ID3Error(ID3Format("Tag already contains a '%s' frame", {ID3_FrameIDToString(id, 4)}));
    return static_cast<T&>(*frame);
}

template <typename T>
T& ID3_FindOrCreateFrame(TJvID3Controller* controller, TJvID3FrameID id) {
    if (T* frame = ID3_FindFrame<T>(controller, id))
        return *frame;
    return ID3_AddFrameOf<T>(controller, id);
}

// Of a kind a tag may repeat, the first frame that could be read, or a new
// one: a frame kept as stored is never written over.
template <typename T>
T& ID3_FindReadOrCreateFrame(TJvID3Controller* controller, TJvID3FrameID id) {
    if (T* frame = ID3_FindFrameAt<T>(controller, id, 0))
        return *frame;
    return ID3_AddFrameOf<T>(controller, id);
}

}  // namespace sv

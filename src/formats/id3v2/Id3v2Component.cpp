/*
 * Sets up a tag controller that reads and writes Latin-1 by default, and registers the object as a
 * client of itself so that its picture views fill when the tag becomes active and empty when it
 * becomes inactive.
 */
#include "formats/id3v2/Id3v2Component.h"

#include "formats/id3v2/frames/Id3CounterFrames.h"

namespace sv {

TJvID3v2::TJvID3v2(std::string name) : TJvID3Controller(std::move(name)) {
    RegisterClient(this, [this](TJvID3Controller&, bool active) { ActiveChanged(active); });
    SetWriteEncodingAs(ifeISO_8859_1);
    SetReadEncodingAs(ifeISO_8859_1);
    SetOptions({coAutoCorrect, coRemoveEmptyFrames});
}

TJvID3v2::~TJvID3v2() {
    // Done before the members go, so that no later notice reaches Images once it is destroyed.
    UnRegisterClient(this);
}

void TJvID3v2::ActiveChanged(bool active) {
    if (active)
        Images.Pictures.RetrievePictures();
    else
        Images.Pictures.RemovePictures();
}

uint32_t TJvID3v2::PlayCounter() const {
    const auto* frame = TJvID3PlayCounterFrame::Find(this);
    return frame ? frame->Counter() : 0;
}

void TJvID3v2::SetPlayCounter(uint32_t counter) {
    if (Active())
        TJvID3PlayCounterFrame::FindOrCreate(this).SetCounter(counter);
}

size_t ID3v2FrameCount(const std::string& fileName) {
    TJvID3v2 id3v2;
    id3v2.SetFileName(fileName);
    id3v2.Open();
    return id3v2.Active() ? static_cast<size_t>(id3v2.GetFrameCount()) : 0;
}

}  // namespace sv

#pragma once
// The frames of one tag, in tag order. The list owns its frames.
#include <algorithm>
#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/id3v2/Id3Base.h"
#include "formats/id3v2/Id3Frame.h"
#include "formats/io/ByteBuffer.h"

namespace sv {

using TJvID3FrameIDs = std::bitset<kID3FrameIDCount>;

// The frames a read keeps when only some are wanted: the first frame of each
// ID of `First`, every frame of each ID of `Every` that `Keep` (when given)
// keeps once it is read; the others are passed over.
struct TJvID3FrameSelection {
    TJvID3FrameIDs First;
    TJvID3FrameIDs Every;
    // Told the frame just read and the list it was added to.
    std::function<bool(const TJvID3Frame& read, const TJvID3Frames& kept)> Keep;
    // The frames passed over stay in the tag, as the bytes they are written
    // back with where a read can tell those (else as frames), so that the tag
    // can be written: a write of a tag of countless frames holds about its
    // own bytes. The frames of `DropRepeats` after the first (an ID of `First`)
    // are left out of the tag instead.
    bool KeepOthers = false;
    TJvID3FrameIDs DropRepeats;
};

class TJvID3Frames : public TJvID3Base {
  public:
    explicit TJvID3Frames(TJvID3Controller& controller) : TJvID3Base(controller) {}

    // Raises "Tag already contains a '%s' frame" when the controller refuses the ID.
    TJvID3Frame* Add(std::unique_ptr<TJvID3Frame> frame);
    // Takes the frame out of the list and hands it to the caller.
    std::unique_ptr<TJvID3Frame> Remove(TJvID3Frame* frame);
    // Takes the frame out of the list and frees it.
    void Delete(TJvID3Frame* frame);
    // Frees every frame the predicate picks, in one pass over the list; the
    // others keep their order.
    template <typename Predicate>
    void DeleteWhere(Predicate predicate) {
        TJvID3KeptRuns* keptBefore = &FLeadingKept;
        size_t out = 0;
        for (size_t i = 0; i < FItems.size(); ++i) {
            if (predicate(*FItems[i])) {
                keptBefore->insert(keptBefore->end(), FItems[i]->FKeptAfter.begin(),
                                   FItems[i]->FKeptAfter.end());
                continue;
            }
            keptBefore = &FItems[i]->FKeptAfter;
            if (out != i)
                FItems[out] = std::move(FItems[i]);
            ++out;
        }
        if (out == FItems.size())
            return;
        FItems.resize(out);
        Changed();
    }
    void Clear();
    void Reset() override { Clear(); }
    void Changed();

    int GetCount() const { return static_cast<int>(FItems.size()); }
    TJvID3Frame* GetFrame(int index) const { return FItems.at(static_cast<size_t>(index)).get(); }
    int IndexOf(const TJvID3Frame* frame) const;
    TJvID3Frame* FindFrame(TJvID3FrameID id) const;
    TJvID3Frame* FindFrame(std::string_view frameName) const;
    // As FindFrame, but raise "Frame not found".
    TJvID3Frame& FrameByID(TJvID3FrameID id) const;
    std::vector<std::string> GetFrameNames() const;
    TJvID3FrameIDs GetFrameIDs() const;
    bool HasFrameNamed(std::string_view name) const;
    void SetFrameIndex(TJvID3Frame* frame, int position);
    // Moves the frame to follow `anchor` directly, before whatever the tag
    // held after it.
    void PlaceAfter(TJvID3Frame* frame, TJvID3Frame* anchor);
    void CheckCanAddFrame(TJvID3FrameID id) const;
    // False when an earlier frame of the list counts as the same frame.
    bool CheckIsUnique(const TJvID3Frame* frame) const;
    void Assign(const TJvID3Frames& source);

    // Reads frames from the current stream where the tag's layout puts them
    // (formats/id3v2/Id3FrameLayout.h) up to the end of the tag, its padding
    // (an all-NUL ID), a frame cut off by the tag's end, or bytes that cannot
    // be told apart into frames (the tag is then read in part). A damaged
    // frame, and one whose ID is not valid but whose size leads on, are kept
    // as stored and the frames after them are read. While the
    // controller has a frame selection, only the frames it selects are kept.
    void Read() override;
    void Write() override;
    // Converts every frame, then frees those that cannot be written in the version.
    void ChangeToVersion(TJvID3Version version) override;
    bool CheckFrames(TJvID3HandleError handle);
    // Every frame written in the version (at least one) is flagged unsynchronised.
    bool AllUnsynchronisedIn(TJvID3Version version) const;
    // Every frame of the tag, read in its version, has a form in `version`:
    // converting the tag to it loses none.
    bool AllConvertibleTo(TJvID3Version version) const;
    void RemoveEmptyFrames();

  private:
    friend class TJvID3Frame;
    TJvID3Frame* Append(std::unique_ptr<TJvID3Frame> frame);
    // Hands the bytes kept after the frame at `index` to the item before it,
    // as the frame leaves its place.
    void HandOnKeptBytes(size_t index);
    // Frames passed over (KeepOthers) that lie before the first frame of the
    // list; those after a frame are its FKeptAfter. Both are runs of
    // FKeptSource, the tag body the read took them from, which stays held
    // rather than copied.
    TJvID3KeptRuns FLeadingKept;
    ByteBuffer FKeptSource;
    bool FHasKept = false;

    std::vector<std::unique_ptr<TJvID3Frame>> FItems;
    mutable size_t FIndexHint = 0;  // where IndexOf last found a frame
};

}  // namespace sv

#pragma once
// The frames of one tag, in tag order. The list owns its frames.
#include <bitset>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "formats/id3v2/Id3Base.h"
#include "formats/id3v2/Id3Frame.h"

namespace sv {

using TJvID3FrameIDs = std::bitset<kID3FrameIDCount>;

class TJvID3Frames : public TJvID3Base {
  public:
    explicit TJvID3Frames(TJvID3Controller& controller) : TJvID3Base(controller) {}

    // Raises "Tag already contains a '%s' frame" when the controller refuses the ID.
    TJvID3Frame* Add(std::unique_ptr<TJvID3Frame> frame);
    // Takes the frame out of the list and hands it to the caller.
    std::unique_ptr<TJvID3Frame> Remove(TJvID3Frame* frame);
    // Takes the frame out of the list and frees it.
    void Delete(TJvID3Frame* frame);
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
    bool HasFrameNamed(const std::string& name) const { return FNames.count(name) > 0; }
    void SetFrameIndex(TJvID3Frame* frame, int position);
    void CheckCanAddFrame(TJvID3FrameID id) const;
    // False when an earlier frame of the list counts as the same frame.
    bool CheckIsUnique(const TJvID3Frame* frame) const;
    void Assign(const TJvID3Frames& source);

    // Reads frames from the current stream up to the end of the tag, the first
    // invalid or all-NUL ID, or a frame cut off by the tag's end.
    void Read() override;
    void Write() override;
    // Converts every frame, then frees those that cannot be written in the version.
    void ChangeToVersion(TJvID3Version version) override;
    bool CheckFrames(TJvID3HandleError handle);
    void RemoveEmptyFrames();

  private:
    friend class TJvID3Frame;
    TJvID3Frame* Append(std::unique_ptr<TJvID3Frame> frame);
    void Renamed(const std::string& oldName, const std::string& newName);
    void Forget(const TJvID3Frame& frame);
    template <typename Predicate>
    void DeleteWhere(Predicate predicate);

    std::vector<std::unique_ptr<TJvID3Frame>> FItems;
    std::unordered_map<std::string, int> FNames;  // frame names in the list, with counts
};

}  // namespace sv

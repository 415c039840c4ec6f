#pragma once
// Views of the open tag by frame kind, so that a caller asks for the title or
// the rating instead of finding frames. A view keeps no frame data: a read
// gives the first frame's value (or the empty value when the controller is
// inactive or has no such frame); a write changes the frame, adding one when
// there is none, and does nothing while the controller is inactive.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/id3v2/Id3FrameIds.h"
#include "formats/id3v2/Id3Types.h"

namespace sv {

class TJvID3Controller;
using TJvID3StringList = std::vector<std::string>;

class TJvID3Persistent {
  public:
    explicit TJvID3Persistent(TJvID3Controller* controller) : FController(controller) {}
    TJvID3Controller* Controller() const { return FController; }

  protected:
    bool ControllerActive() const;
    TJvID3Controller* FController;
};

// The text-information frames: texts, numbers, dates and lists by frame ID.
class TJvID3Text : public TJvID3Persistent {
  public:
    using TJvID3Persistent::TJvID3Persistent;
    std::string GetText(TJvID3FrameID id) const;
    void SetText(TJvID3FrameID id, const std::string& text);
    uint32_t GetNumber(TJvID3FrameID id) const;
    void SetNumber(TJvID3FrameID id, uint32_t number);
    TJvID3DateTime GetDateTime(TJvID3FrameID id) const;
    // Reading a list adds an empty frame to an active tag that has none; a
    // commit drops it again.
    TJvID3StringList GetList(TJvID3FrameID id);
    void SetList(TJvID3FrameID id, const TJvID3StringList& items);
};

// The URL frames by frame ID.
class TJvID3Web : public TJvID3Persistent {
  public:
    using TJvID3Persistent::TJvID3Persistent;
    std::string GetText(TJvID3FrameID id) const;
    void SetText(TJvID3FrameID id, const std::string& url);
};

// A cursor over the frames of one ID (TXXX or WXXX).
class TJvID3UserCursor : public TJvID3Persistent {
  public:
    TJvID3UserCursor(TJvID3Controller* controller, TJvID3FrameID id)
        : TJvID3Persistent(controller), FID(id) {}
    int ItemCount() const;
    // Never past the last frame; -1 while inactive.
    int ItemIndex();
    void SetItemIndex(int index);

  protected:
    TJvID3FrameID FID;
    int FItemIndex = -1;
};

class TJvID3UDText : public TJvID3UserCursor {
  public:
    explicit TJvID3UDText(TJvID3Controller* controller) : TJvID3UserCursor(controller, fiUserText) {}
    std::string Description();
    void SetDescription(const std::string& text);
    std::string Value();
    void SetValue(const std::string& text);
    // Raises "No controller specified" without a controller, and the
    // controller's error while it is inactive.
    void Add(const std::string& description, const std::string& value);
};

class TJvID3UDUrl : public TJvID3UserCursor {
  public:
    explicit TJvID3UDUrl(TJvID3Controller* controller) : TJvID3UserCursor(controller, fiWWWUser) {}
    std::string Description();
    void SetDescription(const std::string& text);
    std::string URL();
    void SetURL(const std::string& url);
    void Add(const std::string& description, const std::string& url);
};

// The entries ("person=job") of the first IPLS frame.
class TJvID3Ipl : public TJvID3Persistent {
  public:
    using TJvID3Persistent::TJvID3Persistent;
    int ItemCount() const;
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);
    std::string Person() const;
    std::string Job() const;
    void SetJob(const std::string& job);

  private:
    void SetEntry(const std::string& person, const std::string& job);
    int FItemIndex = -1;
};

class TJvID3Owner : public TJvID3Persistent {
  public:
    using TJvID3Persistent::TJvID3Persistent;
    std::string Seller() const;
    void SetSeller(const std::string& seller);
};

class TJvID3Popularimeter : public TJvID3Persistent {
  public:
    using TJvID3Persistent::TJvID3Persistent;
    std::string EMailAddress() const;
    void SetEMailAddress(const std::string& address);
    uint8_t Rating() const;
    void SetRating(uint8_t rating);
    uint32_t Counter() const;
    void SetCounter(uint32_t counter);
};

}  // namespace sv

#pragma once
// Base of the parts of a tag that the controller reads and writes as a whole:
// the frame list and the header records.
#include "formats/id3v2/Id3Types.h"

namespace sv {

class TJvID3Controller;

class TJvID3Base {
  public:
    explicit TJvID3Base(TJvID3Controller& controller) : FController(controller) {}
    virtual ~TJvID3Base() = default;
    TJvID3Base(const TJvID3Base&) = delete;
    TJvID3Base& operator=(const TJvID3Base&) = delete;

    TJvID3Controller& Controller() const { return FController; }
    virtual void Read() = 0;
    virtual void Write() = 0;
    virtual void Reset() = 0;
    virtual void ChangeToVersion(TJvID3Version version) = 0;

  protected:
    TJvID3Controller& FController;
};

}  // namespace sv

#pragma once
// ID3v2 path for every read and write of a tag's texts and frames: the ID3 engine.
// The ID3v2 tag controller in the form the program holds: it reads and writes
// every text as ISO-8859-1 where the text allows (others are written as
// UTF-16), and offers views of the tag by frame kind.
#include <string>

#include "formats/id3v2/Id3Controller.h"
#include "formats/id3v2/Id3PictureViews.h"
#include "formats/id3v2/Id3PropertyViews.h"

namespace sv {

class TJvID3v2 : public TJvID3Controller {
  public:
    explicit TJvID3v2(std::string name = "ID3v2");
    ~TJvID3v2() override;

    TJvID3Text Texts{this};
    TJvID3UDText UserDefinedText{this};
    TJvID3Web Web{this};
    TJvID3UDUrl UserDefinedWeb{this};
    TJvID3Ipl InvolvedPeople{this};
    TJvID3Images Images{this};
    TJvID3Owner Owner{this};
    TJvID3Popularimeter Popularimeter{this};

    uint32_t PlayCounter() const;
    void SetPlayCounter(uint32_t counter);

  private:
    void ActiveChanged(bool active);
};

// The number of frames the engine reads in the file's ID3v2 tag (0 without one).
size_t ID3v2FrameCount(const std::string& fileName);

}  // namespace sv

#pragma once
// What the player shows of an MP3 file it reads itself (a file that is not in
// the catalog): the texts of its two ID3 tags as the MPEG stream reader's tag
// readers find them, and the stream's duration.
#include <string>

namespace sv {

struct MpegTagTexts {
    bool exists = false;
    std::string artist;
    std::string title;
    std::string album;
    std::string year;
};

struct MpegPlayerTexts {
    // False when the file could not be read as MPEG audio; the texts hold what
    // was found before that all the same.
    bool read = false;
    MpegTagTexts id3v1;
    MpegTagTexts id3v2;
    double duration = 0;  // seconds
};

MpegPlayerTexts ReadMpegPlayerTexts(const std::string& fileName);

}  // namespace sv

// The player's rating of an MPEG file: the byte of the ID3v2 popularimeter.
#include "formats/id3v2/Id3v2Component.h"
#include "formats/mpeg/MpegRoutines.h"

namespace sv {

uint8_t WriteMpegRating(const std::string& fileName, uint8_t ratingByte, int) {
    TJvID3v2 id3v2;
    id3v2.SetFileName(fileName);
    id3v2.Open();
    id3v2.Popularimeter.SetRating(ratingByte);
    id3v2.Commit();
    const uint8_t written = id3v2.Popularimeter.Rating();
    id3v2.Close();
    return written;
}

}  // namespace sv

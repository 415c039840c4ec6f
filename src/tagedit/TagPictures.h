#pragma once
// The attached pictures of a file as the tag editor lists them (ReadTagPictures),
// and the texts and names around them.
#include <string>
#include <string_view>

#include "formats/dispatch/ID3v2Pictures.h"

namespace sv {

// The type text a listed picture shows: the MIME type after "image/".
std::string PictureTypeText(std::string_view mime);

// Digits grouped by three from the right with blanks: "1 234 567".
std::string FormatPictureSize(std::string_view digits);

// "Image [2/3]", or the bare word for an empty list (`index` counts from 0).
std::string PictureCounterText(std::string_view word, int index, int count);

// Picture save dialog: the filter for a picture's type text (1 JPG, 2 BMP,
// 3 GIF; 0 keeps the last one), and the name a file gets: the chosen name
// when it has an extension, else that of the chosen filter.
int PictureFilterForType(std::string_view type);
std::string PictureSaveName(const std::string& chosen, int filterIndex);

// The description of a picture comes from a file: as a proposed file name it
// is cut to a bare name without folders, "..", or characters a name may not hold.
std::string PictureProposedName(std::string_view description);

}  // namespace sv

#pragma once
// Conversions between the stored forms of picture types in ID3v2 tags and
// the forms used in file names.
#include <string>
#include <string_view>

namespace sv {

// "image/jpeg" gives ".jpg"; other types "." + the text after the slash.
std::string MIMETypeToExt(std::string_view mimeType);

// The MIME type of a version 2.2 image format: "JPG" gives "image/jpeg", "PNG"
// "image/png"; an unknown format "image/" and its name in lower case; no
// format "image/", the type the standard implies when none is given.
std::string ImageFormatToMIMEType(std::string_view imageFormat);
// The three-character image format of version 2.2 for a MIME type: "image/jpeg"
// gives "JPG"; others the first three characters of the subtype in upper
// case, padded with spaces.
std::string MIMETypeToImageFormat(std::string_view mimeType);

}  // namespace sv

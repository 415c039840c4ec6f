#pragma once
// Conversions between the stored forms of genres and picture types in ID3v2
// tags and the forms shown to people or used in file names.
#include <string>
#include <string_view>

namespace sv {

// "(17)" gives "Rock", "(4)(RX)" "Disco Remix", "((text" "(text"; text that does
// not begin with a parenthesis is returned unchanged.
std::string GenreToNiceGenre(std::string_view contentType);
// The reverse: "Disco Remix" gives "(4)(RX)"; unknown text stays as it is.
std::string NiceGenreToGenre(std::string_view niceGenre);
// ".jpg" gives "image/jpeg"; other extensions "image/" + the extension.
std::string ExtToMIMEType(std::string_view extension);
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

/*
 * Converts picture types between MIME types, file extensions and the three-character formats of
 * version 2.2. Each function is a plain text conversion: known names are matched first, ignoring
 * case, and other results are built from the text itself. kImageFormats serves both directions of
 * the version 2.2 conversion.
 */
#include "formats/id3v2/Id3MimeTexts.h"

#include "formats/id3v2/Id3TermCompare.h"

namespace sv {

std::string MIMETypeToExt(std::string_view mimeType) {
    const size_t slash = mimeType.find('/');
    std::string subtype(slash == std::string_view::npos ? mimeType : mimeType.substr(slash + 1));
    for (char& c : subtype) c = id3::foldAscii(c);
    if (subtype == "jpeg")
        return ".jpg";
    if (subtype == "x-png")
        return ".png";
    if (subtype == "bitmap" || subtype == "x-ms-bmp")
        return ".bmp";
    if (subtype == "tiff")
        return ".tif";
    if (subtype == "x-pict")
        return ".pic";
    // The dot is there even for an empty subtype, so "image/" gives "."; RetrievePictures relies
    // on it when it drops the first character.
    return "." + subtype;
}

namespace {

struct ImageFormat {
    std::string_view Format;
    std::string_view MIMEType;
    std::string_view OtherSubtype;  // another name of the subtype in use
};
constexpr ImageFormat kImageFormats[] = {{"JPG", "image/jpeg", "jpg"},
                                         {"PNG", "image/png", "x-png"},
                                         {"GIF", "image/gif", "gif"},
                                         {"BMP", "image/bmp", "bitmap"},
                                         {"TIF", "image/tiff", "tif"}};
constexpr size_t kImageFormatLength = 3;

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = id3::foldAscii(c);
    return out;
}

}  // namespace

std::string ImageFormatToMIMEType(std::string_view imageFormat) {
    for (const ImageFormat& f : kImageFormats)
        if (id3::sameText(imageFormat, f.Format))
            return std::string(f.MIMEType);
    std::string subtype = lowerAscii(imageFormat);
    // Undoes the padding of short formats: "AI " gives "image/ai".
    std::erase(subtype, ' ');
    return "image/" + subtype;
}

std::string MIMETypeToImageFormat(std::string_view mimeType) {
    const size_t slash = mimeType.find('/');
    const std::string_view subtype = slash == std::string_view::npos ? mimeType : mimeType.substr(slash + 1);
    // substr(6) drops "image/", so every MIMEType in the table must start with those six
    // characters.
    for (const ImageFormat& f : kImageFormats)
        if (id3::sameText(subtype, f.MIMEType.substr(6)) || id3::sameText(subtype, f.OtherSubtype) ||
            id3::sameText(subtype, f.Format))
            return std::string(f.Format);
    // "image/webp" gives "WEB"; a shorter subtype such as "ai" becomes "AI " through the resize
    // below.
    std::string format(subtype.substr(0, kImageFormatLength));
    for (char& c : format)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    format.resize(kImageFormatLength, ' ');
    return format;
}

}  // namespace sv

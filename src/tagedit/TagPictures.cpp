/*
 * Makes the short texts the editor shows for a picture, and the filter and file name for saving
 * one. The functions keep no state. Two are tied by the filter number: what PictureFilterForType
 * returns has to match the extensions in PictureSaveName.
 */
#include "tagedit/TagPictures.h"

#include "platform/Paths.h"

namespace sv {

std::string PictureTypeText(std::string_view mime) {
    constexpr std::string_view prefix = "image/";
    return std::string(mime.starts_with(prefix) ? mime.substr(prefix.size()) : mime);
}

std::string FormatPictureSize(std::string_view digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A blank goes in where the digits still to come divide by three: in "1234567" before
        // index 1 (6 left) and index 4 (3 left).
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ' ';
        out += digits[i];
    }
    return out;
}

std::string PictureCounterText(std::string_view word, int index, int count) {
    if (count <= 0)
        return std::string(word);
    return std::string(word) + " [" + std::to_string(index + 1) + "/" + std::to_string(count) + "]";
}

int PictureFilterForType(std::string_view type) {
    if (type.find("jpg") != std::string_view::npos || type.find("jpeg") != std::string_view::npos)
        return 1;
    if (type.find("gif") != std::string_view::npos)
        return 3;
    if (type.find("bmp") != std::string_view::npos)
        return 2;
    return 0;
}

std::string PictureSaveName(const std::string& chosen, int filterIndex) {
    const std::string name = platform::extractFileName(chosen);
    // A trailing dot is not taken as an extension: "cover." with filter 1 becomes "cover.jpg".
    if (name.find('.') != std::string::npos && name.back() != '.')
        return chosen;
    static constexpr const char* extensions[] = {"", ".jpg", ".bmp", ".gif"};
    const std::string base =
        !name.empty() && name.back() == '.' ? chosen.substr(0, chosen.size() - 1) : chosen;
    return filterIndex >= 1 && filterIndex <= 3 ? base + extensions[filterIndex] : chosen;
}

std::string PictureProposedName(std::string_view description) {
    std::string name;
    for (const char c : description) {
        const bool refused = static_cast<unsigned char>(c) < 32 || c == '/' || c == '\\' || c == ':' ||
                             c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
        name += refused ? '_' : c;
    }
    // No name made of dots alone ("." or ".."), and none that hides the file.
    const size_t first = name.find_first_not_of(". ");
    // Separators are already replaced here, so "../a" has become ".._a" and leaves as "_a".
    return first == std::string::npos ? std::string() : name.substr(first);
}

}  // namespace sv

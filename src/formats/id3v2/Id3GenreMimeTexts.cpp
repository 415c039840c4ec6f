/*
 * Turns stored genre texts and picture types into the forms people see, and back. GenreToNiceGenre
 * walks the text once with a small state machine, while NiceGenreToGenre peels known names off the
 * front until none fits. Both keep whatever they cannot interpret as literal text. The picture
 * functions compare against short lists of names, ignoring case, and derive a result from the
 * input itself when nothing matches. No state is kept between calls.
 */
#include "formats/id3v2/Id3GenreMimeTexts.h"

#include "formats/id3v2/Id3Genres.h"
#include "formats/id3v2/Id3TermCompare.h"

namespace sv {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Joins with one space, unless the name brings its own leading space. The empty check has to come
// before front(), which is undefined on an empty view.
void appendName(std::string& result, std::string_view name) {
    if (result.empty())
        result = name;
    else if (!name.empty() && name.front() == ' ')
        result += name;
    else
        (result += ' ') += name;
}

std::string_view skipBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

// A genre number in parentheses; longer digit runs name no genre.
int genreNumber(std::string_view digits) {
    // With at most three digits n stays at 999 or below, so the sum cannot overflow. The -1 is
    // outside the genre list and gets an empty name.
    if (digits.size() > 3)
        return -1;
    int n = 0;
    for (char c : digits) n = n * 10 + (c - '0');
    return n;
}

// "remix" fits "Remix" and "remix 2" but not "remixed".
bool beginsWithWord(std::string_view text, std::string_view word) {
    return id3::startsWithText(text, word) && (text.size() == word.size() || text[word.size()] == ' ');
}

}  // namespace

// restStart marks the end of the last group understood. When a group makes no sense or is cut off,
// scanning stops and the text from restStart on is kept literally, so "(17" comes back whole and
// "(4)(RX" gives "Disco (RX".
std::string GenreToNiceGenre(std::string_view text) {
    enum State { GroupStart, AfterParen, Digits, R, RX, C, CR };
    std::string result;
    State state = GroupStart;
    size_t restStart = 0, digitsStart = 0;
    bool scanning = true;
    for (size_t i = 0; scanning && i < text.size(); ++i) {
        const char c = text[i];
        const auto endGroup = [&](std::string_view name) {
            appendName(result, name);
            restStart = i + 1;
            state = GroupStart;
        };
        switch (state) {
            case GroupStart:
                // The state changes even when scanning has just been turned off, which has no
                // effect because the loop ends before reading it.
                scanning = c == '(';
                state = AfterParen;
                break;
            case AfterParen:
                if (c == '(') {  // "((" introduces literal text
                    // Starting the rest at the second parenthesis drops the first, which is the
                    // escape.
                    restStart = i;
                    scanning = false;
                } else if (c == ')') {
                    // An empty "()" is skipped without adding a name.
                    restStart = i + 1;
                    state = GroupStart;
                } else if (isDigit(c)) {
                    digitsStart = i;
                    state = Digits;
                } else if (c == 'C') {
                    state = C;
                } else if (c == 'R') {
                    state = R;
                } else {
                    scanning = false;
                }
                break;
            case Digits:
                if (c == ')') {
                    const std::string name =
                        ID3_IDToGenre(genreNumber(text.substr(digitsStart, i - digitsStart)), true);
                    // An unknown number leaves restStart before its parenthesis, so "(999)"
                    // survives as text.
                    scanning = !name.empty();
                    if (scanning)
                        endGroup(name);
                } else {
                    scanning = isDigit(c);
                }
                break;
            case R:
                scanning = c == 'X';
                state = RX;
                break;
            case C:
                scanning = c == 'R';
                state = CR;
                break;
            case RX:
            case CR:
                scanning = c == ')';
                if (scanning)
                    endGroup(state == RX ? "Remix" : "Cover");
                break;
        }
    }
    const std::string_view rest = text.substr(restStart);
    // A refinement that repeats the name is dropped: "(17)Rock" gives "Rock", not "Rock Rock".
    if (!rest.empty() && !id3::sameText(skipBlanks(rest), result))
        appendName(result, rest);
    return result;
}

std::string NiceGenreToGenre(std::string_view text) {
    std::string result;
    std::string_view rest = text;
    while (!rest.empty()) {
        // The extended list is asked for because its not-found value is 255; the basic list would
        // answer 12, a real genre.
        const int genre = ID3_LongGenreToID(rest, true);
        if (genre != kID3NoGenre) {
            result += "(" + std::to_string(genre) + ")";
            // The min keeps remove_prefix within the text, past which it is undefined.
            rest.remove_prefix(std::min(rest.size(), ID3_IDToGenre(genre, true).size()));
        } else if (beginsWithWord(rest, "remix")) {
            result += "(RX)";
            rest.remove_prefix(5);
        } else if (beginsWithWord(rest, "cover")) {
            result += "(CR)";
            rest.remove_prefix(5);
        } else {
            break;
        }
        rest = skipBlanks(rest);
    }
    if (!rest.empty()) {
        // Doubling the parenthesis marks the rest as literal: "(live)" is stored as "((live)",
        // which GenreToNiceGenre turns back into "(live)".
        if (rest.front() == '(')
            result += '(';
        result += rest;
    }
    return result;
}

std::string ExtToMIMEType(std::string_view extension) {
    if (id3::sameText(extension, ".jpeg") || id3::sameText(extension, ".jpg"))
        return "image/jpeg";
    if (id3::sameText(extension, ".tiff") || id3::sameText(extension, ".tif"))
        return "image/tif";
    if (id3::sameText(extension, ".bmp"))
        return "image/bitmap";
    // The first character is dropped unseen, so the extension has to come with its dot. Its case
    // is kept.
    return "image/" + std::string(extension.empty() ? extension : extension.substr(1));
}

std::string MIMETypeToExt(std::string_view mimeType) {
    const size_t slash = mimeType.find('/');
    std::string subtype(slash == std::string_view::npos ? mimeType : mimeType.substr(slash + 1));
    // Folding first lets the plain comparisons below ignore case.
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
    return "." + subtype;
}

namespace {

struct ImageFormat {
    std::string_view Format;
    std::string_view MIMEType;
    std::string_view OtherSubtype;  // another name of the subtype in use
};
// Each MIMEType has to begin with "image/", because MIMETypeToImageFormat cuts off six characters
// to get the subtype.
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
    // Removes the padding that short formats carry, so "X  " gives "image/x".
    std::erase(subtype, ' ');
    return "image/" + subtype;
}

std::string MIMETypeToImageFormat(std::string_view mimeType) {
    const size_t slash = mimeType.find('/');
    const std::string_view subtype = slash == std::string_view::npos ? mimeType : mimeType.substr(slash + 1);
    for (const ImageFormat& f : kImageFormats)
        if (id3::sameText(subtype, f.MIMEType.substr(6)) || id3::sameText(subtype, f.OtherSubtype) ||
            id3::sameText(subtype, f.Format))
            return std::string(f.Format);
    // Unlisted subtypes are cut or padded to three characters: "image/webp" gives "WEB", "image/x"
    // gives "X" and two spaces.
    std::string format(subtype.substr(0, kImageFormatLength));
    for (char& c : format)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    format.resize(kImageFormatLength, ' ');
    return format;
}

}  // namespace sv

#include "formats/id3v1/Lyrics3Block.h"

#include <algorithm>
#include <cstdio>

#include "formats/io/BinaryText.h"
#include "formats/io/FileRewrite.h"

namespace sv {
namespace {

constexpr std::string_view Begin = "LYRICSBEGIN";
constexpr std::string_view End = "LYRICS200";
constexpr size_t SizeDigits = 6;
constexpr size_t FieldHeader = 8;  // three-letter name, five length digits
constexpr size_t LargestField = 99999;
constexpr size_t LargestBlock = 999999;

// The bytes of the fields and the unread bytes.
uint64_t bodySize(const Lyrics3Block& block) {
    uint64_t size = block.unread.size();
    for (const Lyrics3Field& field : block.fields) size += FieldHeader + field.data.size();
    return size;
}

std::string digits(size_t value, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*zu", width, value);
    return text;
}

}  // namespace

std::optional<Lyrics3Block> FindLyrics3Block(const ByteSource& source, uint64_t blockEnd, uint64_t audioEnd) {
    const uint64_t trailerSize = SizeDigits + End.size();
    if (blockEnd > source.size() || blockEnd < trailerSize)
        return std::nullopt;
    const std::string trailer = source.read(blockEnd - trailerSize, trailerSize);
    if (trailer.size() != trailerSize || trailer.compare(SizeDigits, End.size(), End) != 0)
        return std::nullopt;
    const int64_t size = parseDigits(std::string_view(trailer).substr(0, SizeDigits));
    // The size counts "LYRICSBEGIN" and the fields, not the trailer.
    if (size < static_cast<int64_t>(Begin.size()) || static_cast<uint64_t>(size) > blockEnd - trailerSize)
        return std::nullopt;
    Lyrics3Block block;
    block.start = blockEnd - trailerSize - static_cast<uint64_t>(size);
    block.end = blockEnd;
    if (block.start < audioEnd)
        return std::nullopt;
    const std::string bytes = source.read(block.start, static_cast<size_t>(size));
    if (bytes.size() != static_cast<size_t>(size) || !bytes.starts_with(Begin))
        return std::nullopt;
    size_t pos = Begin.size();
    while (bytes.size() - pos >= FieldHeader) {
        const int64_t length = parseDigits(std::string_view(bytes).substr(pos + 3, 5));
        if (length < 0 || static_cast<uint64_t>(length) > bytes.size() - pos - FieldHeader)
            break;
        block.fields.push_back(
            {bytes.substr(pos, 3), bytes.substr(pos + FieldHeader, static_cast<size_t>(length))});
        pos += FieldHeader + static_cast<size_t>(length);
    }
    block.unread = bytes.substr(pos);
    return block;
}

std::string Lyrics3BlockBytes(const Lyrics3Block& block) {
    std::string bytes(Begin);
    for (const Lyrics3Field& field : block.fields)
        bytes += field.name + digits(field.data.size(), 5) + field.data;
    bytes += block.unread;
    return bytes + digits(bytes.size(), static_cast<int>(SizeDigits)) + std::string(End);
}

bool PutLyrics3LongText(const std::string& fileName, Lyrics3Block& block, std::string_view name,
                        std::string_view latin1) {
    if (block.unread.find(name) != std::string::npos)
        RefuseRewrite(fileName, "the Lyrics3 block is damaged where its " + std::string(name) +
                                    " field may lie, which would still be shown");
    const auto named = [&](const Lyrics3Field& field) { return field.name == name; };
    const auto first = std::find_if(block.fields.begin(), block.fields.end(), named);
    if (first == block.fields.end())
        return false;
    // Unread bytes that begin with a field's name follow a field whose length
    // led to them; otherwise a field read before them may hold the first bytes
    // of the next one or have left its last ones among them.
    const auto letter = [&](size_t i) {
        return i < block.unread.size() && block.unread[i] >= 'A' && block.unread[i] <= 'Z';
    };
    if (!block.unread.empty() && !(letter(0) && letter(1) && letter(2)))
        RefuseRewrite(fileName,
                      "the Lyrics3 block's fields cannot be told apart from where one of them is "
                      "damaged on, so the block is not rewritten");
    // The first field of the name takes the whole text, or goes when the
    // text is empty (a block holds no field without data); later ones go.
    block.fields.erase(std::remove_if(first + 1, block.fields.end(), named), block.fields.end());
    const std::string text(latin1.substr(0, LargestField));
    if (Begin.size() + bodySize(block) - first->data.size() + text.size() > LargestBlock)
        RefuseRewrite(fileName, "the Lyrics3 block would grow past the size it can record");
    if (text.empty())
        block.fields.erase(first);
    else
        first->data = text;
    return true;
}

}  // namespace sv

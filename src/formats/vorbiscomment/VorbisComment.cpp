/*
 * Holds a Vorbis comment block as a vendor text and a list of raw "KEY=value" strings, and splits
 * a string at its first "=" whenever a key or value is asked for. LoadFromSource fills the list
 * and SaveToStream writes it back in the same order, so comments that nobody changes keep their
 * bytes. The methods that take a key find the first match through GetIndexOf, ignoring ASCII case,
 * and pass its index to the methods that work by index. An index holds only until the list
 * changes, since a deletion moves the later comments down.
 */
#include "formats/vorbiscomment/VorbisComment.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "formats/io/BinaryText.h"
#include "platform/Encoding.h"

namespace sv {
namespace {

// Bytes read of a comment whose key decides whether it is kept; keys are short.
constexpr size_t KeyProbe = 64;

// The text before the first "="; a comment without one has no key, so no
// field of the program reads or replaces it.
std::string_view keyOf(std::string_view comment) {
    const size_t eq = comment.find('=');
    return eq == std::string_view::npos ? std::string_view() : comment.substr(0, eq);
}

// Lengths and the comment count are stored in 32 bits; a larger one throws here, as the cast would
// silently cut it.
void appendLength(std::string& out, size_t length) {
    if (length > std::numeric_limits<uint32_t>::max())
        throw std::length_error("a Vorbis comment is too long");
    appendLE32(out, static_cast<uint32_t>(length));
}

}  // namespace

void TVorbisComment::Clear() {
    Comments.clear();
    Vendor.clear();
}

// Vendor and the comments read before a failure stay in the object when this returns false.
// Comments that the filter turns down are not kept, so saving after a filtered load would drop
// them.
bool TVorbisComment::LoadFromSource(const ByteSource& source, uint64_t offset, uint64_t* end,
                                    const KeyFilter& wanted) {
    Clear();
    const uint64_t size = source.size();
    uint64_t pos = offset;
    // A 32-bit length or count that does not exceed the bytes after it.
    auto readBounded = [&](uint32_t& value) {
        // Testing pos against size first keeps the unsigned subtraction from wrapping when the
        // offset lies past the end.
        if (pos > size || size - pos < 4)
            return false;
        value = readLE32(source.read(pos, 4), 0);
        pos += 4;
        // Also holds for the count: each comment takes at least 4 bytes, so a count above the
        // bytes left cannot be true.
        return value <= size - pos;
    };
    const bool complete = [&] {
        uint32_t length = 0;
        uint32_t count = 0;
        if (!readBounded(length))
            return false;
        Vendor = source.read(pos, length);
        pos += length;
        if (!readBounded(count))
            return false;
        Comments.reserve(std::min<uint64_t>(count, (size - pos) / 4));  // each takes 4 bytes at least
        for (uint32_t i = 0; i < count; ++i) {
            if (!readBounded(length))
                return false;
            // The filter gets the key in upper case, and an empty key when no "=" stands in the
            // first 64 bytes. Only a wanted comment is then read in full, so a large unwanted one
            // costs a short read.
            if (!wanted || wanted(upperAscii(keyOf(source.read(pos, std::min<size_t>(length, KeyProbe))))))
                Comments.push_back(source.read(pos, length));
            pos += length;
        }
        return true;
    }();
    // Set on failure too, to the place where reading stopped, and never past the end of the
    // source.
    if (end)
        *end = std::min(pos, size);
    return complete;
}

void TVorbisComment::SaveToStream(std::string& out) const {
    appendLength(out, Vendor.size());
    out += Vendor;
    appendLength(out, Comments.size());
    for (const std::string& comment : Comments) {
        appendLength(out, comment.size());
        out += comment;
    }
}

// Must match what SaveToStream writes: 8 bytes for the vendor length and the count, then 4 before
// each comment. A vendor of 10 bytes and the one comment "TITLE=a" give 8 + 10 + 4 + 7 = 29.
uint64_t TVorbisComment::GetSize() const {
    uint64_t size = 8 + Vendor.size() + 4 * uint64_t{Comments.size()};
    for (const std::string& comment : Comments) size += comment.size();
    return size;
}

bool TVorbisComment::Valid() const {
    return Vendor.size() >= 10 && Vendor.size() <= 50;
}

std::string TVorbisComment::normalKey(std::string_view key) const {
    return UpperCaseKeys ? upperAscii(key) : std::string(key);
}

std::string TVorbisComment::GetKey(size_t index) const {
    return index < Comments.size() ? normalKey(keyOf(Comments[index])) : std::string();
}

void TVorbisComment::SetKey(size_t index, const std::string& key) {
    if (index >= Comments.size())
        return;
    // An empty key deletes the comment, so the indexes after it shift down by one.
    if (key.empty()) {
        DeleteI(index);
        return;
    }
    std::string& comment = Comments[index];
    const size_t eq = comment.find('=');
    comment = normalKey(key) + (eq == std::string::npos ? std::string() : comment.substr(eq));
}

int TVorbisComment::GetIndexOf(const std::string& key) const {
    const std::string wanted = upperAscii(key);
    // An empty key matches nothing; otherwise it would find the comments without "=", whose key
    // reads as empty.
    for (size_t i = 0; i < Comments.size() && !wanted.empty(); ++i)
        if (upperAscii(keyOf(Comments[i])) == wanted)
            return static_cast<int>(i);
    return -1;
}

std::string TVorbisComment::GetValue(const std::string& key) const {
    const int index = GetIndexOf(key);
    return index < 0 ? std::string() : GetValueI(static_cast<size_t>(index));
}

std::string TVorbisComment::GetValueI(size_t index) const {
    if (index >= Comments.size())
        return {};
    const std::string& comment = Comments[index];
    const size_t eq = comment.find('=');
    const std::string_view value =
        eq == std::string::npos ? std::string_view() : std::string_view(comment).substr(eq + 1);
    return UTF8Values ? platform::decodeLegacyText(value) : std::string(value);
}

// An existing comment keeps its key's spelling and place, while a new one goes to the end. An
// empty value deletes the first match and adds nothing when there is none.
void TVorbisComment::SetValue(const std::string& key, const std::string& value) {
    if (key.empty())
        return;
    const int index = GetIndexOf(key);
    if (index >= 0)
        SetValueI(static_cast<size_t>(index), value);
    else if (!value.empty())
        Comments.push_back(normalKey(key) + "=" + value);
}

void TVorbisComment::SetValueI(size_t index, const std::string& value) {
    if (index >= Comments.size())
        return;
    if (value.empty()) {
        DeleteI(index);
        return;
    }
    std::string& comment = Comments[index];
    const size_t eq = comment.find('=');
    comment = (eq == std::string::npos ? comment + "=" : comment.substr(0, eq + 1)) + value;
}

void TVorbisComment::DeleteI(size_t index) {
    if (index < Comments.size())
        Comments.erase(Comments.begin() + static_cast<ptrdiff_t>(index));
}

void TVorbisComment::Delete(const std::string& key) {
    const int index = GetIndexOf(key);
    if (index >= 0)
        DeleteI(static_cast<size_t>(index));
}

void TVorbisComment::DeleteAll(const std::string& key) {
    const std::string wanted = upperAscii(key);
    // The test for an empty key spares the comments without "=", as in GetIndexOf.
    std::erase_if(Comments,
                  [&](const std::string& c) { return !wanted.empty() && upperAscii(keyOf(c)) == wanted; });
}

// Puts all values where the key first stood, or at the end for a new key; an empty list just
// removes the key.
void TVorbisComment::ReplaceValues(const std::string& key, const std::vector<std::string>& values) {
    const int first = GetIndexOf(key);
    // The key keeps the spelling the file gave it (readers compare keys
    // without case), so a value of the same length changes its bytes alone.
    const std::string spelt =
        first < 0 ? upperAscii(key) : std::string(keyOf(Comments[static_cast<size_t>(first)]));
    // The spelling had to be copied before this, as it is taken from a comment that is deleted
    // here.
    DeleteAll(key);
    std::vector<std::string> added;
    for (const std::string& value : values) added.push_back(spelt + "=" + value);
    // The first index still holds after the deletion, because no comment before it had the key.
    // With the key at 1 and 3 of four comments, two remain and the new values go in at 1.
    const size_t at = first < 0 ? Comments.size() : static_cast<size_t>(first);
    Comments.insert(Comments.begin() + static_cast<ptrdiff_t>(at), added.begin(), added.end());
}

}  // namespace sv

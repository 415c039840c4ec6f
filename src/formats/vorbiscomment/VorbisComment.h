#pragma once
// A list of Vorbis comments ("KEY=value", the value in UTF-8) with its vendor
// text: the comment header of Ogg Vorbis and Speex streams and the comment block
// of FLAC files.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/io/ByteSource.h"

namespace sv {

class TVorbisComment {
  public:
    std::vector<std::string> Comments;  // each as stored: key, "=", value
    std::string Vendor;
    bool UpperCaseKeys = true;
    bool UTF8Values = true;

    // Keys (upper-cased) whose comments a load keeps; the others are passed over
    // without being read.
    using KeyFilter = std::function<bool(std::string_view key)>;

    void Clear();
    // Reads vendor, count and comments at `offset`. Every length and count is
    // bounded by the bytes present. False when the list is cut off or damaged:
    // what was read before stays. `end` receives the position after the list.
    bool LoadFromSource(const ByteSource& source, uint64_t offset = 0, uint64_t* end = nullptr,
                        const KeyFilter& wanted = {});
    // Appends the list in the same layout; throws std::length_error when a length
    // does not fit 32 bits.
    void SaveToStream(std::string& out) const;
    uint64_t GetSize() const;

    size_t Count() const { return Comments.size(); }
    bool Valid() const;

    // The text before the first "="; empty for a comment without one, which
    // no key finds.
    std::string GetKey(size_t index) const;
    // An empty key deletes the comment.
    void SetKey(size_t index, const std::string& key);
    // First comment of the key (compared upper-cased); -1 when none.
    int GetIndexOf(const std::string& key) const;
    std::string GetValue(const std::string& key) const;
    // The value as UTF-8 text; when UTF8Values is set, bytes that are not UTF-8
    // are read as Windows-1252.
    std::string GetValueI(size_t index) const;
    // An empty value deletes the comment; a new key is appended at the end.
    void SetValue(const std::string& key, const std::string& value);
    void SetValueI(size_t index, const std::string& value);
    // Removes the comment; the others keep their order.
    void DeleteI(size_t index);
    void Delete(const std::string& key);
    // Removes every comment of the key.
    void DeleteAll(const std::string& key);
    // A field the program edits: every comment of the key gives way to one
    // KEY=value comment per value, at the place of the first of them and with
    // its key's spelling, or at the end and in capitals when there was none.
    // No values remove them all.
    void ReplaceValues(const std::string& key, const std::vector<std::string>& values);

  private:
    std::string normalKey(std::string_view key) const;
};

}  // namespace sv

#pragma once
// The APE tag at the end of an audio file (before a trailing ID3v1 tag and the
// Lyrics3 block that may stand before that): read, replace and remove.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/io/ByteSource.h"

namespace sv {

// Footer (and header) of a tag, plus where it was found.
struct RTagHeader {
    char ID[8] = {};
    uint32_t Version = 0;
    uint32_t Size = 0;  // items plus footer; the header is not counted
    uint32_t FieldCount = 0;
    uint32_t Flags = 0;
    // The bytes after the tag: an ID3v1 tag (128) and a Lyrics3 block before it.
    uint64_t DataShift = 0;
    uint64_t FileSize = 0;
};

// One item. Name and Value hold the stored bytes as they are (no character-set
// conversion, no trimming), so items the program does not edit go back unchanged.
struct RField {
    std::string Name;
    std::string Value;
    uint32_t Flags = 0;
    bool operator==(const RField&) const = default;
};
using AField = std::vector<RField>;

class TAPETag {
  public:
    TAPETag() { ResetData(); }

    AField Fields;
    // From the first item that cannot be told apart (its lengths run past the
    // tag) to the footer, as bytes, and how many items the footer's count claims
    // there: no reader reads them, so a rewrite keeps them after Fields.
    std::string Unread;
    uint32_t UnreadCount = 0;
    bool Exists = false;
    uint32_t Version = 0;
    uint32_t Size = 0;
    // The footer's flags, which a rewrite keeps, with the header they say the
    // tag has or lacks: those of a version 2 tag as read; a new tag, and a
    // version 1 tag (whose flags mean nothing), get a header.
    uint32_t Flags = 0;

    void ResetData();

    // False when the file cannot be opened or is too short for a footer; a file
    // without an APE tag gives true with Exists false.
    bool ReadFromFile(const std::string& fileName);
    bool ReadFromStream(const ByteSource& source);

    static bool ReadFooter(const ByteSource& source, RTagHeader& tag);
    // The bytes an APE tag (with its header) and the Lyrics3 block and ID3v1
    // tag after it take at the end of the file; a tag too damaged to place
    // counts as stream bytes.
    static uint64_t TagBytesAtEnd(const ByteSource& source);
    // Fills Fields from a footer that ReadFooter found. Every count and length is
    // bounded by the tag's bytes; a damaged item ends the list, and what follows
    // it goes to Unread.
    void ReadFields(const ByteSource& source, const RTagHeader& tag);

    // Replaces the file's APE tag (or adds one, before a trailing Lyrics3 block
    // and ID3v1 tag) by a tag of Fields. The file is rewritten through a
    // temporary file; audio bytes are copied unchanged. Throws platform::FileError when the file cannot be
    // read or written, or when its APE tag is too damaged to know where it starts.
    // The first `dropLeading` bytes (a tag in front of the stream) go in the same rewrite.
    bool WriteTagInFile(const std::string& fileName, uint64_t dropLeading = 0) const;
    // Removes the APE tag, keeping a trailing Lyrics3 block and ID3v1 tag; same errors.
    bool RemoveTagFromFile(const std::string& fileName) const;

    void AppendField(const std::string& name, const std::string& value);
    // Value of the first field whose key (KeyOf) is `key`'s, with characters of
    // code 32 or below trimmed at both ends; "" when there is none.
    std::string SeekField(const std::string& key) const;
    // The key an item's name stands for: the name without blanks at either end,
    // upper-cased; empty for a name no reader takes for a key, one holding a
    // control character or a byte above 126.
    static std::string KeyOf(std::string_view name);
    // The key of an item that starts `bytes`, read as far as its name; empty
    // when its name does not end within them or is no key.
    static std::string KeyOfItemAt(std::string_view bytes);

    // The complete tag (header where Flags say so, items, footer) as written
    // for Fields, followed by the Unread bytes.
    std::string Serialize() const;
};

}  // namespace sv

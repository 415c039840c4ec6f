#pragma once
// The 128-byte ID3v1 tag at the end of an audio file: the file routines that
// read, write and remove it, and TJvID3v1, which holds one file's tag as
// fields. Texts are ISO-8859-1 on disk and UTF-8 here; a text that does not
// fit ISO-8859-1 is written with the closest characters it has.
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sv {

// Raised when an inactive component is asked to read or write its file.
class EJVCLException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

constexpr size_t kID3v1TagSize = 128;
// The tag as it lies on disk: "TAG", title, artist, album, year, comment
// (with the track in byte 126 when byte 125 is 0), genre.
using TID3v1Tag = std::array<uint8_t, kID3v1TagSize>;

// False for a missing or unreadable file and for one without the tag.
bool HasID3v1Tag(const std::string& fileName);
bool ReadID3v1Tag(const std::string& fileName, TID3v1Tag& tag);
// Both rewrite the file through a temporary file beside it and raise
// platform::FileError when it cannot be written; the file keeps its mode.
void RemoveID3v1Tag(const std::string& fileName);
// The whole text of a field the write changes, for a Lyrics3 block's long
// form of it (`name`, ETT for the title), which the tag's 30 letters may cut.
struct LongText {
    std::string name;
    std::string latin1;
};
// Replaces the file's tag, or appends one; a Lyrics3 block before it that
// holds a long form of a `changed` text takes that text.
void WriteID3v1Tag(const std::string& fileName, const TID3v1Tag& tag,
                   const std::vector<LongText>& changed = {});

class TJvID3v1 {
  public:
    static constexpr uint8_t kNoGenre = 255;

    TJvID3v1() { Reset(); }

    std::string SongName, Artist, Album, Year, Comment;
    uint8_t Genre = kNoGenre;
    uint8_t AlbumTrack = 0;  // 0: none

    bool Active() const { return FActive; }
    void SetActive(bool active);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    const std::string& FileName() const { return FFileName; }
    // An active component closes and reads the new file.
    void SetFileName(const std::string& fileName);

    // Reads the file's tag into the fields; false (fields reset) without one.
    bool ReadTag();
    bool Refresh() { return ReadTag(); }
    void Reset();
    // Writes the fields as the file's tag; a field that was not changed keeps
    // its bytes. Raises on failure.
    void Commit();
    // Removes the tag from the file; an active component reads the file again,
    // also when the removal failed.
    void Erase();
    // Asked of the file once after each change of it, then answered from memory.
    bool HasTag() const;

    std::string GenreAsString() const;

  private:
    void CheckActive() const;

    std::string FFileName;
    bool FActive = false;
    mutable bool FHasTag = false;
    mutable bool FHasTagStale = true;
    // The tag as the file holds it, while the fields come from it.
    std::optional<TID3v1Tag> FStoredTag;
};

}  // namespace sv

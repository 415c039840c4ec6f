#pragma once
// Small file and text routines for files named by Unicode paths. On this
// platform a file name is UTF-8 text and goes to the system as it stands; wide
// (UTF-16) texts appear only where a format stores them.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sv {

// Raised when the current folder cannot be changed.
class EInOutError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr int InvalidFileHandle = -1;
// Mode value of TFileStreamW that creates the file instead of opening it.
inline constexpr uint32_t fmCreateW = 0xFFFF;

// Sets the file's modification time from a packed DOS date and time (local
// time). Returns 0 on success, else the system's error code; never throws.
int WideFileSetDate(const std::string& fileName, uint32_t dosDateTime);

// Creates or truncates the file for reading and writing.
int FileCreateW(const std::string& fileName);

// Opens an existing file. Low two bits of `mode`: 0 read, 1 write, 2 both; bits
// 4 to 7: sharing 0x00 to 0x40, which this platform does not enforce. An access
// above 2 or a sharing above 0x40 gives InvalidFileHandle without opening.
int FileOpenW(const std::string& fileName, uint32_t mode);

// A file handle owned as a stream; an invalid handle makes reads and writes fail.
class TFileStreamW {
  public:
    TFileStreamW(const std::string& fileName, uint32_t mode);
    ~TFileStreamW();
    TFileStreamW(const TFileStreamW&) = delete;
    TFileStreamW& operator=(const TFileStreamW&) = delete;

    // Bytes read or written; -1 on failure.
    int64_t Read(void* buffer, size_t count);
    int64_t Write(const void* buffer, size_t count);
    // `origin` is SEEK_SET, SEEK_CUR or SEEK_END; returns the new position or -1.
    int64_t Seek(int64_t offset, int origin);

  private:
    int handle_ = InvalidFileHandle;
};

std::u16string UTF8ToWString(std::string_view utf8);
std::string WStringToUTF8(std::u16string_view wide);

char16_t UpCaseW(char16_t c);
char16_t LowCaseW(char16_t c);
std::u16string UpperCaseW(std::u16string text);

// The current folder; empty when the system cannot tell it.
std::string GetCurDir();
// Throws EInOutError "Cannot change to directory "<folder>". <reason>".
void SetCurDir(const std::string& folder);

}  // namespace sv

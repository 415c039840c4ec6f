/*
 * Sets file dates, opens files as raw descriptors or owned streams, converts text and changes the
 * current folder. Failure is reported in different ways: WideFileSetDate returns an errno value,
 * the open functions and stream methods return -1, and SetCurDir throws. TFileStreamW picks one of
 * the two open functions by its mode and closes the descriptor when destroyed.
 */
#include "formats/io/FileRoutines.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wctype.h>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/Encoding.h"

namespace sv {
namespace {

constexpr uint32_t AccessMask = 0x3;
constexpr uint32_t ShareMask = 0xF0;
constexpr uint32_t ShareDenyNone = 0x40;

// Unicode case rules independent of the process locale.
locale_t unicodeLocale() {
    // Built once on first use and kept until the process ends; plain "C" stands in where the
    // system has no C.UTF-8.
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", locale_t(0));
    }();
    return locale;
}

// Unpacks date bits above time bits: 0x5A216000 gives year field 45, month 1, day 1 and hour 12,
// so noon on 1 January 2025.
bool dosDateTimeToTime(uint32_t packed, time_t& result) {
    std::tm tm{};
    tm.tm_year = static_cast<int>((packed >> 25) & 0x7F) + 80;
    tm.tm_mon = static_cast<int>((packed >> 21) & 0x0F) - 1;
    tm.tm_mday = static_cast<int>((packed >> 16) & 0x1F);
    tm.tm_hour = static_cast<int>((packed >> 11) & 0x1F);
    tm.tm_min = static_cast<int>((packed >> 5) & 0x3F);
    tm.tm_sec = static_cast<int>(packed & 0x1F) * 2;
    tm.tm_isdst = -1;
    // mktime would carry such fields over into a neighbouring date, so month 0 or second 62 is
    // refused first.
    if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_hour > 23 || tm.tm_min > 59 ||
        tm.tm_sec > 59)
        return false;
    result = std::mktime(&tm);
    return result != static_cast<time_t>(-1);
}

}  // namespace

int WideFileSetDate(const std::string& fileName, uint32_t dosDateTime) {
    // Without O_NONBLOCK, opening a pipe that has no reader would block.
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno;
    int result = 0;
    time_t when = 0;
    if (!dosDateTimeToTime(dosDateTime, when)) {
        result = EINVAL;
    } else {
        // UTIME_OMIT leaves the access time as it is.
        const timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
        if (::futimens(fd, times) != 0)
            result = errno;
    }
    ::close(fd);
    return result;
}

int FileCreateW(const std::string& fileName) {
    return ::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

int FileOpenW(const std::string& fileName, uint32_t mode) {
    const uint32_t access = mode & AccessMask;
    // Access 3 must stop here, as flags has entries for 0 to 2 only; mode 0x42 passes and opens
    // with O_RDWR.
    if (access > 2 || (mode & ShareMask) > ShareDenyNone)
        return InvalidFileHandle;
    static const int flags[] = {O_RDONLY, O_WRONLY, O_RDWR};
    return ::open(fileName.c_str(), flags[access] | O_CLOEXEC);
}

// fmCreateW is compared first; its low bits are 3, which FileOpenW would refuse.
TFileStreamW::TFileStreamW(const std::string& fileName, uint32_t mode)
    : handle_(mode == fmCreateW ? FileCreateW(fileName) : FileOpenW(fileName, mode)) {}

TFileStreamW::~TFileStreamW() {
    if (handle_ >= 0)
        ::close(handle_);
}

int64_t TFileStreamW::Read(void* buffer, size_t count) {
    return ::read(handle_, buffer, count);
}

int64_t TFileStreamW::Write(const void* buffer, size_t count) {
    return ::write(handle_, buffer, count);
}

int64_t TFileStreamW::Seek(int64_t offset, int origin) {
    return ::lseek(handle_, offset, origin);
}

std::u16string UTF8ToWString(std::string_view utf8) {
    return platform::utf8ToUtf16(utf8);
}

std::string WStringToUTF8(std::u16string_view wide) {
    return platform::utf16ToUtf8(wide);
}

char16_t UpCaseW(char16_t c) {
    return static_cast<char16_t>(towupper_l(c, unicodeLocale()));
}

char16_t LowCaseW(char16_t c) {
    return static_cast<char16_t>(towlower_l(c, unicodeLocale()));
}

// Maps one UTF-16 unit to one unit, so the length never changes.
std::u16string UpperCaseW(std::u16string text) {
    for (char16_t& c : text) c = UpCaseW(c);
    return text;
}

std::string GetCurDir() {
    std::error_code ec;
    const auto path = std::filesystem::current_path(ec);
    return ec ? std::string() : path.string();
}

void SetCurDir(const std::string& folder) {
    if (::chdir(folder.c_str()) == 0)
        return;
    // The text is taken before the path calls below, which may overwrite errno.
    const std::string reason = std::strerror(errno);
    std::error_code ec;
    const std::string expanded = std::filesystem::absolute(folder, ec).string();
    throw EInOutError("Cannot change to directory \"" + (ec ? folder : expanded) + "\". " + reason);
}

}  // namespace sv

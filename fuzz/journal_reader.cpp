// Fuzz entry point: the reader of the journal of a change in place, and the
// check and put back of a file by it. The input is the file's length (four
// bytes, least significant first), the file, then the journal.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "ScratchFile.h"
#include "platform/FileJournal.h"

namespace {

// No file of more than this is taken, so that a put back stays small.
constexpr uint32_t kLargestFile = 1 << 20;

struct Opened {
    explicit Opened(const ScratchFile& file) : fd(::open(file.path().c_str(), O_RDWR | O_CLOEXEC)) {}
    ~Opened() {
        if (fd >= 0)
            ::close(fd);
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    uint64_t size() const {
        struct stat st {};
        return ::fstat(fd, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    }
    int fd;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    uint32_t fileLength = 0;
    for (size_t i = 0; i < 4 && i < input.size(); ++i)
        fileLength |= static_cast<uint32_t>(data[i]) << (8 * i);
    if (input.size() < 4 || fileLength > kLargestFile || fileLength > input.size() - 4)
        return 0;
    const ScratchFile file("journaled", input.substr(4, fileLength));
    const ScratchFile journalFile("journal", input.substr(4 + fileLength));
    const Opened target(file);
    const Opened journalFd(journalFile);
    std::optional<sv::platform::Journal> journal = sv::platform::readJournal(journalFd.fd, journalFd.size());
    // A done journal is removed, never put back; a file it does not fit is left alone.
    if (!journal || journal->end == sv::platform::Journal::End::Done ||
        !sv::platform::heldAsTheJournalLeftIt(target.fd, *journal))
        return 0;
    // A put back that succeeds leaves the file at its old length, and its
    // journal one that reads again as being put back over it.
    if (!sv::platform::putBackFromJournal(target.fd, journalFd.fd, *journal).empty())
        return 0;
    const std::optional<sv::platform::Journal> after =
        sv::platform::readJournal(journalFd.fd, journalFd.size());
    if (target.size() != journal->size || !after || !sv::platform::heldAsTheJournalLeftIt(target.fd, *after))
        std::abort();
    return 0;
}

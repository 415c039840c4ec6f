#pragma once
// The files a save did not write, each with its reason, and the one message
// that lists them.
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// A file whose tags were not written, and why: in the system's words where the
// system gave them, or the program's own (a type that takes no tags).
struct TagWriteFailure {
    std::string path;
    std::string reason;
    bool operator==(const TagWriteFailure&) const = default;
};

// Files whose tags were not written.
struct TagWriteFailures {
    std::vector<TagWriteFailure> files;
    bool empty() const { return files.empty(); }
    // Inside a catch block: notes `path` with the reason of the error in flight.
    void addCurrent(const std::string& path);
};

// The one message that lists the files a save did not write, each with its reason.
std::string TagWriteFailureText(const TagWriteFailures& failures,
                                std::string_view heading = "The tags of these files were not written:");

// What a save leaves in the status bar: the files it wrote and the rows that
// still hold changes not in their files (rows not saved, or not writable).
std::string SaveStatusText(int filesSaved, int rowsUnsaved);

}  // namespace sv

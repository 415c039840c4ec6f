#pragma once
// Handing catalog files to the tag editor. The main window's and the find
// window's commands ask through here; the tag editor registers how it opens,
// so neither reaches the editor itself.
#include <functional>
#include <string>
#include <vector>

namespace sv {

struct TagEditorCandidate {
    std::string path;
    // The catalog view row the file came from.
    int catalogRow = -1;
};

// With `cancellable` off the progress dialog's Cancel is disabled while the
// files are read.
using TagEditorOpener =
    std::function<void(const std::vector<TagEditorCandidate>& candidates, bool cancellable)>;

void SetTagEditorOpener(TagEditorOpener opener);

// Opens the tag editor on the files through the registered opener; nothing
// before one is registered.
void OpenTagEditorOn(const std::vector<TagEditorCandidate>& candidates, bool cancellable = true);

}  // namespace sv

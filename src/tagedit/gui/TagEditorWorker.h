#pragma once
// The tag editor's worker bodies, run under the progress dialog: filling the
// editor with files, and adding or deleting the pictures of its selected rows.
#include <string>
#include <vector>

namespace sv {

class ProgressPos;
class TfrmTagEdit;

// Reads the files not in `present` into new rows after the last one filled.
void AddFilesToTagEditor(ProgressPos& worker, TfrmTagEdit& editor, const std::vector<std::string>& files,
                         const std::vector<std::string>& present);
// Writes the pictures of `files` into the ID3v2 tag of every selected row's file.
void AddPicturesToSelection(ProgressPos& worker, TfrmTagEdit& editor, const std::vector<std::string>& files);
// Removes every picture of the ID3v2 tag of every selected row's file.
void DeletePicturesOfSelection(ProgressPos& worker, TfrmTagEdit& editor);

}  // namespace sv

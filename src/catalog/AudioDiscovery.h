#pragma once
// Finding the folders below a folder and the audio files of the enabled types
// in a list of folders. Folder texts end with the path delimiter; lists are
// sorted without regard to letter case in the user's collation order.
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// The order of folder and file lists.
bool LessIgnoringCase(std::string_view a, std::string_view b);

// Appends every folder below `folder`, at any depth, then sorts the whole list.
void ListSubFolders(const std::string& folder, std::vector<std::string>& list);

// Appends, folder by folder in the given order, the files of each folder whose
// type FileTypeEnabled marks, sorted within the folder and each listed once.
void FindAudioFiles(const std::vector<std::string>& folders, std::vector<std::string>& result);

// The found files become the work list of a scan.
void AssignFoundFiles(std::vector<std::string>& work, const std::vector<std::string>& found);

}  // namespace sv

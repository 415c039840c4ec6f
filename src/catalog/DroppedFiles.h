#pragma once
// What the main window does with files dropped on it, decided by the first
// dropped name alone.
#include <string>

namespace sv {

enum class DropAction {
    OpenCatalog,     // ".svl"
    ImportTable,     // an import form's table that opens by its name
    ImportPlaylist,  // the same for a playlist
    AddToCatalog,    // anything else, folders included: every dropped name is added
};

DropAction DropActionFor(const std::string& firstName);

}  // namespace sv

#pragma once
// The names grid of Tag to File Name and the status of each of its rows. The
// status is kept as a code on the Status cell (its attached object), so rows
// are judged by code and never by a looked-up text: a translation that leaves a
// text empty or gives two statuses the same text changes nothing but the display.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/StringGrid.h"
#include "texttools/RenameColumns.h"

namespace sv {

// Each code is the key of its text in section "Strings".
enum class RenameStatus : platform::GridObjectId {
    None = 0,
    FileNotFound = 31,
    FileAlreadyExist = 32,
    Repeating = 33,
    IllegalCharacter = 34,
    OK = 35,
    ByHand = 36,
    Renamed = 37,
    InvalidName = 43,
    Fail = 66,
    NameTooLong = 78,  // longer than a file system takes in one name
};

// The display text of a status, looked up now.
std::string RenameStatusText(RenameStatus status);

RenameStatus RenameStatusOf(const platform::StringGrid& names, int row);
// Writes the code and its text, followed by `detail` when given ("Fail: ...").
void SetRenameStatus(platform::StringGrid& names, int row, RenameStatus status, std::string_view detail = {});

// Rows the Rename command acts on; "Fail" rows are tried again.
bool RenameStatusAllowsRename(RenameStatus status);

struct RenameColors {
    platform::GridColor success = 0xCCFFCC;
    platform::GridColor error = 0x99CCFF;
};

// Renamable rows ("OK", "By Hand") take the success colour, every other
// status the error colour; rows without a status keep theirs.
void ColorRenameStatus(platform::StringGrid& names, const RenameColors& colors);
// Takes the status colours away from every row.
void ClearRenameColors(platform::StringGrid& names);

// Some row is "OK" or "By Hand": the Rename command is offered.
bool RenameCommandAvailable(const platform::StringGrid& names);

}  // namespace sv

/*
 * Turns status codes into display texts and row colours, and decides from them what may be
 * renamed. SetRenameStatus writes text and code to the Status cell together, and RenameStatusOf
 * reads back the code alone, which the colouring and the availability check then use. Grid loops
 * begin at row 1 because row 0 holds the headers.
 */
#include "rename/RenameStatus.h"

#include "lang/TextKeys.h"

namespace sv {

namespace {

const TextKey* StatusText(RenameStatus status) {
    switch (status) {
        case RenameStatus::None:
            return nullptr;
        case RenameStatus::FileNotFound:
            return &texts::StatusFileNotFound;
        case RenameStatus::FileAlreadyExist:
            return &texts::StatusFileExists;
        case RenameStatus::Repeating:
            return &texts::StatusRepeating;
        case RenameStatus::IllegalCharacter:
            return &texts::StatusIllegalCharacter;
        case RenameStatus::OK:
            return &texts::StatusOk;
        case RenameStatus::ByHand:
            return &texts::StatusByHand;
        case RenameStatus::Renamed:
            return &texts::StatusRenamed;
        case RenameStatus::InvalidName:
            return &texts::StatusInvalidName;
        case RenameStatus::Fail:
            return &texts::StatusFail;
        case RenameStatus::NameTooLong:
            return &texts::StatusNameTooLong;
    }
    // Reached for a number outside the enum, which is possible because RenameStatusOf casts the
    // cell's object unchecked. Such a row shows no text.
    return nullptr;
}

}  // namespace

std::string RenameStatusText(RenameStatus status) {
    const TextKey* text = StatusText(status);
    // None has no text, so setting it without a detail blanks the Status cell.
    return text ? Text(*text) : std::string();
}

RenameStatus RenameStatusOf(const platform::StringGrid& names, int row) {
    return static_cast<RenameStatus>(names.object(rcStatus, row));
}

void SetRenameStatus(platform::StringGrid& names, int row, RenameStatus status, std::string_view detail) {
    std::string text = RenameStatusText(status);
    if (!detail.empty())
        text.append(": ").append(detail);
    names.setCell(rcStatus, row, text);
    names.setObject(rcStatus, row, static_cast<platform::GridObjectId>(status));
}

bool RenameStatusAllowsRename(RenameStatus status) {
    return status == RenameStatus::OK || status == RenameStatus::ByHand || status == RenameStatus::Fail;
}

void ColorRenameStatus(platform::StringGrid& names, const RenameColors& colors) {
    platform::GridUpdate update(names);
    for (int row = 1; row < names.rowCount(); ++row) {
        const RenameStatus status = RenameStatusOf(names, row);
        if (status == RenameStatus::None)
            continue;
        // Narrower than RenameStatusAllowsRename: a "Fail" row would be tried again, yet it shows
        // the error colour.
        const bool renamable = status == RenameStatus::OK || status == RenameStatus::ByHand;
        names.setRowColor(row, renamable ? colors.success : colors.error);
    }
}

void ClearRenameColors(platform::StringGrid& names) {
    platform::GridUpdate update(names);
    for (int row = 1; row < names.rowCount(); ++row) names.clearRowColor(row);
}

bool RenameCommandAvailable(const platform::StringGrid& names) {
    for (int row = 1; row < names.rowCount(); ++row) {
        const RenameStatus status = RenameStatusOf(names, row);
        // "Fail" is left out, so a grid of nothing but failed rows does not offer the command,
        // although a run started for other rows retries them.
        if (status == RenameStatus::OK || status == RenameStatus::ByHand)
            return true;
    }
    return false;
}

}  // namespace sv

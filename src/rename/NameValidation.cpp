#include "rename/NameValidation.h"

#include <unordered_map>

#include "platform/Encoding.h"
#include "platform/TextCase.h"
#include "rename/FileNamePattern.h"
#include "rename/FolderListings.h"

namespace sv {

namespace {

constexpr std::string_view kIllegalCharacters{":\\/*?\"<>\0", 9};

// The old file and the entry the new name points at, as the listings show them.
struct RowEntries {
    FolderEntry oldFile;
    FolderEntry target;
};

RowEntries LookupRow(const platform::StringGrid& names, int row, FolderListings& listings) {
    const std::string folder = names.cell(rcFilePath, row);
    return {listings.Lookup(folder, names.cellView(rcOldName, row)),
            listings.Lookup(folder, names.cellView(rcNewName, row))};
}

// The new name is taken by an entry other than the old file itself. Only a
// spelling of the old name in another letter case that resolves to the old
// file (a file system that folds case) is let through.
bool TargetTaken(const platform::StringGrid& names, int row, const RowEntries& entries) {
    if (!entries.target.exists)
        return false;
    const std::string_view newName = names.cellView(rcNewName, row);
    const std::string_view oldName = names.cellView(rcOldName, row);
    if (newName == oldName)
        return true;
    return !(entries.target.sameEntryAs(entries.oldFile) && platform::sameTextIgnoreCase(newName, oldName));
}

std::string NewPathKey(const platform::StringGrid& names, int row) {
    return platform::foldCaseKey(names.cell(rcFilePath, row) + names.cell(rcNewName, row));
}

}  // namespace

RenameStatus CheckNameText(std::string_view name) {
    if (name.find_first_of(kIllegalCharacters) != std::string_view::npos || !platform::isValidUtf8(name))
        return RenameStatus::IllegalCharacter;
    if (name.size() > MaxFileNameBytes)
        return RenameStatus::NameTooLong;
    if (FileNameStem(name).empty())
        return RenameStatus::InvalidName;
    return RenameStatus::None;
}

void ValidateNewNames(platform::StringGrid& names, int first, int end) {
    first = std::max(first, 1);
    end = std::min(end, names.rowCount());
    if (first >= end)
        return;
    // How many of the rows still to be checked go to each new path.
    std::unordered_map<std::string, int> laterTargets;
    laterTargets.reserve(static_cast<size_t>(end - first));
    for (int row = first; row < end; ++row) ++laterTargets[NewPathKey(names, row)];

    FolderListings listings;
    platform::GridUpdate update(names);
    for (int row = first; row < end; ++row) {
        const bool repeated = --laterTargets[NewPathKey(names, row)] > 0;
        const RowEntries entries = LookupRow(names, row, listings);
        RenameStatus status = RenameStatus::OK;
        if (!entries.oldFile.regularFile)
            status = RenameStatus::FileNotFound;
        else if (TargetTaken(names, row, entries))
            status = RenameStatus::FileAlreadyExist;
        else if (repeated)
            status = RenameStatus::Repeating;
        else if (const RenameStatus textStatus = CheckNameText(names.cellView(rcNewName, row));
                 textStatus != RenameStatus::None)
            status = textStatus;
        SetRenameStatus(names, row, status);
    }
}

RenameStatus CheckHandEditedName(const platform::StringGrid& names, int row,
                                 std::string_view nameBeforeEdit) {
    if (row < 1 || row >= names.rowCount() || RenameStatusOf(names, row) == RenameStatus::FileNotFound ||
        names.cellView(rcNewName, row) == nameBeforeEdit)
        return RenameStatus::None;
    FolderListings listings;
    if (TargetTaken(names, row, LookupRow(names, row, listings)))
        return RenameStatus::FileAlreadyExist;
    const std::string key = NewPathKey(names, row);
    for (int other = 1; other < names.rowCount(); ++other)
        if (other != row && NewPathKey(names, other) == key)
            return RenameStatus::Repeating;
    const RenameStatus textStatus = CheckNameText(names.cellView(rcNewName, row));
    return textStatus == RenameStatus::None ? RenameStatus::ByHand : textStatus;
}

}  // namespace sv

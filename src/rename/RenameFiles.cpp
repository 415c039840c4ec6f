/*
 * Renames the listed files on disk and carries a new name into the catalog grids.
 * RenameListedFiles passes each row whose status allows it to RenameRow, which looks at the disk
 * afresh, renames and writes status and colour. Its outcome decides whether the row is counted and
 * whether the callback hears of it. RenameFileNoReplace does the move to a free name, and
 * UpdateCatalogAfterRename changes the view row and the master row behind it.
 */
#include "rename/RenameFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <system_error>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogState.h"
#include "platform/TextCase.h"
#include "rename/FolderListings.h"
#include "rename/NameValidation.h"

namespace sv {

namespace {

std::optional<int> CatalogRowNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end check refuses "12a".
    // "-1" does parse and is left to the caller's range check.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string SystemMessage(int error) {
    return std::system_category().message(error);
}

enum class RowOutcome { Left, Renamed, RenamedInPlace };

// One row of the Rename command.
RowOutcome RenameRow(platform::StringGrid& names, int row, const RenameColors& colors) {
    const std::string folder = names.cell(rcFilePath, row);
    const std::string newName = names.cell(rcNewName, row);
    const std::string oldName = names.cell(rcOldName, row);
    const std::string oldPath = folder + oldName;
    const std::string newPath = folder + newName;
    const auto finish = [&](RenameStatus status, bool successColor, std::string_view detail = {}) {
        SetRenameStatus(names, row, status, detail);
        names.setRowColor(row, successColor ? colors.success : colors.error);
    };

    // Asked of the disk now, not of a listing, because earlier rows of the same run may have
    // changed the folder.
    const FolderEntry oldFile = LookupPath(oldPath);
    if (!oldFile.regularFile) {
        finish(RenameStatus::FileNotFound, false);
        return RowOutcome::Left;
    }
    // The checks may be older than the name: a row is never renamed to a name
    // that would make it a path of its own.
    if (const RenameStatus textStatus = CheckNameText(newName); textStatus != RenameStatus::None) {
        finish(textStatus, false);
        return RowOutcome::Left;
    }
    const FolderEntry target = LookupPath(newPath);
    if (target.exists) {
        // Sharing device and inode is not enough: a hard link "b.mp3" to "a.mp3" does so too, and
        // the letter case test keeps it from being taken for a respelling.
        if (newName == oldName || !target.sameEntryAs(oldFile) ||
            !platform::sameTextIgnoreCase(newName, oldName)) {
            finish(RenameStatus::FileAlreadyExist, false);
            return RowOutcome::Left;
        }
        // Another spelling of the same file: a change of letter case on a file
        // system that folds case. The catalog keeps the spelling it had.
        const bool done = ::rename(oldPath.c_str(), newPath.c_str()) == 0;
        finish(done ? RenameStatus::Renamed : RenameStatus::Fail, false);
        return done ? RowOutcome::RenamedInPlace : RowOutcome::Left;
    }
    // The target was free a moment ago, but another program may have created it since; this call
    // then fails with EEXIST, and the row shows the system's message.
    if (const int error = RenameFileNoReplace(oldPath, newPath); error != 0) {
        finish(RenameStatus::Fail, false, SystemMessage(error));
        return RowOutcome::Left;
    }
    finish(RenameStatus::Renamed, true);
    return RowOutcome::Renamed;
}

}  // namespace

int RenameFileNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    const int error = errno;
    // EINVAL is the answer of a file system that does not support the flag, ENOSYS that of a
    // kernel without the call. Other errors, EEXIST among them, are final and must not reach the
    // fallback.
    if (error != EINVAL && error != ENOSYS)
        return error;
    // link refuses an existing name, so the fallback does not overwrite either.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    if (::unlink(from.c_str()) != 0) {
        // Saved before the cleanup below, which may change errno. The cleanup drops the new name
        // so that the file is not left with two.
        const int unlinkError = errno;
        ::unlink(to.c_str());
        return unlinkError;
    }
    return 0;
}

int RenameListedFiles(platform::StringGrid& names, const RenameColors& colors, const RenamedRow& renamed) {
    ExplorerOutdated = true;
    int count = 0;
    platform::GridUpdate update(names);
    for (int row = 1; row < names.rowCount(); ++row) {
        if (!RenameStatusAllowsRename(RenameStatusOf(names, row)))
            continue;
        const RowOutcome outcome = RenameRow(names, row, colors);
        if (outcome != RowOutcome::Left)
            ++count;
        // A change of letter case such as "a.mp3" to "A.mp3" raises the count but is not reported,
        // which is how the catalog keeps its spelling.
        if (outcome == RowOutcome::Renamed && renamed)
            renamed(row);
    }
    return count;
}

void UpdateCatalogAfterRename(platform::StringGrid& view, platform::StringGrid& master,
                              std::string_view catalogRowText, std::string_view newName) {
    const std::optional<int> row = CatalogRowNumber(catalogRowText);
    if (!row || *row < 1 || *row >= view.rowCount())
        return;
    view.setCell(ccFileName, *row, newName);
    CatalogSaved = false;
    int masterRow = *row;
    if (Filtered) {
        // In a filtered view the row numbers differ from the master's: view row 2 with "7" in this
        // cell updates master row 7. An unusable number leaves just the view changed.
        const std::optional<int> linked = CatalogRowNumber(view.cellView(ccMasterRow, *row));
        if (!linked || *linked < 1 || *linked >= master.rowCount())
            return;
        masterRow = *linked;
    }
    // The changed mark stays: tags edited in the grid are still to be written,
    // now into the renamed file.
    if (masterRow < master.rowCount())
        master.setCell(ccFileName, masterRow, newName);
}

}  // namespace sv

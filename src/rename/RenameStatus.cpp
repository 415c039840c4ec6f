#include "rename/RenameStatus.h"

#include "lang/Lang.h"

namespace sv {

namespace {

std::string_view DefaultText(RenameStatus status) {
    switch (status) {
        case RenameStatus::None:
            return "";
        case RenameStatus::FileNotFound:
            return "File Not Found";
        case RenameStatus::FileAlreadyExist:
            return "File Already Exist";
        case RenameStatus::Repeating:
            return "Repeating";
        case RenameStatus::IllegalCharacter:
            return "Illegal Character";
        case RenameStatus::OK:
            return "OK";
        case RenameStatus::ByHand:
            return "By Hand";
        case RenameStatus::Renamed:
            return "Renamed";
        case RenameStatus::InvalidName:
            return "Invalid Name";
        case RenameStatus::Fail:
            return "Fail";
        case RenameStatus::NameTooLong:
            return "Name Too Long";
    }
    return "";
}

}  // namespace

std::string RenameStatusText(RenameStatus status) {
    if (status == RenameStatus::None)
        return {};
    return LangText("Strings", std::to_string(static_cast<int>(status)), DefaultText(status));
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
        if (status == RenameStatus::OK || status == RenameStatus::ByHand)
            return true;
    }
    return false;
}

}  // namespace sv

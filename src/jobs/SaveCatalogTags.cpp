#include "jobs/SaveCatalogTags.h"

#include <algorithm>
#include <filesystem>

#include "catalog/CatalogColumnRows.h"
#include "catalog/CatalogGrid.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileSession.h"
#include "formats/dispatch/TagSave.h"
#include "lang/TextKeys.h"
#include "platform/FileError.h"

namespace sv {

namespace {

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The fields of a catalog row whose text differs from what the catalog shows
// of the file as it is now: the cells the user changed. The picture list is
// never among them, as it is no text a tag holds.
TagFieldSet FieldsChangedFromFile(const std::string& path, const StructTags& row) {
    StructTags shown;
    StructHeaderInfo info;
    ResetTags(shown);
    ReadFileInfo(path, shown, info, Text(texts::Bytes));
    TagFieldSet changed;
    for (int field = 0; field < TagFieldCount; ++field)
        changed[static_cast<size_t>(field)] =
            field != tfPictures && TagFieldText(row, field) != TagFieldText(shown, field);
    return changed;
}

// Writes the cells of a row marked changed that differ from what the file
// holds, then shows the row as the file now is. A file of a type the catalog
// does not write gets its row back as the file holds it, listed with the
// reason; a missing file, one changed since the catalog read it and one whose
// writer fails keep the row and its mark, listed too.
void SaveCatalogRow(platform::StringGrid& sg, int row, const std::string& path, const CellFormat& format,
                    StructTags& tags, CatalogTagsSave& save) {
    try {
        if (!FileExists(path))
            throw platform::FileError(path, "the file is not there");
        if (const std::string reason = PassedOverReason(path); !reason.empty()) {
            save.failures.files.push_back({path, reason + "; the row shows what the file holds"});
        } else {
            if (!FileDateMatches(sg.cellView(ccFileDate, row), path, format))
                throw platform::FileError(path, FileChangedSinceCatalogReason);
            CopyRowToTags(sg, row, tags);
            tags.Fields = FieldsChangedFromFile(path, tags);
            SaveFileTags(path, {.asked = TagsAsked::ShownTags, .full = &tags});
            ++save.filesSaved;
        }
        int unused = 0;
        int cursor = row;
        StructHeaderInfo info;
        FillCatalogRow(sg, path, true, unused, cursor, format, tags, info);
    } catch (...) {
        save.failures.addCurrent(path);
    }
}

}  // namespace

void CopyRowToTags(const platform::StringGrid& sg, int row, StructTags& tags) {
    ResetTags(tags);
    for (const TagColumn& tagColumn : CatalogTagColumns)
        TagFieldText(tags, tagColumn.field) = sg.cell(tagColumn.column, row);
}

CatalogTagsSave SaveCatalogTags(platform::StringGrid& sg, TimerJobView& view, const CellFormat& format) {
    const FileSession session;
    StructTags tags;
    CatalogTagsSave save;
    const int n = std::max(sg.rowCount(), 1);
    for (int row = 1; row < n; ++row) {
        view.Step(row, n);
        if (sg.cellView(ccChanged, row) == ChangedMark) {
            const std::string path = sg.cell(ccFilePath, row) + sg.cell(ccFileName, row);
            view.ShowItem(path);
            SaveCatalogRow(sg, row, path, format, tags, save);
        }
        if (view.Cancelled())
            break;
    }
    return save;
}

}  // namespace sv

/*
 * Builds the file dialog filters of the playlist pane and finds a list's kind from its extension.
 * The open and save filters and the kind lookup walk PlaylistPaneForms, so they draw on one table,
 * while the add-files filter takes its masks from AudioFileMasks. Each filter is built on the
 * first request and kept, so the returned references stay valid.
 */
#include "player/PlaylistForms.h"

#include <vector>

#include "formats/dispatch/FileDispatch.h"

namespace sv {

namespace {

struct FilterEntry {
    std::string_view label;
    std::vector<std::string> masks;
};

std::string Joined(const std::vector<std::string>& masks, char separator) {
    std::string joined;
    for (const std::string& mask : masks) {
        if (!joined.empty())
            joined += separator;
        joined += mask;
    }
    return joined;
}

// One entry per form ("Label [*.a,*.b]|*.a;*.b"), then "All Known" with every
// mask, then `allFiles` for "*.*".
PaneDialogFilter BuiltFilter(const std::vector<FilterEntry>& entries, std::string_view allFiles) {
    // The number equals the place of "All Known" counted from 1: three entries give 4.
    PaneDialogFilter filter{{}, static_cast<int>(entries.size()) + 1};
    std::vector<std::string> known;
    for (const FilterEntry& entry : entries) {
        filter.text.append(entry.label).append(" [").append(Joined(entry.masks, ',')).append("]|");
        filter.text.append(Joined(entry.masks, ';')).append("|");
        known.insert(known.end(), entry.masks.begin(), entry.masks.end());
    }
    filter.text.append("All Known|").append(Joined(known, ';')).append("|");
    filter.text.append(allFiles).append("|*.*");
    return filter;
}

// When saving, forms not marked `saved` are left out; opening offers them all.
PaneDialogFilter ListFilter(bool saving) {
    std::vector<FilterEntry> entries;
    for (const PlaylistPaneForm& form : PlaylistPaneForms)
        if (form.saved || !saving)
            entries.push_back({form.label, {std::string("*") + form.extension}});
    return BuiltFilter(entries, "All Files [*.*]");
}

}  // namespace

// The path's extension is lowered before the comparison, so extensions in the table must be lower
// case and include the dot.
PlaylistFileKind PlaylistFileKindOf(std::string_view path) {
    const std::string extension = LowerCaseExtension(std::string(path));
    for (const PlaylistPaneForm& form : PlaylistPaneForms)
        if (extension == form.extension)
            return form.kind;
    return PlaylistFileKind::Other;
}

const PaneDialogFilter& PlaylistOpenFilter() {
    static const PaneDialogFilter filter = ListFilter(false);
    return filter;
}

const PaneDialogFilter& PlaylistSaveFilter() {
    static const PaneDialogFilter filter = ListFilter(true);
    return filter;
}

const PaneDialogFilter& PlaylistAddFilesFilter() {
    static const PaneDialogFilter filter = [] {
        std::vector<FilterEntry> entries;
        for (const PlaylistAddFilesType& offered : PlaylistAddFilesTypes) {
            const std::vector<std::string_view>& masks = AudioFileMasks(offered.type);
            entries.push_back({offered.label, {masks.begin(), masks.end()}});
        }
        return BuiltFilter(entries, "All Files");
    }();
    return filter;
}

}  // namespace sv

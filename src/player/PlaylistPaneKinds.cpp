/*
 * Turns the table of playlist forms and the table of audio file types into dialog filters, and
 * maps a path to its playlist form. The open and save filters come from the same rows, with the
 * save filter leaving out rows not marked `saved`. Each public filter is built on its first call
 * and handed out by reference from then on, so later calls cost nothing and the reference stays
 * valid.
 */
#include "player/PlaylistPaneKinds.h"

#include <algorithm>

#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileTypes.h"

namespace sv {

namespace {

// Every entry's masks under "All Known".
platform::DialogFilter BuiltFilter(const std::vector<platform::DialogFilterEntry>& entries,
                                   std::string_view allFiles) {
    // These are views, not copies: the text behind the entries' masks has to live until
    // BuildDialogFilter returns.
    std::vector<std::string_view> known;
    for (const platform::DialogFilterEntry& entry : entries)
        known.insert(known.end(), entry.masks.begin(), entry.masks.end());
    return platform::BuildDialogFilter(entries, known, "All Known", allFiles);
}

platform::DialogFilter ListFilter(bool saving) {
    // A mask is made for every row, including those the save dialog skips, so that index i means
    // the same row in both arrays. ".m3u" gives "*.m3u".
    std::vector<std::string> masks;
    for (const PlaylistPaneFileRow& form : PlaylistPaneFileRows)
        masks.push_back(std::string("*") + form.extension);
    std::vector<platform::DialogFilterEntry> entries;
    for (size_t i = 0; i < std::size(PlaylistPaneFileRows); ++i)
        if (PlaylistPaneFileRows[i].saved || !saving)
            entries.push_back({PlaylistPaneFileRows[i].label, {masks[i]}});
    return BuiltFilter(entries, "All Files [*.*]");
}

}  // namespace

PlaylistFileKind PlaylistFileKindOf(std::string_view path) {
    const std::string extension = LowerCaseExtension(std::string(path));
    // The table's extensions are lower case and include the dot. ".wpl" is found here yet also
    // gives Other, the same as an extension that has no row.
    for (const PlaylistPaneFileRow& form : PlaylistPaneFileRows)
        if (extension == form.extension)
            return form.kind;
    return PlaylistFileKind::Other;
}

const platform::DialogFilter& PlaylistOpenFilter() {
    static const platform::DialogFilter filter = ListFilter(false);
    return filter;
}

const platform::DialogFilter& PlaylistSaveFilter() {
    static const platform::DialogFilter filter = ListFilter(true);
    return filter;
}

const platform::DialogFilter& PlaylistAddFilesFilter() {
    static const platform::DialogFilter filter = [] {
        std::vector<const FileTypeRow*> offered;
        for (const FileTypeRow& row : FileTypeRows())
            if (row.addFiles.place != 0)
                offered.push_back(&row);
        // The sort is not stable, so two types with the same place would have no fixed order.
        std::ranges::sort(offered, {}, [](const FileTypeRow* row) { return row->addFiles.place; });
        std::vector<platform::DialogFilterEntry> entries;
        for (const FileTypeRow* row : offered)
            entries.push_back({row->addFiles.label, AudioFileMasks(row->type)});
        return BuiltFilter(entries, "All Files");
    }();
    return filter;
}

}  // namespace sv

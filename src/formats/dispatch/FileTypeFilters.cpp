/*
 * Builds the dialog filter in one pass over the file-type rows, so entries keep the row order.
 * Each row is tested twice: for an entry of its own and for adding its masks to the combined list.
 */
#include "formats/dispatch/FileTypeFilters.h"

#include "formats/dispatch/AudioFileTypes.h"
#include "formats/dispatch/FileTypes.h"

namespace sv {
namespace {

bool isKnown(const FileTypeRow& row, AudioFilterUse use) {
    return use == AudioFilterUse::EveryType || row.takes.known();
}

bool hasEntry(const FileTypeRow& row, AudioFilterUse use) {
    return use == AudioFilterUse::EveryType || (row.takes.known() && row.inTagFilterEntries);
}

}  // namespace

platform::DialogFilter AudioFileOpenFilter(AudioFilterUse use) {
    std::vector<platform::DialogFilterEntry> entries;
    std::vector<std::string_view> known;
    for (const FileTypeRow& row : FileTypeRows()) {
        const std::vector<std::string_view>& masks = AudioFileMasks(row.type);
        if (hasEntry(row, use))
            entries.push_back({row.filterName, masks});
        // Tested apart from hasEntry, so a type without its own entry can still be found through
        // the combined one.
        if (isKnown(row, use))
            known.insert(known.end(), masks.begin(), masks.end());
    }
    return platform::BuildDialogFilter(entries, known, "All Known Formats", "All Files [*.*]");
}

}  // namespace sv

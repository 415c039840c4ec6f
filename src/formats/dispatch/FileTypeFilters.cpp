#include "formats/dispatch/FileTypeFilters.h"

#include "formats/dispatch/FileTypes.h"

namespace sv {
namespace {

// The row's masks joined by `separator`.
std::string joinedMasks(const FileTypeRow& row, char separator) {
    std::string joined;
    for (std::string_view mask : row.masks) {
        if (mask.empty())
            continue;
        if (!joined.empty())
            joined += separator;
        joined += mask;
    }
    return joined;
}

bool isKnown(const FileTypeRow& row, AudioFilterUse use) {
    return use == AudioFilterUse::EveryType || row.takes.known();
}

bool hasEntry(const FileTypeRow& row, AudioFilterUse use) {
    return use == AudioFilterUse::EveryType || (row.takes.known() && row.inTagFilterEntries);
}

}  // namespace

AudioOpenFilter AudioFileOpenFilter(AudioFilterUse use) {
    AudioOpenFilter filter{{}, 1};
    std::string allKnown;
    for (const FileTypeRow& row : FileTypeRows()) {
        if (hasEntry(row, use)) {
            filter.text += std::string(row.filterName) + " [" + joinedMasks(row, ',') + "]|" +
                           joinedMasks(row, ';') + "|";
            ++filter.allKnownIndex;
        }
        if (isKnown(row, use))
            allKnown += (allKnown.empty() ? "" : ";") + joinedMasks(row, ';');
    }
    filter.text += "All Known Formats|" + allKnown + "|All Files [*.*]|*.*";
    return filter;
}

}  // namespace sv

/*
 * Builds the single '|'-separated string of a file dialog's filter, alternating labels and masks,
 * with one pair for each entry and then the two catch-all pairs.
 */
#include "platform/DialogFilter.h"

namespace sv::platform {
namespace {

std::string joined(const std::vector<std::string_view>& masks, char separator) {
    std::string text;
    for (std::string_view mask : masks) {
        if (!text.empty())
            text += separator;
        text += mask;
    }
    return text;
}

}  // namespace

DialogFilter BuildDialogFilter(const std::vector<DialogFilterEntry>& entries,
                               const std::vector<std::string_view>& knownMasks, std::string_view allKnown,
                               std::string_view allFiles) {
    // The catch-all for known masks comes right after the entries and counting starts at 1, so
    // three entries put it at 4. Keep this in step with the order of the appends below.
    DialogFilter filter{{}, static_cast<int>(entries.size()) + 1};
    for (const DialogFilterEntry& entry : entries) {
        filter.text.append(entry.label).append(" [").append(joined(entry.masks, ',')).append("]|");
        filter.text.append(joined(entry.masks, ';')).append("|");
    }
    filter.text.append(allKnown).append("|").append(joined(knownMasks, ';')).append("|");
    filter.text.append(allFiles).append("|*.*");
    return filter;
}

}  // namespace sv::platform

#pragma once
// A file dialog's filter as the windows spell it: one entry per form
// ("FLAC [*.fla,*.flac]|*.fla;*.flac"), then an "All Known" entry with every
// mask a form of the dialog knows, then "All Files".
#include <string>
#include <string_view>
#include <vector>

namespace sv::platform {

struct DialogFilterEntry {
    std::string_view label;
    std::vector<std::string_view> masks;
};

struct DialogFilter {
    std::string text;
    int allKnownIndex;  // the "All Known" entry, counted from 1
};

// `allFiles` is the label of the last entry, whose mask is "*.*".
DialogFilter BuildDialogFilter(const std::vector<DialogFilterEntry>& entries,
                               const std::vector<std::string_view>& knownMasks, std::string_view allKnown,
                               std::string_view allFiles);

}  // namespace sv::platform

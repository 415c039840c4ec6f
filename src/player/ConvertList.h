#pragma once
// The hand-off to the converter program: the list of files it reads (grid
// text form, eight columns) and the values it is told.
#include <functional>
#include <string>
#include <vector>

namespace sv {

inline constexpr char ConverterName[] = "Ravelune";
inline constexpr char ConvertListName[] = "convertlist.lst";
// The list the converter reads when it has not told its program path.
inline constexpr char ConverterRecentList[] = "recent.lst";

// The converter's output formats in the "Convert to" menu's order: an item's
// position is the tag it is sent with. The format text is the item's caption.
struct ConvertTarget {
    const char* menuItem;
    const char* format;
};
inline constexpr ConvertTarget ConvertTargets[] = {
    {"mConvMP3", "MP3"},   {"mConvWAV", "WAV"}, {"mConvWMA", "WMA"}, {"mConvOGG", "OGG"},
    {"mConvFLAC", "FLAC"}, {"mConvAPE", "APE"}, {"mConvMPC", "MPC"}, {"mConvSPX", "SPX"},
    {"mConvTTA", "TTA"},   {"mConvWV", "WV"},   {"mConvAAC", "AAC"},
};

// The output format text of the "Convert to" item with this tag; empty for
// a tag no item has.
std::string ConvertFormatText(int index);

struct ConvertList {
    // The file's bytes: the grid text lines, CR LF after each.
    std::string text;
    // Paths whose file does not exist: they have no row.
    std::vector<std::string> missing;
    // Paths that got a row.
    int existing = 0;
};
// The first line counts every path (and the header row); a missing file's row
// number is skipped.
ConvertList BuildConvertList(const std::vector<std::string>& paths,
                             const std::function<bool(const std::string&)>& fileExists);

// The values the converter reads.
struct ConverterValues {
    bool hidden = true;
    std::string outputFolder;  // empty: beside the original files
    std::string outputFormat;
    std::string listFileName;
};

}  // namespace sv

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

// The output format text of the "Convert to" item with this tag (0 to 10);
// empty for any other tag.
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

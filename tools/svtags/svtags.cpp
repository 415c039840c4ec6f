// Developer tool: shows what the format readers make of files, and how fast a
// scan reads them.
//   svtags read FILE...   one JSON object per file, the fields of a catalog row, and
//                         "unfinished" where an earlier save cut short may have left
//                         the file half written
//   svtags scan DIR       a new-catalog scan of DIR with its sub-folders, and its speed
//   svtags write FILE --kind N [--flag] Field=Value...
//                         writes the file's tags as a window's save does: only the fields
//                         given are written, every other one keeps what the file holds
//                         byte for byte; "\n" in a value is a line break
//   svtags catalog FILE... [--save OUT]
//                         opens each catalog as the main window's Open does: one JSON object
//                         per file with what was loaded, or the error; --save writes the
//                         last one loaded to OUT as Save does
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "JsonText.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogLoad.h"
#include "formats/dispatch/AudioFileTypes.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/records/FileTags.h"
#include "jobs/NewCatalogScan.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"

namespace {

using namespace sv;

std::string fileRowJson(const std::string& path) {
    StructTags tags;
    ResetTags(tags);
    StructHeaderInfo info;
    ReadFileInfo(path, tags, info);

    svtags::JsonObject row;
    row.add("path", path);
    for (const TagFieldRow& field : kTagFields) row.add(field.name, tags.*field.text);
    row.addNumber("RatingStars", std::to_string(tags.RatingStars));
    row.add("TagKind", TagKindText(tags.TagKind));
    row.addBool("HasTag", tags.HasTag);
    char size[32];
    std::snprintf(size, sizeof size, "%.2f", static_cast<double>(info.SizeMB));
    row.addNumber("SizeMB", size);
    row.add("BitRate", info.BitRate);
    row.add("SampleRate", info.SampleRate);
    row.add("Duration", info.Duration);
    // What an earlier save cut short left that the read could not settle:
    // the file may be half written, and a save of it is refused.
    if (const std::string left = platform::InterruptedWriteLeftOf(path); !left.empty())
        row.add("unfinished", left);
    return row.str();
}

// The new-catalog scan of DIR with its sub-folders, as the window runs it:
// listing, reading, catalog rows.
int scan(const std::string& root) {
    EnableAllFileTypes();
    SilentScanView view;
    const NewCatalogScanOptions options{.folders = {platform::includeTrailingPathDelimiter(root)},
                                        .includeSubfolders = true};
    StringGrid sg(CatalogFileColumnCount, 2);
    const auto start = std::chrono::steady_clock::now();
    const int rows = ScanNewCatalog(sg, options, view, CellFormat{}).rowCount;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const size_t count = static_cast<size_t>(rows - 1);
    std::printf("{\"count\": %zu, \"seconds\": %.3f, \"filesPerSecond\": %.1f}\n", count, seconds,
                seconds > 0 ? static_cast<double>(count) / seconds : 0.0);
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: svtags read FILE...\n       svtags scan DIR\n"
                 "       svtags write FILE --kind N [--flag] Field=Value...\n"
                 "       svtags catalog FILE... [--save OUT]\n");
    return 2;
}

std::string catalogJson(StringGrid& sg, const std::string& path) {
    svtags::JsonObject result;
    result.add("path", path);
    try {
        const CatalogLoad load = LoadCatalogFile(sg, path);
        result.addNumber("fileColumns", std::to_string(load.fileColumns));
        result.addNumber("items", std::to_string(CatalogItemCount(sg)));
        result.addBool("upgraded", load.layoutUpgraded);
        result.addBool("damaged", load.missing.has_value());
        if (load.missing) {
            result.addNumber("firstMissingRow", std::to_string(load.missing->first));
            result.addNumber("lastMissingRow", std::to_string(load.missing->last));
            result.add("message", DamagedCatalogMessage(path, *load.missing));
        }
    } catch (const std::exception& error) {
        result.add("error", error.what());
    }
    return result.str();
}

int catalog(int argc, char** argv) {
    StringGrid sg(CatalogUserColumnCount, 2);
    std::optional<std::string> saveTo;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--save" && i + 1 < argc)
            saveTo = argv[++i];
        else
            std::printf("%s\n", catalogJson(sg, argument).c_str());
    }
    if (!saveTo)
        return 0;
    try {
        UnhideCatalogColumns(sg);
        WriteCatalogView(sg, *saveTo);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "svtags: %s\n", error.what());
        return 1;
    }
    return 0;
}

// Line breaks of the tag texts are CR LF.
std::string unescapeLineBreaks(const std::string& value) {
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value.compare(i, 2, "\\n") == 0) {
            text += "\r\n";
            ++i;
        } else {
            text += value[i];
        }
    }
    return text;
}

// Sets the field and marks it as the one changed, as an edit in a window does.
bool setField(StructTags& tags, const std::string& assignment) {
    const size_t equals = assignment.find('=');
    if (equals == std::string::npos)
        return false;
    const std::string name = assignment.substr(0, equals);
    for (const TagFieldRow& field : kTagFields) {
        if (name == field.name) {
            tags.*field.text = unescapeLineBreaks(assignment.substr(equals + 1));
            tags.Fields.set(field.field);
            return true;
        }
    }
    return false;
}

int write(int argc, char** argv) {
    const std::string path = argv[2];
    std::optional<int> kind;
    bool flag = false;
    StructTags tags;
    ResetTags(tags);
    StructHeaderInfo info;
    ReadFileInfo(path, tags, info);
    tags.Fields.reset();
    for (int i = 3; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--kind" && i + 1 < argc) {
            const std::string_view text = argv[++i];
            int value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size())
                return usage();
            kind = value;
        } else if (argument == "--flag")
            flag = true;
        else if (!setField(tags, argument))
            return usage();
    }
    if (!kind)
        return usage();
    try {
        WriteFileTags(path, static_cast<TagWriteKind>(*kind), flag, tags);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "svtags: %s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return usage();
    const std::string command = argv[1];
    if (command == "read") {
        for (int i = 2; i < argc; ++i) std::printf("%s\n", fileRowJson(argv[i]).c_str());
        return 0;
    }
    if (command == "scan" && argc == 3)
        return scan(argv[2]);
    if (command == "write")
        return write(argc, argv);
    if (command == "catalog")
        return catalog(argc, argv);
    return usage();
}

// Developer tool: shows what the format readers make of files, and how fast a
// scan reads them.
//   svtags read FILE...   one JSON object per file, the fields of a catalog row
//   svtags scan DIR       reads every supported file below DIR as a new-catalog scan does
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "JsonText.h"
#include "catalog/AudioFileDiscovery.h"
#include "formats/AudioFileTypes.h"
#include "formats/FileDispatch.h"
#include "formats/FileTags.h"
#include "platform/Paths.h"

namespace {

using namespace sv;

std::string fileRowJson(const std::string& path) {
    StructTags tags;
    ResetTags(tags);
    StructHeaderInfo info;
    ReadFileInfo(path, tags, info);

    svtags::JsonObject row;
    row.add("path", path);
    const std::pair<const char*, const std::string*> texts[] = {
        {"Artist", &tags.Artist},
        {"Title", &tags.Title},
        {"Album", &tags.Album},
        {"Year", &tags.Year},
        {"Track", &tags.Track},
        {"Genre", &tags.Genre},
        {"Comment", &tags.Comment},
        {"Composer", &tags.Composer},
        {"OrigArtist", &tags.OrigArtist},
        {"Copyright", &tags.Copyright},
        {"URL", &tags.URL},
        {"EncodedBy", &tags.EncodedBy},
        {"Lyrics", &tags.Lyrics},
        {"Pictures", &tags.Pictures},
        {"PictureDescs", &tags.PictureDescs},
        {"RatingText", &tags.RatingText},
    };
    for (const auto& [key, text] : texts) row.add(key, *text);
    row.addNumber("RatingStars", std::to_string(tags.RatingStars));
    row.add("TagKind", tags.TagKind);
    row.addBool("HasTag", tags.HasTag);
    char size[32];
    std::snprintf(size, sizeof size, "%.2f", static_cast<double>(info.SizeMB));
    row.addNumber("SizeMB", size);
    row.add("BitRate", info.BitRate);
    row.add("SampleRate", info.SampleRate);
    row.add("Duration", info.Duration);
    return row.str();
}

// The files a new catalog of DIR with its sub-folders would list, in its order.
std::vector<std::string> findAudioFiles(const std::string& root) {
    std::vector<std::string> folders{platform::includeTrailingPathDelimiter(root)};
    ListSubFolders(root, folders);
    std::vector<std::string> files;
    FindAudioFiles(folders, files);
    return files;
}

int scan(const std::string& root) {
    EnableAllFileTypes();
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::string> files = findAudioFiles(root);
    // One pair of records for the whole scan, as the new-catalog scan has.
    ResetTags(Tags);
    HeaderInfo = StructHeaderInfo{};
    for (const std::string& file : files) ReadFileInfo(file);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("{\"count\": %zu, \"seconds\": %.3f, \"filesPerSecond\": %.1f}\n", files.size(), seconds,
                seconds > 0 ? static_cast<double>(files.size()) / seconds : 0.0);
    return 0;
}

int usage() {
    std::fprintf(stderr, "usage: svtags read FILE...\n       svtags scan DIR\n");
    return 2;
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
    return usage();
}

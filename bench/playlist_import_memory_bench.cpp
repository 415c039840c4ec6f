// Playlist lists of 50 MB into the catalog (the import's direct fill) and
// into the player's playlist: the peak heap of each against the heap the grid
// holds afterwards; and lists of one 100 MB line: the peak heap against the
// file. The goal is a ratio of at most 2 for each.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "HeapCount.h"
#include "Timing.h"
#include "catalog/CatalogColumn.h"
#include "exchange/PlaylistImport.h"
#include "player/PlaylistPaneFiles.h"

namespace {

using namespace sv;

constexpr std::size_t ListBytes = 50u << 20;

// Entries as a music library lists them, in the form's own lines, until the list is 50 MB.
void WriteList(const std::string& path, PlaylistKind form) {
    std::ofstream out(path, std::ios::binary);
    std::string piece = form == PlaylistKind::M3U ? "#EXTM3U\r\n"
                        : form == PlaylistKind::Pls
                            ? "[playlist]\r\n"
                            : "<?wpl version=\"1.0\"?>\r\n<smil>\r\n<body>\r\n<seq>\r\n";
    std::size_t written = 0;
    for (int n = 1; written + piece.size() < ListBytes; ++n) {
        const std::string artist = "Mara Lindqvist " + std::to_string(n % 700);
        const std::string title = "Song number " + std::to_string(n);
        const std::string file =
            "/home/user/Music/" + artist + "/Album " + std::to_string(n % 5000) + "/" + title + ".mp3";
        const std::string i = std::to_string(n);
        if (form == PlaylistKind::M3U)
            piece +=
                "#EXTINF:" + std::to_string(n % 600) + "," + artist + " - " + title + "\r\n" + file + "\r\n";
        else if (form == PlaylistKind::Pls)
            piece += "File" + i + "=" + file + "\r\nTitle" + i + "=" + artist + " - " + title + "\r\nLength" +
                     i + "=" + std::to_string(n % 600) + "\r\n";
        else
            piece += "<media src=\"" + file + "\"/>\r\n";
        if (piece.size() > (1u << 20)) {
            out << piece;
            written += piece.size();
            piece.clear();
        }
    }
    out << piece << (form == PlaylistKind::Wpl ? "</seq>\r\n</body>\r\n</smil>\r\n" : "");
}

const char* Name(PlaylistKind form) {
    return form == PlaylistKind::M3U ? "m3u" : form == PlaylistKind::Pls ? "pls" : "wpl";
}

bool Report(const char* what, double millis, const heap_count::Use& use, double goal) {
    const bool met = use.ratio() <= goal;
    std::printf("%-34s %7.0f ms, grid holds %6.1f MB, peak %6.1f MB, ratio %.2f (goal at most %.0f)%s\n",
                what, millis, use.held / 1048576.0, use.peak / 1048576.0, use.ratio(), goal,
                met ? "" : "  MISSED");
    return met;
}

}  // namespace

int main() {
    const std::string folder =
        std::filesystem::temp_directory_path() / ("sv-playlist-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    bool met = true;
    for (const PlaylistKind form : {PlaylistKind::M3U, PlaylistKind::Pls, PlaylistKind::Wpl}) {
        const std::string path = folder + "/list." + Name(form);
        WriteList(path, form);
        double millis = 0;
        int rows = 0;
        platform::StringGrid sg(CatalogMasterColumnCount, 2);
        const heap_count::Use catalog = heap_count::Measure([&] {
            millis = Millis(
                [&] { rows = FillRowsFromPlaylist(sg, form, PlaylistFileSource(path), path, false).filled; });
        });
        const std::string what =
            std::string("import of a 50 MB ") + Name(form) + " (" + std::to_string(rows) + ")";
        met = Report(what.c_str(), millis, catalog, 2) && met;
        if (form == PlaylistKind::Wpl)
            continue;
        platform::StringGrid playlist(PlaylistColumnCount, 2);
        const heap_count::Use pane = heap_count::Measure(
            [&] { millis = Millis([&] { OpenPlaylistFile(playlist, path, PlaylistHeaders{}); }); });
        met = Report((std::string("player's 50 MB ") + Name(form)).c_str(), millis, pane, 2) && met;
        std::filesystem::remove(path);
    }

    // One text line of 100 MB (an M3U EXTINF line, a PLS title): the peak heap
    // of reading the list against the file's size, as the import fills the rows
    // and as the player opens it; the goal is a ratio of at most 2.
    constexpr std::size_t LineBytes = 100u << 20;
    for (const PlaylistKind form : {PlaylistKind::M3U, PlaylistKind::Pls}) {
        const std::string path = folder + "/long." + Name(form);
        {
            std::ofstream out(path, std::ios::binary);
            out << (form == PlaylistKind::M3U ? "#EXTM3U\r\n#EXTINF:1,Artist - "
                                              : "[playlist]\r\nFile1=/music/a.mp3\r\nTitle1=Artist - ")
                << std::string(LineBytes, 'x')
                << (form == PlaylistKind::M3U ? "\r\n/music/a.mp3\r\n" : "\r\n");
        }
        const double fileBytes = static_cast<double>(std::filesystem::file_size(path));
        const auto report = [&](const char* what, const heap_count::Use& use, double millis) {
            const double ratio = use.peak / fileBytes;
            met = met && ratio <= 2;
            std::printf(
                "one 100 MB %s line, %-16s %7.0f ms, peak growth %6.1f MB, %.2f times the file "
                "(goal at most 2)%s\n",
                Name(form), what, millis, use.peak / 1048576.0, ratio, ratio <= 2 ? "" : "  MISSED");
        };
        double millis = 0;
        platform::StringGrid sg(CatalogMasterColumnCount, 2);
        const heap_count::Use fill = heap_count::Measure([&] {
            millis = Millis([&] { FillRowsFromPlaylist(sg, form, PlaylistFileSource(path), path, false); });
        });
        report("into the rows:", fill, millis);
        platform::StringGrid playlist(PlaylistColumnCount, 2);
        const heap_count::Use pane = heap_count::Measure(
            [&] { millis = Millis([&] { OpenPlaylistFile(playlist, path, PlaylistHeaders{}); }); });
        report("by the player:", pane, millis);
        std::filesystem::remove(path);
    }
    std::filesystem::remove_all(folder);
    return met ? 0 : 1;
}

// File > Import through the main window, as a person runs it, of lists and
// tables made of one endless line: the peak heap of the import (and of what
// the window then tells a screen reader) against the file's size, without the
// desktop's accessibility bridge, with the bridge, and with an assistive
// client connected that reads cells of the imported rows (AssistiveClient.h;
// it reads row after row, the grid's empty row when nothing came). The goal
// is a ratio of at most 2 for each, as the README promises bounded imports.
//
// The lists: an M3U list of one 100 MB line (a path, as a list of one line
// is read), an M3U list whose "#EXTINF" title is 100 MB, both imported with
// "Scan Tags", the window's default; the tables: one 32 MB line of "C,"
// (Import > Excel Book [CSV]), and a table whose fourth row opens a quote that
// runs 32 MB to the end of the file.
//
// Needs xvfb-run, dbus-run-session and at-spi2-core (scripts/install-deps).
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "AssistiveClient.h"
#include "HeapCount.h"
#include "ProgramHome.h"
#include "WindowRuns.h"
#include "app/CreateWindows.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "catalog/CatalogState.h"
#include "exchange/gui/ImportPlaylist.h"
#include "platform/gui/Dialogs.h"

namespace fs = std::filesystem;

namespace {

constexpr char ChildArgument[] = "--import";
constexpr double Goal = 2.0;
// What a screen reader user reads of the rows the import brought.
constexpr int CellsRead = 50;

using bench::Reader;

struct Case {
    const char* name;
    const char* title;
    const char* file;
    bool table;
};

const Case Cases[] = {
    {"m3u-path", "M3U, one 100 MB line", "one-line.m3u", false},
    {"m3u-title", "M3U, a 100 MB #EXTINF title", "long-title.m3u", false},
    {"csv-line", "CSV, one 32 MB line of \"C,\"", "one-line.csv", true},
    {"csv-quote", "CSV, a quote open for 32 MB", "open-quote.csv", true},
};

void WriteRepeated(std::ofstream& out, const std::string& piece, std::size_t bytes) {
    std::string block;
    while (block.size() < (1u << 20)) block += piece;
    for (std::size_t written = 0; written < bytes; written += block.size()) out << block;
}

void WriteCase(const Case& c, const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    const std::string name = c.name;
    if (name == "m3u-path") {
        out << "/music/";
        WriteRepeated(out, "x", 100u << 20);
        out << ".mp3";
    } else if (name == "m3u-title") {
        out << "#EXTM3U\r\n#EXTINF:1,Artist - ";
        WriteRepeated(out, "x", 100u << 20);
        out << "\r\n/music/a.mp3\r\n";
    } else if (name == "csv-line") {
        WriteRepeated(out, "C,", 32u << 20);
    } else {
        out << "Artist,Title\r\nOne,First\r\nTwo,Second\r\nThree,\"";
        WriteRepeated(out, "text, more text\r\n", 32u << 20);
    }
}

int ImportInWindow(int argc, char** argv, const Case& c, const std::string& path, Reader reader) {
    const fs::path home = bench::MakeProgramHome("import-memory");
    std::optional<bench::AssistiveClient> client;
    if (reader == Reader::Client && !client.emplace().listening())
        return 1;
    auto app = std::make_unique<QApplication>(argc, argv);
    sv::InitMainUnit((home / "app").string(), (home / "config" / "Sonvela.ini").string());
    sv::CreateWindows();
    sv::frmMain->show();
    QApplication::processEvents();
    if (reader != Reader::None)
        bench::WaitForAccessibility();
    sv::platform::ScriptedDialogs answers;
    bool read = false;
    const heap_count::Use use = heap_count::Measure([&] {
        if (c.table) {
            answers.reply({.paths = {QString::fromStdString(path)}});
            sv::frmMain->Item("mImpCSV")->trigger();
        } else {
            sv::frmImportPlaylist->edPath->setText(QString::fromStdString(path));
            sv::frmImportPlaylist->rbtnScanTags->setChecked(true);
            sv::frmImportPlaylist->btnImportClick();
        }
        QApplication::processEvents();
        if (client) {
            client->Ask("find");
            read = client->Ask("read " + std::to_string(CellsRead)) == "read " + std::to_string(CellsRead);
        }
    });
    std::printf("peak=%.0f\nrows=%d\nmessages=%zu\nread=%d\n", use.peak,
                sv::frmMain->CatalogView().rowCount() - 1, answers.asked().size() - (c.table ? 1 : 0),
                read ? 1 : 0);
    sv::CatalogSaved = true;
    sv::DestroyWindows();
    sv::FinalizeMainUnit();
    app.reset();
    client.reset();
    fs::remove_all(home);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], bench::ClientArgument) == 0)
        return bench::RunAssistiveClient(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], ChildArgument) == 0 && bench::ReaderNamed(argv[4]))
        for (const Case& c : Cases)
            if (std::strcmp(c.name, argv[2]) == 0)
                return ImportInWindow(argc, argv, c, argv[3], *bench::ReaderNamed(argv[4]));
    if (!bench::CanRunWindows())
        return 1;
    const fs::path folder =
        fs::temp_directory_path() / ("sonvela-import-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    bool met = true;
    std::printf("%-34s %-20s %8s %6s %8s %s\n", "import of", "", "peak MB", "rows", "messages",
                "peak / file");
    for (const Case& c : Cases) {
        const fs::path path = folder / c.file;
        WriteCase(c, path);
        const double fileBytes = static_cast<double>(fs::file_size(path));
        for (const Reader reader : {Reader::None, Reader::Bridge, Reader::Client}) {
            const auto values = bench::RunWindow(
                std::string(ChildArgument) + " " + c.name + " '" + path.string() + "'", reader);
            if (!values || !values->contains("peak") ||
                (reader == Reader::Client && values->at("read") != 1)) {
                std::printf("%-34s %-20s FAILED: the import did not run to its end\n", c.title,
                            bench::ReaderTitles[static_cast<int>(reader)]);
                met = false;
                continue;
            }
            const double ratio = values->at("peak") / fileBytes;
            met = met && ratio <= Goal;
            std::printf("%-34s %-20s %8.1f %6.0f %8.0f %.2f (goal at most %.0f)%s\n", c.title,
                        bench::ReaderTitles[static_cast<int>(reader)], values->at("peak") / 1048576.0,
                        values->at("rows"), values->at("messages"), ratio, Goal,
                        ratio <= Goal ? "" : "  MISSED");
        }
        fs::remove(path);
    }
    fs::remove_all(folder);
    std::printf(met ? "all figures met\n" : "FAILED: some figures missed\n");
    return met ? 0 : 1;
}

// Long imports through the windows, as a person starts them, of files that
// give a row for every short line: an M3U list of 20 million one-character
// lines (40 MB, "Skip Scanning"), and File > Import of a CSV table of 5
// million lines (20 MB); and an Excel 5 book of a few kilobytes whose 20
// records of numbers are 4 or 5 bytes long. For each: the time from the click
// to the catalog shown, the rows, and the peak memory per row (the process's
// resident set, as row blocks are mapped rather than taken from the heap).
//
// The goals: a list and a table cost time in proportion to their rows (a row
// of a tenth of the file at most 1.5 times what a row of a hundredth takes,
// the best of two turns each; the whole file is reported beside them, as the
// system's own cost of finding memory for millions of rows grows with what
// the rest of the machine holds), and the book is refused in under a second.
// Each import runs in a process of its own, so each peak is its own.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "HeapCount.h"
#include "ProgramHome.h"
#include "Timing.h"
#include "WindowRuns.h"
#include "app/CreateWindows.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "catalog/CatalogState.h"
#include "exchange/XlsWorkbook.h"
#include "exchange/gui/ImportPlaylist.h"
#include "platform/gui/Dialogs.h"

namespace fs = std::filesystem;

namespace {

constexpr char ChildArgument[] = "--import";
constexpr double LinearGoal = 1.5;
constexpr double BookGoalSeconds = 1.0;

std::string Little16(unsigned value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string Record(unsigned type, const std::string& data) {
    return Little16(type) + Little16(static_cast<unsigned>(data.size())) + data;
}

// A workbook stream of Excel 5: its globals, one worksheet of a header cell,
// and 20 records of numbers of 4 or 5 bytes.
std::string ShortRecordBook() {
    const std::string eof = Record(0x000A, "");
    const auto bof = [](unsigned kind) {
        return Record(0x0809, Little16(0x0500) + Little16(kind) + Little16(0) + Little16(0));
    };
    std::string globals = bof(0x0005) + Record(0x0042, Little16(1252));
    const std::size_t sheetAt = globals.size() + 4;
    globals += Record(0x0085, std::string(4, '\0') + std::string("\0\0\1S", 4)) + eof;
    for (int i = 0; i < 4; ++i)
        globals[sheetAt + static_cast<std::size_t>(i)] = static_cast<char>(globals.size() >> (8 * i));
    std::string sheet = bof(0x0010) +
                        Record(0x0200, Little16(0) + Little16(2) + Little16(0) + Little16(2) + Little16(0)) +
                        Record(0x0204, Little16(0) + Little16(0) + Little16(15) + Little16(6) + "Artist");
    for (int i = 0; i < 20; ++i)
        sheet +=
            Record(0x00BD, Little16(1) + Little16(0) + std::string(static_cast<std::size_t>(i % 2), '\0'));
    return globals + sheet + eof;
}

struct Case {
    const char* name;
    const char* title;
    const char* extension;
    // The rows of the whole file; 0 for the book.
    long long rows;
};

const Case Cases[] = {
    {"m3u", "M3U list of one-character lines", ".m3u", 20'000'000},
    {"csv", "CSV table of short lines", ".csv", 5'000'000},
    {"book", "Excel 5 book, 20 short records", ".xls", 0},
};

void WriteCase(const Case& c, long long rows, const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    const std::string name = c.name;
    if (name == "book") {
        out << sv::XlsCompoundFile(ShortRecordBook());
        return;
    }
    const std::string line = name == "m3u" ? "a\n" : "a,b\n";
    std::string block;
    for (int i = 0; i < 100'000; ++i) block += line;
    if (name == "csv")
        out << "Artist,Title\n";
    for (long long written = 0; written < rows; written += 100'000) out << block;
}

long PeakResidentKiB() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_maxrss;
}

// The import as a person starts it, in this process: the values it printed.
int ImportInWindow(int argc, char** argv, const Case& c, const std::string& path) {
    const fs::path home = bench::MakeProgramHome("long-import");
    auto app = std::make_unique<QApplication>(argc, argv);
    sv::InitMainUnit((home / "app").string(), (home / "config" / "Sonvela.ini").string());
    sv::CreateWindows();
    sv::frmMain->show();
    QApplication::processEvents();
    sv::platform::ScriptedDialogs answers;
    const long residentBefore = PeakResidentKiB();
    double seconds = 0;
    const heap_count::Use use = heap_count::Measure([&] {
        seconds = Seconds([&] {
            if (std::strcmp(c.name, "m3u") == 0) {
                sv::frmImportPlaylist->edPath->setText(QString::fromStdString(path));
                sv::frmImportPlaylist->rbtnSkip->setChecked(true);
                sv::frmImportPlaylist->btnImportClick();
            } else {
                sv::frmMain->ImportTableFile(path);
            }
            QApplication::processEvents();
        });
    });
    std::printf("seconds=%.3f\nrows=%d\nheap=%.0f\nresident=%.0f\n", seconds,
                sv::frmMain->CatalogView().rowCount() - 1, use.peak,
                1024.0 * static_cast<double>(PeakResidentKiB() - residentBefore));
    sv::CatalogSaved = true;
    sv::DestroyWindows();
    sv::FinalizeMainUnit();
    app.reset();
    fs::remove_all(home);
    return 0;
}

// The best of two turns of the import of `rows` rows in processes of their own.
std::optional<std::map<std::string, double>> Run(const Case& c, long long rows, const fs::path& folder) {
    const fs::path path = folder / (std::string(c.name) + std::to_string(rows) + c.extension);
    WriteCase(c, rows, path);
    std::optional<std::map<std::string, double>> best;
    for (int turn = 0; turn < 2; ++turn) {
        const auto values = bench::CollectValues(
            "env -u DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM=offscreen '" + bench::ThisProgram() + "' " +
            ChildArgument + " " + c.name + " '" + path.string() + "'");
        if (!values || !values->contains("seconds"))
            return std::nullopt;
        if (!best || values->at("seconds") < best->at("seconds"))
            best = values;
    }
    fs::remove(path);
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], ChildArgument) == 0)
        for (const Case& c : Cases)
            if (std::strcmp(c.name, argv[2]) == 0)
                return ImportInWindow(argc, argv, c, argv[3]);
    const fs::path folder = fs::temp_directory_path() / ("sonvela-long-import-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    bool met = true;
    for (const Case& c : Cases) {
        const auto whole = Run(c, c.rows, folder);
        if (!whole) {
            std::printf("%-34s FAILED: the import did not run to its end\n", c.title);
            met = false;
            continue;
        }
        if (c.rows == 0) {
            const bool fast = whole->at("seconds") < BookGoalSeconds;
            met = met && fast;
            std::printf("%-34s %7.3f s, refused with %.0f rows (goal under %.0f s)%s\n", c.title,
                        whole->at("seconds"), whole->at("rows"), BookGoalSeconds, fast ? "" : "  MISSED");
            continue;
        }
        std::printf("%-34s %7.1f s for %.0f rows (%.0f ns a row), peak %.0f bytes a row (heap %.0f)\n",
                    c.title, whole->at("seconds"), whole->at("rows"),
                    whole->at("seconds") / whole->at("rows") * 1e9, whole->at("resident") / whole->at("rows"),
                    whole->at("heap") / whole->at("rows"));
        const auto tenth = Run(c, c.rows / 10, folder);
        const auto hundredth = Run(c, c.rows / 100, folder);
        if (!tenth || !hundredth) {
            std::printf("%-34s FAILED: a smaller import did not run to its end\n", c.title);
            met = false;
            continue;
        }
        const double perRow = tenth->at("seconds") / tenth->at("rows");
        const double perRowOfHundredth = hundredth->at("seconds") / hundredth->at("rows");
        const double ratio = perRow / perRowOfHundredth;
        met = met && ratio <= LinearGoal;
        std::printf("%-34s a tenth %.0f ns a row, a hundredth %.0f ns: ratio %.2f (goal at most %.1f)%s\n",
                    "", perRow * 1e9, perRowOfHundredth * 1e9, ratio, LinearGoal,
                    ratio <= LinearGoal ? "" : "  MISSED");
    }
    fs::remove_all(folder);
    std::printf(met ? "all figures met\n" : "FAILED: some figures missed\n");
    return met ? 0 : 1;
}

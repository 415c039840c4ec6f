#pragma once
// The program started as a process under its own X server, on a catalog of a
// few songs, with a screen-reader client connected as an assistive user has.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <string>
#include <vector>

#include "EventWait.h"
#include "ScreenReader.h"
#include "TempTree.h"
#include "XServer.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogFile.h"
#include "catalog/GridTextFile.h"
#include "platform/StringGrid.h"

namespace sv::test {

// Writes files/music.svl in `home`: a row for each of `artists`, the files
// song1.mp3, song2.mp3 and on in `folder` (ending in "/"). Returns its path.
inline std::string CatalogOfArtists(const TempTree& home, const std::vector<std::string>& artists,
                                    const std::string& folder = "/music/") {
    platform::StringGrid grid(CatalogFileColumnCount, static_cast<int>(artists.size()) + 1);
    grid.setCell(ccArtist, 0, "Artist");
    for (size_t i = 0; i < artists.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        grid.setCell(ccArtist, row, artists[i]);
        grid.setCell(ccFilePath, row, folder);
        grid.setCell(ccFileName, row, "song" + std::to_string(row) + ".mp3");
    }
    home.folder("files");
    const std::string catalog = home.path("files/music.svl");
    SaveGridTextFile(grid, catalog, {.saveHiddenCells = true});
    return catalog;
}

// Starts the program on `catalog` under `x`, its settings in `home`, with
// `reader` connected; false when it did not start.
inline bool StartOnCatalog(QProcess& program, const XServer& x, const TempTree& home, ScreenReader& reader,
                           const std::string& catalog) {
    QProcessEnvironment environment = x.ProgramEnvironment(home.root());
    reader.AddTo(environment);
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(SV_PROGRAM), {QString::fromStdString(catalog)});
    return program.waitForStarted(EventWaitMs);
}

}  // namespace sv::test

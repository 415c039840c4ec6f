#include "jobs/NewCatalogScan.h"

#include <cstdint>
#include <random>

#include "catalog/AudioFileDiscovery.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "formats/dispatch/FileSession.h"
#include "formats/io/FileReadAhead.h"
#include "jobs/TimerJobView.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "platform/ProductTitle.h"
#include "platform/TextFormat.h"

namespace sv {

namespace {

// Folder listing runs without status texts; messages still get a turn now and
// then so that the window stays alive and Stop can end a long drive search.
constexpr int FoldersPerMessageTurn = 64;

KeepSearching PollingStop(NewCatalogScanView& view) {
    return [&view, count = 0]() mutable {
        if (++count % FoldersPerMessageTurn == 0)
            view.processMessages();
        return !ScanStopped;
    };
}

std::string FoldersScannedText(size_t listedFolders, int foldersWithFiles) {
    if (listedFolders >= 2)
        return FormatText(texts::FoldersScanned, {foldersWithFiles});
    return Text(texts::OneFolderScanned);
}

}  // namespace

std::vector<std::string> ScanFolderList(const NewCatalogScanOptions& options, NewCatalogScanView& view,
                                        int& tooLongPaths, FolderListings* listed) {
    std::vector<std::string> folders;
    for (const std::string& folder : options.folders)
        folders.push_back(platform::includeTrailingPathDelimiter(folder));

    if (options.scanAllDrives || options.includeSubfolders) {
        view.showPhase(Text(texts::SearchingFolders));
        // Each drive is walked as itself; the drives mounted below it come in their own turn.
        SubFolderWalk walk(options.scanAllDrives, PollingStop(view));
        if (options.scanAllDrives) {
            for (const std::string& root : options.driveRoots) {
                if (ScanStopped)
                    break;
                folders.push_back(platform::includeTrailingPathDelimiter(root));
                walk.listSubFolders(root, folders);
            }
        } else {
            const size_t given = folders.size();
            for (size_t i = 0; i < given; ++i) {
                const std::string root = folders[i];
                walk.listSubFolders(root, folders);
            }
        }
        tooLongPaths += walk.tooLongPaths();
        SortPathList(folders);
        if (listed)
            *listed = walk.takeListings();
    }
    DropRepeatedFolders(folders, listed);
    return folders;
}

NewCatalogScanResult ScanNewCatalog(platform::StringGrid& sg, const NewCatalogScanOptions& options,
                                    NewCatalogScanView& view, const CellFormat& format) {
    const FileSession session;
    ScanStopped = false;
    view.showListing(true);
    NewCatalogScanResult result;
    FolderListings listed;
    const std::vector<std::string> folders = ScanFolderList(options, view, result.tooLongPaths, &listed);

    view.showPhase(Text(texts::MakingFileList));
    std::vector<std::string> found;
    result.tooLongPaths += FindAudioFiles(folders, found, PollingStop(view), &listed);
    listed.clear();
    std::vector<std::string> work;
    AssignFoundFiles(work, std::move(found));

    const std::string phase = Text(texts::TagsExtraction);
    view.showListing(false);

    // Status texts and message turns at folder changes, every 10th to 19th
    // file at random and whole-percent changes: a scan of many small files
    // spends its time reading them, not painting.
    std::minstd_rand random(std::random_device{}());
    int row = 1;
    int foldersWithFiles = 0;
    std::string lastFolder;
    int shownPercent = 1;
    const size_t total = work.size();
    const auto phaseText = [&phase, total](size_t done) {
        return CaptionCounterText(phase, static_cast<int>(done), static_cast<int>(total));
    };
    // Files that come from the disk are opened and read ahead on a few threads
    // (files in memory are not worth handing over); rows are still filled
    // here, one by one in list order.
    FileReadAhead readAhead(work, FileReadAhead::DefaultThreads());
    StructTags tags;
    StructHeaderInfo info;
    for (size_t t = 0; t < total; ++t) {
        int counter = 0;
        int cursor = row;
        {
            const SharedFileRead opened(readAhead.take(t));
            FillCatalogRow(sg, work[t], true, counter, cursor, format, tags, info);
        }

        const std::string_view folder = std::string_view(work[t]).substr(0, platform::fileNameStart(work[t]));
        if (folder != lastFolder) {
            lastFolder = folder;
            view.showFolder(lastFolder);
            view.showPhase(phaseText(t));
            ++foldersWithFiles;
            view.processMessages();
        } else if (t % (random() % 10 + 10) == 0) {
            view.showPhase(phaseText(t));
            view.processMessages();
        }
        const int percent = static_cast<int>(static_cast<std::uint64_t>(t) * 101 / total);
        if (percent != shownPercent) {
            shownPercent = percent;
            view.showPercent(percent);
            view.showPhase(phaseText(t));
            view.processMessages();
        }
        if (ScanStopped)
            break;
        ++row;
    }
    view.showPhase(FoldersScannedText(folders.size(), foldersWithFiles));
    result.rowCount = row;
    return result;
}

std::string ScanTitleText(int percent, std::string_view completeText) {
    return std::to_string(percent) + std::string(completeText) + " - " + std::string(ProductTitle);
}

std::string ScanTrayHint(int percent, std::string_view completeText) {
    return std::string(ProductTitle) + " - " + std::to_string(percent) + std::string(completeText);
}

void ResetCatalogForScan(platform::StringGrid& sg, const std::function<bool(int column)>& shown) {
    sg.unhideAllColumns();
    // Down to the header row and back: the one data row starts empty, pictures and colours included.
    sg.setRowCount(1);
    sg.setRowCount(2);
    sg.setColCount(CatalogFileColumnCount);
    sg.hideColumn(ccFileDate);
    sg.hideColumn(ccChanged);
    for (int col = 0; col < CatalogUserColumnCount; ++col) sg.setColumnHidden(col, !shown(col));
}

void FinishNewCatalogGrid(platform::StringGrid& sg, int rowCount,
                          const std::vector<std::string>& listedFolders, bool includeSubfolders) {
    sg.setRowCount(rowCount);
    // A scan of the drives alone has no source folder: the previous catalog's must not survive it.
    sg.setCell(CatalogSourceFolderColumn, 0,
               listedFolders.empty() ? std::string() : platform::extractFilePath(listedFolders.front()));
    sg.setCell(ScanSubfoldersColumn, 0, includeSubfolders ? ChangedMark : "");
    EnsureEmptyCatalogRow(sg);
}

}  // namespace sv

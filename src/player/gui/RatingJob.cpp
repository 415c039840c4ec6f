/*
 * Goes through the selected catalog rows, writes the rating into each file that can hold one and
 * then copies the byte that was written into the catalog grids. If the built-in player has the
 * file open, it is released before the write and resumed after it. Progress and cancelling go
 * through the job view, and the outcome collects the count of rated files and those that cannot
 * carry a rating.
 */
#include "player/gui/RatingJob.h"

#include <QCoreApplication>

#include <filesystem>

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogState.h"
#include "jobs/TimerJobView.h"
#include "lang/TextKeys.h"
#include "platform/ProductTitle.h"
#include "platform/TextFormat.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/MainWindowServices.h"
#include "platform/gui/QtText.h"
#include "player/Ratings.h"
#include "player/gui/Player.h"

namespace sv {

RatingOutcome RunSetRatingJob(TimerJobView& view, QWidget* owner, int stars) {
    RatingOutcome outcome;
    if (!HasMainWindowServices())
        return outcome;
    platform::StringGrid& sg = MainWindow().CatalogView();
    platform::StringGrid& master = MainWindow().CatalogMaster();
    const std::vector<int> rows = MainWindow().SelectedFileRows();
    const int count = static_cast<int>(rows.size());
    const uint8_t ratingByte = RatingByte(stars);
    MainWindow().UnhideCatalogColumns();
    const std::string playing = BuiltInPlayer ? BuiltInPlayer->BuiltInPlayingFile() : std::string();
    for (int i = 0; i < count; ++i) {
        const int row = rows[static_cast<size_t>(i)];
        const std::string path = sg.cell(ccFilePath, row) + sg.cell(ccFileName, row);
        std::error_code error;
        const bool exists = std::filesystem::is_regular_file(path, error);
        if (exists && CarriesRating(sg.cellView(ccFileName, row))) {
            // The hold belongs to this one file: ReleaseForRating fills it and ResumeAfterRating
            // below gets it back.
            TPlayer::BuiltInHold hold;
            if (BuiltInPlayer && path == playing)
                BuiltInPlayer->ReleaseForRating(path, hold);
            // Counts the place in the selection, not the files rated, so the progress can jump
            // over rows that were skipped.
            view.Step(i + 1, count);
            try {
                const uint8_t written = WriteFileRating(path, ratingByte, stars);
                SetCatalogRating(sg, master, row, Filtered, written);
                ++outcome.rated;
            } catch (const std::exception& failure) {
                // This file keeps its rating; the others are still rated.
                platform::ShowError(owner, platform::toQString(ProductTitle),
                                    platform::toQString(failure.what()));
            }
            // Stands after the catch so that the player also gets its file back when the write
            // failed.
            if (BuiltInPlayer)
                BuiltInPlayer->ResumeAfterRating(path, hold);
        } else if (exists) {
            outcome.noteWithoutRating(path);
        } else if (count == 1) {
            const std::string format = Text(texts::FileNotFound);
            platform::ShowError(
                owner, platform::toQString(ProductTitle),
                platform::toQString(platform::formatLocalized(format, "File '%s' Not Found", {path})));
        }
        // Lets a click on Cancel arrive. Cancelling takes effect between files, and ratings
        // already written stay.
        QCoreApplication::processEvents();
        if (view.Cancelled())
            break;
    }
    RefreshRatingColumn(sg);
    return outcome;
}

}  // namespace sv

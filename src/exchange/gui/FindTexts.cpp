// The find window's step of the language pass and its column names.
#include <QCheckBox>

#include "catalog/CatalogColumn.h"
#include "catalog/ColumnHeaderTexts.h"
#include "exchange/gui/Find.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"
#include "platform/gui/MainWindowServices.h"

namespace sv {

namespace {

const LanguageRow rows[] = {
    WindowCaption(texts::Find_Caption),
    Caption("AdvGroupBoxFind", texts::Find_AdvGroupBoxFind),
    Caption("cbWholeWords", texts::Find_cbWholeWords),
    Caption("cbCaseSens", texts::Find_cbCaseSens),
    Caption("AdvGroupBoxFindIn", texts::Find_AdvGroupBoxFindIn),
    Caption("btnFind", texts::Find_btnFind),
    Caption("btnShow", texts::Find_btnShow),
    Caption("btnClose", texts::Find_btnClose),
    Caption("pShowinCatalog", texts::Find_pShowinCatalog),
    Caption("pExplore", texts::Find_pExplore),
};

// The result grid's pop-up takes the main window's captions.
const LanguageRow mainWindowCopies[] = {
    MainWindowCaption("pTagEdit", "mID3Edit"),
    MainWindowCaption("pWinamp", "mWinAmp"),
    MainWindowCaption("pPlayWinamp", "mWAPlayFile"),
    MainWindowCaption("pPlayWMP", "mWAPlayFile"),
    MainWindowCaption("pPlayInt", "mWAPlayFile"),
    MainWindowCaption("pAddWinamp", "mWAQueueFile"),
    MainWindowCaption("pAddWMP", "mWAQueueFile"),
    MainWindowCaption("pAddInt", "mWAQueueFile"),
    MainWindowCaption("pWMP", "mWMP"),
    MainWindowCaption("pIntPlayer", "mIntPlayer"),
};

// The result grid: six tag columns and where the text was found; its path
// column joins two names.
constexpr std::array<int, 7> headerItems = {ccArtist, ccTitle, ccAlbum, ccYear, ccTrack, ccGenre, chFoundAt};

}  // namespace

void TfrmFind::applyTexts() {
    ApplyLanguageRows(this, rows);
    // The field boxes and the result grid's headers take the column names later in the pass.
    ApplyLanguageRows(this, mainWindowCopies, MainWindow().Window());
}

void TfrmFind::registerTexts() {
    RegisterLanguageStep(this, 10, [this] { applyTexts(); });
    RegisterColumnHeaderBinding(this, 60, [this](const ColumnHeaderTexts& names) {
        for (size_t i = 0; i < FindFields.size(); ++i)
            fieldBoxes[i]->setText(ColumnName(names, FindFields[i].column));
        TitleColumns(sg, headerItems, names);
        // "File Path and File Name"; the join word is the pass's last lookup.
        sg.setCell(frcPath, 0,
                   names[ccFilePath] + " " + Text(texts::ColumnJoinWord) + " " + names[ccFileName]);
    });
}

}  // namespace sv

// Applying a language: the pass that writes the texts of every window, the
// main window's own step of it, and what a switch must put back afterwards.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

#include <stdexcept>
#include <vector>

#include "app/Main.h"
#include "catalog/CatalogGrid.h"
#include "catalog/gui/About.h"
#include "catalog/gui/Autoupdate.h"
#include "catalog/gui/Columns.h"
#include "catalog/gui/Filter.h"
#include "cddb/gui/Cddatabase.h"
#include "cddb/gui/Cddbhint.h"
#include "exchange/gui/Copymove.h"
#include "exchange/gui/Duplicatefinder.h"
#include "exchange/gui/Export.h"
#include "exchange/gui/Find.h"
#include "exchange/gui/Playlistimport.h"
#include "jobs/gui/Additems.h"
#include "jobs/gui/Newcatalog.h"
#include "jobs/gui/Progress.h"
#include "jobs/gui/Refreshcatalog.h"
#include "lang/GlobalTexts.h"
#include "lang/Lang.h"
#include "lang/TextKeys.h"
#include "lang/gui/ColumnHeaderHandOut.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "player/gui/Jumptotime.h"
#include "texttools/gui/Addsymbols.h"
#include "texttools/gui/Deletesymbols.h"
#include "rename/gui/Filenametotag.h"
#include "texttools/gui/Removespaces.h"
#include "texttools/gui/Symbreplace.h"
#include "rename/gui/Tagtofilename.h"
#include "texttools/gui/Tagtracknum.h"
#include "settings/gui/Options.h"
#include "tagedit/gui/Tagedit.h"

namespace sv {

namespace {

// Widgets that do not redraw while the pass writes into them; each redraws
// once when the pass is over, however it ended.
class UpdateModeFrame {
  public:
    explicit UpdateModeFrame(std::initializer_list<QWidget*> widgets) {
        for (QWidget* widget : widgets) {
            if (!widget)
                continue;
            widgets_.emplace_back(widget);
            widget->setUpdatesEnabled(false);
        }
    }
    ~UpdateModeFrame() {
        for (const QPointer<QWidget>& widget : widgets_)
            if (widget)
                widget->setUpdatesEnabled(true);
    }
    UpdateModeFrame(const UpdateModeFrame&) = delete;
    UpdateModeFrame& operator=(const UpdateModeFrame&) = delete;

  private:
    std::vector<QPointer<QWidget>> widgets_;
};

// One window's step; a window that is not there ends the pass.
template <class Form>
void ApplyTextsOf(Form* form) {
    if (!form)
        throw std::logic_error("a window of the language pass does not exist");
    form->applyTexts();
}

// At start-up the pass runs inside the options window's creation, before its
// global is set; the window is already the main window's child by its name.
TfrmOptions* OptionsWindow(const QObject* main) {
    if (frmOptions)
        return frmOptions;
    return static_cast<TfrmOptions*>(
        main->findChild<QDialog*>(QStringLiteral("frmOptions"), Qt::FindDirectChildrenOnly));
}

}  // namespace

void TfrmMain::LoadLanguage(const std::string& path) {
    UpdateModeFrame frame({AdvToolBar, AdvToolBarSG,
                           findChild<QToolBar*>(QStringLiteral("AdvToolBarExplorer")), sgView,
                           findChild<QWidget*>(QStringLiteral("sgPlaylist")), menuBar()});
    platform::GridUpdate catalogUpdate(sg);
    try {
        setLangIni(path);
        applyRootCaption(ApplyGlobalTexts());
        // The main window's step ends by handing its search-bar texts on to the
        // other windows' grids.
        applyTexts();
        ApplyTextsOf(frmFind);
        ApplyTextsOf(frmRefresh);
        ApplyTextsOf(frmCDDB);
        ApplyTextsOf(frmCDDBHint);
        ApplyTextsOf(frmImportPlaylist);
        ApplyTextsOf(frmExport);
        ApplyTextsOf(frmAddItems);
        ApplyTextsOf(frmAutoUpdate);
        ApplyTextsOf(frmNewCatalog);
        ApplyTextsOf(frmProgress);
        ApplyTextsOf(frmFilter);
        ApplyTextsOf(frmCopyMove);
        ApplyTextsOf(frmJumpToTime);
        ApplyTextsOf(frmSymbReplace);
        ApplyTextsOf(frmSymbAdd);
        ApplyTextsOf(frmSymbDel);
        ApplyTextsOf(frmDelSpaces);
        ApplyTextsOf(frmTagTrackNum);
        ApplyTextsOf(frmAbout);
        ApplyTextsOf(frmFNameTag);
        ApplyTextsOf(frmTagFName);
        ApplyTextsOf(frmTagEdit);
        ApplyTextsOf(frmDupFinder);
        ApplyTextsOf(OptionsWindow(this));
        // The column names are read once; every grid and box that names a
        // column takes its title from this list.
        const ColumnHeaderTexts headers = ReadColumnHeaderTexts();
        TitleCatalogColumns(sg, sgtmp, headers);
        ApplyTextsOf(frmColumns);
        HandOutColumnHeaders(headers);
    } catch (...) {
        // A pass that cannot go on leaves the windows after that point in the
        // texts they had; nothing is reported.
    }
}

void TfrmMain::applyRootCaption(const std::string& oldRoot) {
    const std::string& root = CurrentGlobalTexts().localCatalog;
    auto* address = findChild<QComboBox*>(QStringLiteral("cbAddress"));
    if (address && address->currentText() == platform::toQString(oldRoot) && oldRoot != root)
        address->setEditText(platform::toQString(root));
}

void TfrmMain::CheckLanguageItem(const std::string& name) {
    if (name.empty()) {
        if (QAction* checked = languageGroup->checkedAction())
            checked->setChecked(false);
        mEnglishDef->setChecked(mEnglishDef->isVisible());
        return;
    }
    if (QAction* item = findChild<QAction*>(QStringLiteral("mLang") + platform::toQString(name)))
        item->setChecked(true);
}

void TfrmMain::RestoreAfterLanguageSwitch() {
    if (toolBarTextMode_ != 2)
        SetToolBarTextMode(toolBarTextMode_);
    sgSelectionChanged();
    SetStatusPanelText(0, platform::toQString(FormatText(texts::TracksInDatabase, {CatalogItemCount(sg)})));
}

}  // namespace sv

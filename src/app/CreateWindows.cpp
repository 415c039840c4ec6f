#include "app/CreateWindows.h"

#include <QCheckBox>
#include <QLineEdit>

#include <type_traits>

#include "app/Main.h"
#include "app/MainGlobals.h"
#include "catalog/gui/About.h"
#include "catalog/gui/AutoUpdate.h"
#include "catalog/gui/ColumnChooser.h"
#include "catalog/gui/Filter.h"
#include "catalog/gui/SplashScreen.h"
#include "cddb/gui/CdDatabase.h"
#include "cddb/gui/CddbHint.h"
#include "exchange/gui/CopyMove.h"
#include "exchange/gui/DuplicateFinder.h"
#include "exchange/gui/Export.h"
#include "exchange/gui/Find.h"
#include "exchange/gui/ImportPlaylist.h"
#include "jobs/gui/AddItemsWindow.h"
#include "jobs/gui/CatalogUpdateWindow.h"
#include "jobs/gui/NewCatalog.h"
#include "jobs/gui/Progress.h"
#include "lang/gui/LanguagePass.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/Mnemonics.h"
#include "platform/gui/OptionTabStops.h"
#include "platform/gui/QtText.h"
#include "platform/gui/WindowFit.h"
#include "player/gui/Converter.h"
#include "player/gui/JumpToTime.h"
#include "rename/gui/FileNameToTag.h"
#include "rename/gui/TagToFileName.h"
#include "settings/gui/Options.h"
#include "tagedit/gui/Picture.h"
#include "tagedit/gui/TagEditor.h"
#include "tagedit/gui/TagEditorCatalogFiles.h"
#include "texttools/gui/AddSymbols.h"
#include "texttools/gui/AutoreplaceList.h"
#include "texttools/gui/DeleteSymbols.h"
#include "texttools/gui/TrackNumberingWindow.h"
#include "texttools/gui/TrimSpaces.h"

namespace sv {

namespace {

std::vector<QWidget*> created;
// Each window's global, so that DestroyWindows leaves none pointing at a deleted window.
std::vector<void (*)()> forgetGlobals;

// The global is set before the next window is made, so that window's creation
// steps can reach every window made before it.
template <auto& global>
void Create() {
    using Window = std::remove_pointer_t<std::remove_reference_t<decltype(global)>>;
    global = new Window(frmMain);
    created.push_back(global);
    forgetGlobals.push_back([] { global = nullptr; });
}

}  // namespace

void CreateWindows() {
    created.clear();
    forgetGlobals.clear();
    platform::InstallCaptionNaming();
    platform::InstallWindowFitting();
    platform::InstallOptionTabStops();
    frmMain = new TfrmMain;
    platform::KeepMnemonics(frmMain);
    created.push_back(frmMain);
    Create<frmSplashScr>();
    Create<frmTagEdit>();
    SetTagEditorOpener(OpenTagEditorOnCatalogFiles);
    Create<frmNewCatalog>();
    Create<frmColumns>();
    Create<frmFind>();
    Create<frmAbout>();
    Create<frmTagImg>();
    Create<frmTagTrackNum>();
    Create<frmProgress>();
    Create<frmTagFName>();
    Create<frmFNameTag>();
    Create<frmSymbReplace>();
    Create<frmSymbAdd>();
    Create<frmSymbDel>();
    Create<frmDelSpaces>();
    Create<frmImportPlaylist>();
    Create<frmExport>();
    Create<frmDupFinder>();
    Create<frmAddItems>();
    Create<frmCopyMove>();
    Create<frmRefresh>();
    Create<frmFilter>();
    Create<frmJumpToTime>();
    Create<frmCDDBHint>();
    Create<frmCDDB>();
    Create<frmAutoUpdate>();
    Create<frmOptions>();
    // The options window's creation has put the stored settings on every window.
    frmSplashScr->close();
    // Its folder ranks beside the language pass's, so the window is registered from here; the
    // start-up pass, which runs while it is made, leaves its texts to its own creation steps.
    RegisterLanguageStep(frmOptions, 240, [options = frmOptions] { options->applyTexts(); });
    // The converter hand-off reads the options window's converter page when it runs.
    CurrentConverterOptions = [options = frmOptions] {
        return ConverterOptions{options->cbHiddenMode->isChecked(),
                                options->cbOutputSameAsSource->isChecked(),
                                platform::toStdString(options->edConvertOutputPath->text())};
    };
}

void DestroyWindows() {
    CurrentConverterOptions = nullptr;
    // The main window owns every other window.
    delete frmMain;
    frmMain = nullptr;
    for (auto forget : forgetGlobals) forget();
    forgetGlobals.clear();
    created.clear();
}

const std::vector<QWidget*>& CreatedWindows() {
    return created;
}

}  // namespace sv

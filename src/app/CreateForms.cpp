/*
 * Constructs the main window and then the other forms one by one, storing each in its own global
 * and adding it to a single list. The main window comes first because every later form is
 * constructed with it. The order of the calls is part of the behaviour: moving a line in
 * CreateForms changes which globals are already set while a form is being constructed.
 */
#include "app/CreateForms.h"

#include "app/Main.h"
#include "catalog/About.h"
#include "catalog/Autoupdate.h"
#include "catalog/Columns.h"
#include "catalog/Filter.h"
#include "catalog/Splashscr.h"
#include "cddb/Cddatabase.h"
#include "cddb/Cddbhint.h"
#include "exchange/Copymove.h"
#include "exchange/Duplicatefinder.h"
#include "exchange/Export.h"
#include "exchange/Find.h"
#include "exchange/Playlistimport.h"
#include "jobs/Additems.h"
#include "jobs/Newcatalog.h"
#include "jobs/Progress.h"
#include "jobs/Refreshcatalog.h"
#include "player/Jumptotime.h"
#include "rename/Addsymbols.h"
#include "rename/Deletesymbols.h"
#include "rename/Filenametotag.h"
#include "rename/Removespaces.h"
#include "rename/Symbreplace.h"
#include "rename/Tagtofilename.h"
#include "rename/Tagtracknum.h"
#include "settings/Options.h"
#include "tagedit/Tagedit.h"
#include "tagedit/Tagimg.h"

namespace sv {

namespace {

std::vector<QWidget*> created;

// The global is set before the next window is made, so that window's creation
// steps can reach every window made before it.
template <typename Form>
void Create(Form*& global) {
    // Reads frmMain when called, so it must be set by then.
    global = new Form(frmMain);
    created.push_back(global);
}

}  // namespace

void CreateForms() {
    // Drops only the pointers from an earlier call; the windows themselves are not deleted.
    created.clear();
    frmMain = new TfrmMain;
    created.push_back(frmMain);
    Create(frmSplashScr);
    Create(frmTagEdit);
    Create(frmNewCatalog);
    Create(frmColumns);
    Create(frmFind);
    Create(frmAbout);
    Create(frmTagImg);
    Create(frmTagTrackNum);
    Create(frmProgress);
    Create(frmTagFName);
    Create(frmFNameTag);
    Create(frmSymbReplace);
    Create(frmSymbAdd);
    Create(frmSymbDel);
    Create(frmDelSpaces);
    Create(frmImportPlaylist);
    Create(frmExport);
    Create(frmDupFinder);
    Create(frmAddItems);
    Create(frmCopyMove);
    Create(frmRefresh);
    Create(frmFilter);
    Create(frmJumpToTime);
    Create(frmCDDBHint);
    Create(frmCDDB);
    Create(frmAutoUpdate);
    Create(frmOptions);
}

// Gives the live list, not a copy, so a later CreateForms changes what the caller sees.
const std::vector<QWidget*>& CreatedForms() {
    return created;
}

}  // namespace sv

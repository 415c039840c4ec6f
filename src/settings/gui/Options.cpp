#include "settings/gui/Options.h"

#include <QComboBox>

#include "catalog/gui/MainWindowServices.h"
#include "app/MainGlobals.h"
#include "catalog/CatalogColumn.h"
#include "catalog/gui/Columns.h"
#include "catalog/gui/Splashscr.h"
#include "jobs/gui/Additems.h"
#include "tagedit/gui/Tagedit.h"
#include "rename/gui/Removespaces.h"
#include "rename/gui/Symbreplace.h"
#include "rename/gui/Tagtofilename.h"

namespace sv {

namespace {

// Shown on a first run: the tags a catalog is browsed by and the file columns.
bool ShownByDefault(int column) {
    return column <= ccGenre || column >= ccRating;
}

void RestoreColumnChooser() {
    const bool stored = RegIni->KeyExists("Columns");
    for (int column = 0; column < CatalogUserColumnCount; ++column) {
        const bool shown =
            stored ? RegIni->ReadBool("Columns", std::to_string(column), true) : ShownByDefault(column);
        frmColumns->clb->item(column)->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    }
}

}  // namespace

TfrmOptions::TfrmOptions(QWidget* owner) : TForm(owner, "frmOptions", QStringLiteral("Options"), {640, 520}) {
    cbLanguages = new QComboBox(this);
    cbLanguages->setObjectName(QStringLiteral("cbLanguages"));
    connect(cbLanguages, &QComboBox::activated, this, [this] { cbLanguagesChange(); });
    FormCreate();
}

void TfrmOptions::FormCreate() {
    // The language first: every window exists, and the settings below may
    // select entries of lists the language pass refills.
    try {
        FillLanguageList();
    } catch (...) {
        // The windows keep their English texts; start-up goes on.
    }
    // The rest of the stored settings join here, in order, with the settings feature.
    try {
        RestoreColumnChooser();
        MainWindow().RehideCatalogColumns();
        frmAddItems->ReadSettings(*RegIni);
        frmTagEdit->ReadSettings(*RegIni);
        if (frmDelSpaces)
            frmDelSpaces->ReadSettings(*RegIni);
        if (frmSymbReplace)
            frmSymbReplace->ReadSettings(*RegIni);
        if (frmTagFName)
            frmTagFName->ReadSettings(*RegIni);
    } catch (...) {
        // A block of settings that cannot be applied leaves its defaults; start-up goes on.
    }
    if (frmSplashScr)
        frmSplashScr->close();
}

}  // namespace sv

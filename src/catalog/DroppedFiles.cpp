/*
 * Picks the action for a drop from its first name: the catalog extension is tested first, then the
 * import forms, and a name that neither claims is added to the catalog.
 */
#include "catalog/DroppedFiles.h"

#include "catalog/CatalogFile.h"
#include "catalog/ImportKinds.h"
#include "formats/dispatch/FileDispatch.h"

namespace sv {

DropAction DropActionFor(const std::string& firstName) {
    const std::string extension = LowerCaseExtension(firstName);
    if (extension == CatalogFileExtension)
        return DropAction::OpenCatalog;
    const ImportFileRow* form = ImportFormOfPath(firstName);
    if (!form || !form->opensByName)
        return DropAction::AddToCatalog;
    return form->kind == ImportKind::Table ? DropAction::ImportTable : DropAction::ImportPlaylist;
}

}  // namespace sv

#include "catalog/DroppedFiles.h"

#include "catalog/CatalogFile.h"
#include "formats/dispatch/FileDispatch.h"

namespace sv {

DropAction DropActionFor(const std::string& firstName) {
    const std::string extension = LowerCaseExtension(firstName);
    if (extension == CatalogFileExtension)
        return DropAction::OpenCatalog;
    if (extension == ".bin" || extension == ".csv" || extension == ".xls" || extension == ".sql")
        return DropAction::ImportTable;
    if (extension == ".m3u" || extension == ".pls")
        return DropAction::ImportPlaylist;
    return DropAction::AddToCatalog;
}

}  // namespace sv

#pragma once
// The file names of the main window's catalog rows, top to bottom.
#include <string>
#include <vector>

#include "app/Main.h"
#include "catalog/CatalogColumn.h"

namespace sv {

inline std::vector<std::string> CatalogNames() {
    std::vector<std::string> names;
    for (int r = 1; r < frmMain->CatalogView().rowCount(); ++r)
        names.push_back(frmMain->CatalogView().cell(ccFileName, r));
    return names;
}

}  // namespace sv

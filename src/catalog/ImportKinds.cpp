/*
 * Derives the import dialog's filter, its indices and the look-up by extension from
 * ImportFileRows, so they stay in step.
 */
#include "catalog/ImportKinds.h"

#include "formats/dispatch/FileDispatch.h"

namespace sv {

const std::string& ImportDialogFilter() {
    static const std::string filter = [] {
        std::string text;
        for (const ImportFileRow& form : ImportFileRows) text.append(form.filterText).append("|");
        return text + "All Files|*";
    }();
    return filter;
}

int ImportFilterIndexOf(const ImportFileRow& form) {
    // `form` must be an element of ImportFileRows, not a copy, because its address gives the
    // position: ".csv" yields 2.
    return static_cast<int>(&form - ImportFileRows) + 1;
}

const ImportFileRow* ImportFormOfPath(const std::string& path) {
    const std::string extension = LowerCaseExtension(path);
    for (const ImportFileRow& form : ImportFileRows)
        if (extension == form.extension)
            return &form;
    return nullptr;
}

}  // namespace sv

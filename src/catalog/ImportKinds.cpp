#include "catalog/ImportKinds.h"

#include "formats/dispatch/FileDispatch.h"

namespace sv {

const std::string& ImportDialogFilter() {
    static const std::string filter = [] {
        std::string text;
        for (const ImportForm& form : ImportForms) text.append(form.filterText).append("|");
        return text + "All Files|*";
    }();
    return filter;
}

int ImportFilterIndexOf(const ImportForm& form) {
    return static_cast<int>(&form - ImportForms) + 1;
}

const ImportForm* ImportFormOfPath(const std::string& path) {
    const std::string extension = LowerCaseExtension(path);
    for (const ImportForm& form : ImportForms)
        if (extension == form.extension)
            return &form;
    return nullptr;
}

}  // namespace sv

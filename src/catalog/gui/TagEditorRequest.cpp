/*
 * Holds the program's one tag editor opener in a function-local static, ready at first use in any
 * start-up order; a later registration replaces the earlier one.
 */
#include "catalog/gui/TagEditorRequest.h"

#include <utility>

namespace sv {

namespace {

TagEditorOpener& RegisteredOpener() {
    static TagEditorOpener opener;
    return opener;
}

}  // namespace

void SetTagEditorOpener(TagEditorOpener opener) {
    RegisteredOpener() = std::move(opener);
}

void OpenTagEditorOn(const std::vector<TagEditorCandidate>& candidates, bool cancellable) {
    if (const TagEditorOpener& opener = RegisteredOpener())
        opener(candidates, cancellable);
}

}  // namespace sv

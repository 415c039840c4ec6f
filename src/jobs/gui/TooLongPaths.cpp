/*
 * Fills the number of passed-over paths into one language text and shows it as a warning, so
 * callers may pass their count untested.
 */
#include "jobs/gui/TooLongPaths.h"

#include "lang/TextKeys.h"
#include "platform/ProductTitle.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"

namespace sv {

void ReportTooLongPaths(QWidget* owner, int count) {
    if (count > 0)
        platform::ShowWarning(owner, platform::toQString(ProductTitle),
                              platform::toQString(FormatText(texts::PathsTooLong, {count})));
}

}  // namespace sv

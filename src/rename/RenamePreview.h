#pragma once
// Preview of Tag to File Name: the template expanded for every listed file.
#include <optional>
#include <string_view>

#include "platform/StringGrid.h"
#include "texttools/TextTools.h"

namespace sv {

// Fills the New File Name of every row of `names` from `templateText` and the
// same row of `tags` (column n is PatternField n), followed by the old
// extension; an empty template leaves every name empty. With `autoTrim` the
// tag cells are trimmed first (they stay trimmed) and every new name after.
// Statuses are the caller's next step.
void PreviewNewNames(platform::StringGrid& names, platform::StringGrid& tags, std::string_view templateText,
                     const std::optional<TrimOptions>& autoTrim);

}  // namespace sv

#pragma once
// The escape of names and values in the settings file; SettingsStore.h
// describes it.
#include <string>
#include <string_view>

namespace sv {

std::string escapeSettingsText(std::string_view text);
std::string unescapeSettingsText(std::string_view escaped);

}  // namespace sv

#pragma once
// Starting and ending the program-wide state: the settings globals and the
// catalog, job and language state that every run begins afresh.
#include <string>

#include "platform/ProductTitle.h"
#include "settings/ProgramGlobals.h"

namespace sv {

// Makes the globals; `settingsFile` is the store's file. The language file
// `LangIni` starts on no file, so every text takes its English default.
void InitMainUnit(const std::string& appFolder, const std::string& settingsFile);
void FinalizeMainUnit();

}  // namespace sv

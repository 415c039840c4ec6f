#pragma once
// Catalog files (".svl") opened by the program from the desktop: a
// shared-mime-info package names the type application/x-sonvela-catalog, a
// desktop file in the user's XDG data folder opens it, and xdg-mime makes that
// desktop file the type's default. Taking the association records the default
// it replaces, and releasing it (only while the default is ours) gives that
// default back. Every step is silent: missing tools or unwritable folders
// leave the association as far as it got.
#include <string>
#include <string_view>

namespace sv {

inline constexpr std::string_view kCatalogMimeType = "application/x-sonvela-catalog";
inline constexpr std::string_view kDesktopFileName = "sonvela.desktop";

// One argument of an Exec line, quoted by the Desktop Entry rules: quoted when
// it holds a reserved character, '"', '`', '$' and '\' escaped inside the
// quotes, '%' doubled, then escaped again as a string value.
std::string DesktopExecArgument(std::string_view argument);
// The desktop file; `previous` is the default it replaces (may be empty).
std::string CatalogDesktopFile(const std::string& executable, const std::string& previous);
std::string CatalogMimePackage();
// The replaced default a desktop file of ours recorded; empty when none.
std::string RecordedPreviousDefault(std::string_view desktopFile);
// Whether `list` (a mimeapps.list) names our desktop file first as the default of our type.
bool OurDefaultInList(std::string_view list);
// `list` (a mimeapps.list) without our desktop file as a default of our type.
std::string WithoutOurDefault(std::string_view list);

// `dataHome` and `configHome` are the XDG data and config folders the desktop
// tools use (their environment's, without a trailing delimiter). A file that
// cannot be written throws platform::FileError.
void TakeFileAssociation(const std::string& dataHome, const std::string& executable);
void ReleaseFileAssociation(const std::string& dataHome, const std::string& configHome);
// The desktop file that opens catalog files now; empty when unknown.
std::string CatalogDefaultApplication();

}  // namespace sv

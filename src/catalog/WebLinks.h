#pragma once
// The program's addresses on the web: its site's pages with the referring
// place and the version, the support mail and the mail to a friend.
#include <string>

namespace sv {

inline constexpr char ProductVersion[] = "4.5";
inline constexpr char ProductReleaseDate[] = "2026-12-12";
inline constexpr char ProductWebSite[] = "https://sonvela.example.org";
inline constexpr char ProductSupportMail[] = "support@sonvela.example.org";

// site + "/index.php?refer=" + referrer + "&v=" + version.
std::string WebSitePage(const std::string& site, const std::string& referrer, const std::string& version);
std::string SupportMailLink(const std::string& address);
// A mail without a recipient whose subject names the site.
std::string TellAFriendLink(const std::string& site);
// Only http and https addresses are opened as web pages.
bool IsWebAddress(const std::string& address);

}  // namespace sv

#pragma once
// Text written into HTML, XML and WPL files.
#include <string>
#include <string_view>

namespace sv {

// Markup text (HTML and XML) is UTF-8 that a strict parser accepts: each byte
// that is no UTF-8 becomes U+FFFD, the five special characters become
// references, and the control characters markup may not hold (all but TAB and
// the line breaks, C1 ones included) and the noncharacters U+FFFE and U+FFFF
// become U+FFFD. With `breaks`, a line break
// (CR LF, CR or LF) is written as <br/>; otherwise as character references.
void AppendMarkupText(std::string& out, std::string_view bytes, bool breaks);

// The same for an attribute or a text without markup breaks.
std::string MarkupText(std::string_view bytes);

}  // namespace sv

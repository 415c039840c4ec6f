#pragma once
// A picture to attach to a tag: its MIME type ("image/jpeg") and its bytes.
#include <string>

namespace sv {

struct ID3v2Picture {
    std::string mime;
    std::string data;
};

}  // namespace sv

#pragma once
// Just enough JSON for one flat object per line.
#include <string>
#include <string_view>

namespace svtags {

// A JSON string literal; malformed UTF-8 becomes U+FFFD so the output stays valid.
std::string jsonString(std::string_view text);

class JsonObject {
  public:
    void add(std::string_view key, std::string_view text);
    void addNumber(std::string_view key, std::string_view number);
    void addBool(std::string_view key, bool value);
    std::string str() const { return "{" + body_ + "}"; }

  private:
    void addRaw(std::string_view key, std::string_view json);
    std::string body_;
};

}  // namespace svtags

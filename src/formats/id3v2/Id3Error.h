#pragma once
// The one error type of the ID3v2 engine and the routine that raises it.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace sv {

// Its message names the component it happened in ("ID3v2: Tag is too big");
// text() is the message alone, for a caller that names the tag itself.
class EJvID3Error : public std::runtime_error {
  public:
    explicit EJvID3Error(const std::string& text, std::string_view componentName = {});
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// An error that already names the frame it happened in; frame reading wraps
// every other error in that form and lets this one pass unchanged.
class EJvID3FrameError : public EJvID3Error {
  public:
    using EJvID3Error::EJvID3Error;
};

// Raises the message, prefixed "<name>: " when a component name is given.
[[noreturn]] void ID3Error(std::string_view message, std::string_view componentName = {});

// Fills "%s", "%d" and "%<n>:s" placeholders in order (or by their index).
std::string ID3Format(std::string_view format, std::initializer_list<std::string_view> args);

}  // namespace sv

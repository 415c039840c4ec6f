#pragma once
// What a failed read or write of a file throws: the file and, in words, why.
#include <stdexcept>
#include <string>

namespace sv::platform {

class FileError : public std::runtime_error {
  public:
    FileError(const std::string& path, const std::string& reason);
    const std::string& path() const { return path_; }
    // Why it failed, in the system's words where the system gave them.
    const std::string& reason() const { return reason_; }

  private:
    std::string path_;
    std::string reason_;
};

}  // namespace sv::platform

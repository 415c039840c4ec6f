#pragma once
// The fuzzer's bytes as a file, for the readers that take a path as the
// program hands them one; removed with the object.
#include <unistd.h>

#include <fstream>
#include <string>
#include <string_view>

class ScratchFile {
  public:
    ScratchFile(std::string_view name, std::string_view bytes)
        : path_(std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/sv-fuzz-" +
                std::to_string(getpid()) + "-" + std::string(name)) {
        std::ofstream(path_, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~ScratchFile() { unlink(path_.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

#pragma once
// The memory this process holds, as the system counts it (Linux /proc), for
// benchmarks that compare the peak of a piece of work with what it leaves.
#include <cstddef>
#include <fstream>
#include <string>

namespace process_memory {

// A "VmRSS"-style field of /proc/self/status in bytes; 0 when absent.
inline std::size_t StatusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string name;
    std::size_t kib = 0;
    while (status >> name) {
        if (name == field + ":" && status >> kib)
            return kib * 1024;
        status.ignore(4096, '\n');
    }
    return 0;
}

inline std::size_t ResidentBytes() {
    return StatusBytes("VmRSS");
}

inline std::size_t PeakResidentBytes() {
    return StatusBytes("VmHWM");
}

// Starts a new peak at the present size; false where the system does not allow it.
inline bool ResetPeak() {
    std::ofstream refs("/proc/self/clear_refs");
    refs << "5";
    refs.flush();
    return static_cast<bool>(refs);
}

}  // namespace process_memory

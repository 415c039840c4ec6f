#pragma once
// The kernel's own counts of this process's I/O (/proc/self/io): its read
// calls, to check what a benchmark's file layer says it did, and the bytes it
// sent towards the disk, to measure what a save writes.
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

// The count after `key` ("syscr:", "write_bytes:"); 0 where there is none.
inline uint64_t ProcessIoCount(std::string_view key) {
    std::ifstream io("/proc/self/io");
    std::string name;
    uint64_t value = 0;
    while (io >> name >> value)
        if (name == key)
            return value;
    return 0;
}

inline long KernelReadCalls() {
    return static_cast<long>(ProcessIoCount("syscr:"));
}

inline uint64_t BytesWrittenByThisProcess() {
    return ProcessIoCount("write_bytes:");
}

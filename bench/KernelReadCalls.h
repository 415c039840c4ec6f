#pragma once
// The kernel's own count of this process's read calls (/proc/self/io), to
// check what a benchmark's file layer says it did.
#include <fstream>
#include <string>

inline long KernelReadCalls() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long value = 0;
    while (io >> key >> value)
        if (key == "syscr:")
            return value;
    return 0;
}

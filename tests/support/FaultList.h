#pragma once
// The faults a walk found, one a line, to follow the assertion that they are none.
#include <string>

namespace sv::test {

template <typename Faults>
std::string Listed(const Faults& faults) {
    std::string list;
    for (const std::string& fault : faults) list += "\n  " + fault;
    return list;
}

}  // namespace sv::test

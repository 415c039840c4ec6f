#pragma once
// A save stopped after each of its steps in turn, as a kill would stop it:
// every stop must leave what the next reader finds to be the old file or the
// new one, whole (a change in place stopped half way is put back by it).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "StopMidWrite.h"
#include "platform/SafeFile.h"

namespace sv::test {

// `place(name)` puts a fresh copy of `original` under a name made from `name`
// and returns its path; `save` saves the file at a path. A model copy is saved
// whole first, to learn the new file and the end of every step of its writes.
inline void ExpectEachStopLeavesOldOrNew(const std::string& original,
                                         const std::function<std::string(const std::string& name)>& place,
                                         const std::function<void(const std::string& path)>& save) {
    const std::string model = place("model");
    const std::vector<uint64_t> stops = StopPointsOf([&] { save(model); });
    const std::string fresh = platform::readWholeFile(model);
    ASSERT_NE(fresh, original) << "the save changed the file";
    for (size_t i = 0; i < stops.size(); ++i) {
        SCOPED_TRACE(stops[i]);
        const std::string path = place("stopped" + std::to_string(i));
        EXPECT_EQ(StopWriteAfter(stops[i], [&] { save(path); }), i + 1 < stops.size())
            << "stopped where the model's save took a step";
        const std::string now = ReadAsAReaderDoes(path);
        EXPECT_TRUE(now == original || now == fresh) << "a mix of the old file and the new one";
    }
}

}  // namespace sv::test

/*
 * Checks that the end of a FileSession lets go of the file the ID3 components hold, whether its
 * scope ends normally or an exception unwinds it.
 */
#include "formats/dispatch/FileSession.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "HeldTagFile.h"
#include "ReadTags.h"

using namespace sv;

TEST(FileSession, LetsGoOfTheLastFileReadHoweverTheJobEnds) {
    test::TempDir dir;
    const std::string path = dir.write("held.mp3", test::HeldTagMp3Bytes());
    for (const bool fails : {false, true}) {
        try {
            const FileSession session;
            const StructTags tags = test::ReadShownFile(path).tags;
            EXPECT_EQ(tags.Title, "Held");
            // Proves a file was held, or the last check would hold trivially.
            ASSERT_TRUE(test::ID3ComponentsHoldAFile());
            if (fails)
                throw std::runtime_error("the job fails");
        } catch (const std::runtime_error&) {
        }
        EXPECT_FALSE(test::ID3ComponentsHoldAFile()) << "the job failed: " << fails;
    }
}

/*
 * Exercises the file, date, text and folder helpers against real files in a temporary folder.
 * Failures are checked as return values: an invalid handle, -1 from a stream, an errno value from
 * the date call. Only a failed folder change throws.
 */
#include "formats/io/FileRoutines.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <ctime>

#include "FormatFixtures.h"

using namespace sv;
using namespace sv::test;

namespace {

TEST(FileRoutines, OpenModesOutsideTheirRangeTouchNoFile) {
    TempDir dir;
    const std::string path = dir.write("a.bin", "abc");
    // The file exists and is readable, so only the mode can make these two calls fail.
    EXPECT_EQ(FileOpenW(path, 3), InvalidFileHandle);
    EXPECT_EQ(FileOpenW(path, 0x50), InvalidFileHandle);
    EXPECT_EQ(FileOpenW((dir.path() / "missing").string(), 0), InvalidFileHandle);

    {
        TFileStreamW stream(path, 0x40);  // read, others may read and write
        char buffer[3];
        ASSERT_EQ(stream.Read(buffer, 3), 3);
        EXPECT_EQ(std::string(buffer, 3), "abc");
        EXPECT_EQ(stream.Write("x", 1), -1) << "opened for reading only";
    }
    {
        // The block ends the stream's life, and so closes the file, before the content is read
        // back.
        TFileStreamW created((dir.path() / "new.bin").string(), fmCreateW);
        EXPECT_EQ(created.Write("xyz", 3), 3);
    }
    EXPECT_EQ(TempDir::read((dir.path() / "new.bin").string()), "xyz");
    // Constructing a stream on a missing file does not throw; the failure shows at the first Read.
    TFileStreamW invalid((dir.path() / "missing").string(), 0);
    char c;
    EXPECT_EQ(invalid.Read(&c, 1), -1);
}

TEST(FileRoutines, SetDateTakesAPackedDosDateAndReportsErrors) {
    TempDir dir;
    const std::string path = dir.write("d.bin", "x");
    // 2004-07-15 13:45:30 local time.
    const uint32_t packed = (24u << 25) | (7u << 21) | (15u << 16) | (13u << 11) | (45u << 5) | 15u;
    // DOS dates count years from 1980, so 24 is 2004, and seconds in steps of two, so 15 is 30.
    ASSERT_EQ(WideFileSetDate(path, packed), 0);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    std::tm local{};
    localtime_r(&st.st_mtime, &local);
    // The tm fields count years from 1900 and months from 0.
    EXPECT_EQ(local.tm_year, 104);
    EXPECT_EQ(local.tm_mon, 6);
    EXPECT_EQ(local.tm_mday, 15);
    EXPECT_EQ(local.tm_hour, 13);
    EXPECT_EQ(local.tm_min, 45);
    EXPECT_EQ(local.tm_sec, 30);

    EXPECT_EQ(WideFileSetDate((dir.path() / "missing").string(), packed), ENOENT);
    EXPECT_EQ(WideFileSetDate(path, 0), EINVAL) << "month 0 is no date";
}

TEST(FileRoutines, TextConversionsAndCase) {
    const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E, outside the basic plane
    const std::u16string wide = UTF8ToWString(clef);
    // 0x1D11E less 0x10000 is 0xD11E; its upper ten bits 0x34 and lower ten 0x11E give D834 and
    // DD1E.
    EXPECT_EQ(wide, std::u16string({0xD834, 0xDD1E}));
    EXPECT_EQ(WStringToUTF8(wide), clef);
    EXPECT_EQ(UpCaseW(u'\u00E9'), u'\u00C9');
    EXPECT_EQ(LowCaseW(u'A'), u'a');
    // The sharp s stays, as case is mapped one character to one.
    EXPECT_EQ(UpperCaseW(u"stra\u00DFe \u00FC"), u"STRA\u00DFE \u00DC");
}

TEST(FileRoutines, CurrentFolder) {
    TempDir dir;
    const std::string before = GetCurDir();
    SetCurDir(dir.path().string());
    EXPECT_EQ(GetCurDir(), std::filesystem::canonical(dir.path()).string());
    // The working folder belongs to the whole process, so it is restored first; the error text
    // below also starts from it.
    SetCurDir(before);
    try {
        SetCurDir("no-such-folder");
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Cannot change to directory \"" + before + "/no-such-folder\". No such file or directory");
    }
}

}  // namespace

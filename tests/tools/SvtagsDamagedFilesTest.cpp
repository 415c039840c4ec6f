// Damaged files through the developer tool, as a user meets them: a save that
// reports success shows what was written, a refused one names the tag and
// leaves the file, a huge file without audio frames is read once and only as
// far as a first frame is looked for, a huge file named as a journal is read
// by its header alone, and cleared FLAC comments are gone.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AsfTestFile.h"
#include "FormatFixtures.h"
#include "Id3FileFixtures.h"
#include "VorbisFixtures.h"
#include "platform/NewFileNames.h"

extern char** environ;

namespace sv::test {
namespace {

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
    uint64_t bytesRead = 0;  // by the tool's read calls, from the kernel's count
};

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs svtags with `arguments`; its output, its exit status and what it read.
ToolRun svtags(const ScratchDir& dir, const std::vector<std::string>& arguments) {
    std::vector<std::string> words{SV_SVTAGS};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string out = (dir.dir() / "tool-out").string(), err = (dir.dir() / "tool-err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ToolRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return run;
    }
    posix_spawn_file_actions_destroy(&actions);
    // Its count of bytes read is taken while it waits to be reaped.
    siginfo_t info{};
    ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
    std::istringstream io(fileText("/proc/" + std::to_string(pid) + "/io"));
    for (std::string key; io >> key >> run.bytesRead && key != "rchar:";) {
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = fileText(out);
    run.err = fileText(err);
    return run;
}

TEST(SvtagsDamagedFiles, WmaWithALibraryRecordClaiming285MB) {
    ScratchDir dir;
    LibraryRecord picture{u"WM/Picture", 1,
                          "\x03" + std::string("image/jpeg\0", 11) + std::string(60, '\xD8'), 0x11000000};
    AsfTestFile wma;
    wma.content = {{u"a title", u"", u"", u"", u""}};
    wma.extraObjects = {
        headerExtension(metadataLibrary(2, {LibraryRecord::text(u"Title", u"yet another title"), picture}))};
    const std::string path = dir.put("damaged.wma", wma.bytes());
    EXPECT_NE(svtags(dir, {"read", path}).out.find("\"Title\": \"a title; yet another title\""),
              std::string::npos);

    EXPECT_EQ(svtags(dir, {"write", path, "--kind", "0", "Title=New"}).status, 0);
    EXPECT_NE(svtags(dir, {"read", path}).out.find("\"Title\": \"New\""), std::string::npos);
    EXPECT_NE(readFile(path).find(picture.bytes()), std::string::npos);
}

TEST(SvtagsDamagedFiles, ExtendedHeaderOfSizeZero) {
    ScratchDir dir;
    for (const uint8_t version : {3, 4}) {
        const Bytes extended = version == 3 ? Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0} : Bytes{0, 0, 0, 0, 1, 0};
        const std::string bytes =
            tag(version, extended + frameIn(version, "TIT2", latin1Text("Old")), 100, 0x40) + silentFrames(8);
        const std::string path = dir.put("extended.mp3", bytes);
        const ToolRun run = svtags(dir, {"write", path, "--kind", "3", "Title=New"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err,
                  "svtags: " + path + ": ID3v2." + std::to_string(version) +
                      " tag: the extended header claims 0 bytes, fewer than its fields take; the file "
                      "was left unchanged\n");
        EXPECT_TRUE(readFile(path) == bytes);
    }
}

TEST(SvtagsDamagedFiles, FourGiBMp3WithoutFramesIsReadOnce) {
    ScratchDir dir;
    const std::string path = dir.put("zeros.mp3", "");
    std::filesystem::resize_file(path, 4ull << 30);  // sparse: no disk space is used
    const ToolRun run = svtags(dir, {"read", path});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\"Duration\": \"0:00\""), std::string::npos) << run.out;
    // The search for a first frame reads one megabyte; the tool's own files a little more.
    EXPECT_GT(run.bytesRead, 0u) << "the kernel's count was not taken";
    EXPECT_LT(run.bytesRead, 4u << 20);
}

// A sparse file of 64 GB named as the journal of a song's change in place,
// check digits and all, beside the song, which has a second name: the tool's
// scan, read and save go on as if it were not there, reading it by its header
// alone, and leave it where it is.
TEST(SvtagsDamagedFiles, AHugeFileNamedAsAJournalIsReadByItsHeaderAlone) {
    ScratchDir dir;
    std::filesystem::create_directories(dir.path("library"));
    std::filesystem::create_directories(dir.path("elsewhere"));
    const std::string song = dir.path("library/song.mp3");
    std::ofstream(song, std::ios::binary)
        << id3v2Tag(3, {{"TIT2", std::string(1, '\0') + "Old"}}, 256) << mpegFrames(40) << id3v1Tag("Old");
    std::filesystem::create_hard_link(song, dir.path("elsewhere/song.mp3"));
    const std::string huge =
        platform::uniqueNewFileName(platform::newFileStem(song), platform::NewFileKind::Journal);
    std::ofstream(huge, std::ios::binary).flush();
    std::filesystem::resize_file(huge, 64ull << 30);
    const ToolRun scan = svtags(dir, {"scan", dir.path("library")});
    EXPECT_EQ(scan.status, 0) << scan.err;
    EXPECT_NE(scan.out.find("\"count\": 1,"), std::string::npos) << scan.out;
    const ToolRun read = svtags(dir, {"read", song});
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.out.find("\"Title\": \"Old\""), std::string::npos) << read.out;
    EXPECT_LT(read.bytesRead, 4u << 20);
    EXPECT_EQ(svtags(dir, {"write", song, "--kind", "3", "Title=New"}).status, 0);
    EXPECT_NE(svtags(dir, {"read", song}).out.find("\"Title\": \"New\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(huge));
}

TEST(SvtagsDamagedFiles, ClearedFlacKeepsNoComment) {
    ScratchDir dir;
    const std::string path = dir.copy("tags.flac", "cleared.flac");
    ASSERT_NE(readFile(path).find("REPLAYGAIN_TRACK_GAIN"), std::string::npos);
    EXPECT_EQ(svtags(dir, {"write", path, "--kind", "-1", "--flag"}).status, 0);
    EXPECT_EQ(readFile(path).find("REPLAYGAIN_TRACK_GAIN"), std::string::npos);
    EXPECT_NE(svtags(dir, {"read", path}).out.find("\"HasTag\": false"), std::string::npos);
}

}  // namespace
}  // namespace sv::test

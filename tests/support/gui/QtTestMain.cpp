// main() of the test executables that need Qt widgets: no display is needed.
#include <gtest/gtest.h>
#include <QApplication>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

// The media back end (GStreamer, its decoders and the stream libraries they
// load, the sound server's client) keeps caches for the life of the process; the leak checker is told about
// those libraries, not about ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libavcodec.so\nleak:libavutil.so\nleak:libavformat.so\nleak:libgst\nleak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\nleak:libpulse.so\nleak:libpulsecommon\nleak:libsrt\n";
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (const char* p = std::getenv("QT_QPA_PLATFORM"); p == nullptr || *p == '\0')
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string runtime = (std::filesystem::temp_directory_path() / "sv-test-runtime-XXXXXX").string();
    if (mkdtemp(runtime.data()) != nullptr)
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    QApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(runtime);
    return result;
}

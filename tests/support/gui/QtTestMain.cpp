// main() of the test executables that need Qt widgets: no display is needed.
#include <gtest/gtest.h>
#include <QApplication>
#include <QSettings>

#include <unistd.h>
#include <cstdio>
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
    // Folders of the process's own for what Qt and the desktop libraries keep
    // for a user (a file dialog's history, settings, sockets), so that no test
    // writes into the home of whoever runs it. They go when the process ends,
    // after the application, which writes into them as it goes.
    std::string home = (std::filesystem::temp_directory_path() / "sv-test-home-XXXXXX").string();
    if (mkdtemp(home.data()) == nullptr) {
        std::perror("no temporary folder for the tests' home");
        return 1;
    }
    for (const auto& [variable, folder] : {std::pair{"XDG_RUNTIME_DIR", "runtime"},
                                           {"XDG_CONFIG_HOME", "config"},
                                           {"XDG_DATA_HOME", "data"},
                                           {"XDG_STATE_HOME", "state"},
                                           {"XDG_CACHE_HOME", "cache"}}) {
        const std::string path = home + "/" + folder;
        std::filesystem::create_directory(path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        setenv(variable, path.c_str(), 1);
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        // Qt learns where settings go once, at the first settings store made:
        // here, rather than in the folder of whichever test comes first.
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).sync();
        result = RUN_ALL_TESTS();
    }
    std::filesystem::remove_all(home);
    return result;
}

// Entry point: the globals, every window in its fixed order, the message loop.
#include <exception>

#include "app/Application.h"
#include "app/CreateWindows.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "platform/Paths.h"

int main(int argc, char* argv[]) {
    sv::Application app(argc, argv);
    sv::InitMainUnit(sv::platform::excludeTrailingPathDelimiter(sv::platform::executableFolder()),
                     sv::platform::programConfigFolder() + "Sonvela.ini");
    try {
        sv::CreateWindows();
        sv::frmMain->show();
        sv::Application::exec();
    } catch (...) {
        sv::ShowException(std::current_exception());
    }
    sv::DestroyWindows();
    sv::FinalizeMainUnit();
    return 0;
}

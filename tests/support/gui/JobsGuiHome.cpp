/*
 * Starts the program's windows once for the whole test run and gives the job tests ways to act on
 * them. The environment registers itself during static initialisation, so its SetUp runs before
 * the first test and its TearDown after the last. Script() is therefore usable only between the
 * two, and the tests share the same windows and script.
 */
#include "JobsGuiHome.h"

#include <QPushButton>

#include <memory>

#include "app/CreateForms.h"
#include "app/MainGlobals.h"

namespace sv::test {

namespace {

class JobsEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("sv-jobsgui-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "app" / "Languages");
        // Set before the program starts up, so that settings and data looked up through these
        // variables land in the scratch home.
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
        InitMainUnit((root_ / "app").string(), (root_ / "config" / "Sonvela.ini").string());
        script = std::make_unique<platform::ScriptedDialogs>();
        CreateForms();
        frmMain->show();
    }
    void TearDown() override {
        // Windows go first, while the script and the main unit they were created with still exist.
        delete frmMain;
        frmMain = nullptr;
        script.reset();
        FinalizeMainUnit();
        std::filesystem::remove_all(root_);
    }

    std::unique_ptr<platform::ScriptedDialogs> script;

  private:
    std::filesystem::path root_;
};

// GoogleTest owns the environment and deletes it; this pointer must not.
JobsEnvironment* const environment =
    static_cast<JobsEnvironment*>(::testing::AddGlobalTestEnvironment(new JobsEnvironment));

}  // namespace

platform::ScriptedDialogs& Script() {
    return *environment->script;
}

AtPercent::AtPercent(int percent, std::function<void()> action) {
    connection_ = QObject::connect(frmProgress->ProgressBar, &QProgressBar::valueChanged,
                                   [this, percent, action = std::move(action)](int value) {
                                       if (value != percent || fired_)
                                           return;
                                       // Set before the action runs, so a bar change made by the
                                       // action cannot start it again. A bar that jumps past
                                       // `percent` does not fire it.
                                       fired_ = true;
                                       action();
                                   });
}

AtPercent::~AtPercent() {
    QObject::disconnect(connection_);
}

void QueueCancelClick() {
    QMetaObject::invokeMethod(
        frmProgress->btnCancel, [] { frmProgress->btnCancel->click(); }, Qt::QueuedConnection);
}

void SetCatalogRows(int rows) {
    frmMain->sg.setColCount(CatalogMasterColumnCount);
    // Row 0 is left for the header: 3 rows make a grid of 4, with "f1" to "f3" in rows 1 to 3.
    frmMain->sg.setRowCount(rows + 1);
    frmMain->sg.clearCells({0, 1, frmMain->sg.colCount() - 1, rows});
    for (int r = 1; r <= rows; ++r) frmMain->sg.setCell(ccFileName, r, "f" + std::to_string(r));
}

}  // namespace sv::test

#pragma once
// The whole program for one GUI test: a home of its own (the program folder with
// its Languages/, settings and data under private XDG folders), fresh globals,
// scripted message boxes and every window, all gone again when the home goes.
#include <gtest/gtest.h>

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

#include "ScopedEnv.h"
#include "TempTree.h"
#include "platform/gui/Dialogs.h"

namespace sv::test {

class ProgramHome {
  public:
    enum class Windows { Created, None };
    // `prepare` puts files into the home before the program starts (language files, settings).
    explicit ProgramHome(Windows windows = Windows::Created,
                         const std::function<void(const TempTree&)>& prepare = {});
    ~ProgramHome();
    ProgramHome(const ProgramHome&) = delete;
    ProgramHome& operator=(const ProgramHome&) = delete;

    // The home folder with its trailing '/'.
    std::string root() const { return tree_.root(); }
    const TempTree& tree() const { return tree_; }
    std::string settingsFile() const;
    std::string dataFolder() const { return tree_.path("data/Sonvela/"); }
    platform::ScriptedDialogs& script() { return *script_; }

  private:
    TempTree tree_;
    ScopedEnv configHome_;
    ScopedEnv dataHome_;
    std::unique_ptr<platform::ScriptedDialogs> script_;
    bool windows_;
};

// Shows the main window and waits, as a person does before the first key or
// click, until the program has started: the window in front and its after-show
// step run. That step puts the focus into the catalog, which would take the
// front back from a window opened before it.
[[nodiscard]] ::testing::AssertionResult ShowMainWindow();

// A test that runs in a program of its own, made before the test and gone after it,
// with the main window shown.
class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override { home_.reset(); }
    // Files the program finds when it starts.
    virtual void PrepareHome(const TempTree&) {}

    ProgramHome& home() const { return *home_; }
    platform::ScriptedDialogs& script() { return home_->script(); }

  private:
    std::unique_ptr<ProgramHome> home_;
};

// The same with an assistive client's view of the program switched on.
class AccessibleProgramTest : public ProgramTest {
  protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace sv::test

namespace sv::test {

// A child of `parent` by its component name: tests reach a window's controls the
// way its own code names them, not through its members.
template <typename T>
T* Child(const QObject* parent, const char* name) {
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

}  // namespace sv::test

/*
 * Gives each test case a folder of its own, made in SetUp and deleted from disk when TearDown
 * drops the tree, with helpers that write, copy into and scan it.
 */
#pragma once
// Temporary copies of fixtures and files made by the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "TempTree.h"

namespace sv::test {

class TempFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tree = std::make_unique<TempTree>("wma");
        dir = tree->dir();
    }
    void TearDown() override { tree.reset(); }

    std::string writeFile(const std::string& name, const std::string& bytes) const {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string copyFixture(const std::string& name) const {
        const std::string path = (dir / name).string();
        // Throws when the fixture is missing or `name` is already in the folder, since no
        // overwrite option is given.
        std::filesystem::copy_file(fixture(name), path);
        return path;
    }
    static std::string fixture(const std::string& name) {
        return std::string(SV_TEST_FIXTURES) + "/wma/" + name;
    }
    // The writers' temporary files are hidden files beside the original.
    bool hasTemporaryFiles() const {
        // Looks at the top level alone; the iterator leaves out "." and "..", so a name with a
        // leading dot is a real entry.
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().starts_with("."))
                return true;
        return false;
    }

    std::unique_ptr<TempTree> tree;
    std::filesystem::path dir;
};

}  // namespace sv::test

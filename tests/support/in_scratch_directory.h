// A test run inside a scratch directory of its own, for the code that opens
// its files by their bare names, with what such tests look at.
#pragma once

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/scratch_directory.h"

class InScratchDirectory : public testenv::ScratchDirectoryTest {
  protected:
    void SetUp() override {
        ScratchDirectoryTest::SetUp();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(directory_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        ScratchDirectoryTest::TearDown();
    }
    static void write(const char* name, const std::string& text) { std::ofstream(name) << text; }
    static std::string read(const char* name) {
        std::ifstream in(name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The names in a directory, hidden ones included.
    static std::set<std::string> entries(const std::filesystem::path& directory = ".") {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

  private:
    std::filesystem::path previous_;
};

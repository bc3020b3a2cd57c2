// A test run in a fresh directory of its own, for the code that opens its
// files by their bare names, with what such tests look at.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

class InScratchDirectory : public ::testing::Test {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        directory_ = fs::temp_directory_path() / ("kestrovane-scratch-" + std::to_string(getpid()));
        fs::remove_all(directory_);
        fs::create_directories(directory_);
        previous_ = fs::current_path();
        fs::current_path(directory_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(directory_);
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
    std::filesystem::path directory_, previous_;
};

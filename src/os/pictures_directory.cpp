/*
 * Finds the pictures folder from the environment, then from the user-dirs.dirs file, then as
 * Pictures under the home directory. picturesDirectory reads the file and passes its text to
 * picturesDirFromUserDirs, which works on strings alone. An unreadable file, no usable line or a
 * value naming home all lead to the default.
 */
#include "os/pictures_directory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "os/user_directories.h"

namespace os {

namespace {

constexpr char kKey[] = "XDG_PICTURES_DIR=";

// Reads up to the first unescaped quote and ignores what follows it: "a\"b" # x gives a"b.
std::optional<std::string> quotedValue(const std::string& text) {
    if (text.empty() || text[0] != '"') {
        return std::nullopt;
    }
    std::string value;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            return value;
        }
        if (c == '\\' && i + 1 < text.size()) {
            value += text[++i];
        } else {
            value += c;
        }
    }
    return std::nullopt;  // no closing quote
}

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

std::optional<std::string> picturesDirFromUserDirs(const std::string& fileText,
                                                   const std::string& home) {
    std::istringstream lines(fileText);
    std::optional<std::string> found;
    for (std::string line; std::getline(lines, line);) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, sizeof kKey - 1, kKey) != 0) {
            continue;
        }
        std::optional<std::string> value = quotedValue(line.substr(start + sizeof kKey - 1));
        if (!value) {
            continue;
        }
        // Only a $HOME at the start is expanded, and only when it is the whole
        // first part of the path.
        const std::string homeVariable = "$HOME";
        // With home /home/u, $HOME/Bilder becomes /home/u/Bilder, while $HOMEX/a is left as it is
        // and dropped below, as it does not start with a slash.
        if (value->compare(0, homeVariable.size(), homeVariable) == 0 &&
            (value->size() == homeVariable.size() || (*value)[homeVariable.size()] == '/')) {
            if (home.empty()) {
                continue;
            }
            *value = home + value->substr(homeVariable.size());
        }
        // A line skipped here leaves found alone, so an earlier usable line still stands.
        if (value->empty() || (*value)[0] != '/') {
            continue;
        }
        // The last line of the key counts, as when the shell reads the file.
        found = value;
    }
    // Tested after the loop, so a last usable line naming home discards earlier ones too. Trailing
    // slashes do not count: /home/u/ equals /home/u.
    if (found && withoutTrailingSlashes(*found) == withoutTrailingSlashes(home)) {
        return std::nullopt;
    }
    return found;
}

std::string picturesDirectory() {
    // A variable set to nothing counts as unset; any other value is returned unchecked, with no
    // $HOME expanded.
    if (const std::string set = environment("XDG_PICTURES_DIR"); !set.empty()) {
        return set;
    }
    const std::filesystem::path home = homeDirectory();
    std::ifstream file(userDirectory("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
    if (file) {
        std::stringstream text;
        text << file.rdbuf();
        if (auto found = picturesDirFromUserDirs(text.str(), home.string())) {
            return *found;
        }
    }
    return (home / "Pictures").string();
}

}  // namespace os

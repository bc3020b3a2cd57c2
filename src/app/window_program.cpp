/*
 * Replaces the running process with the window's program, looked up from the real path of this
 * binary, so neither the current directory nor argv[0] matters.
 */
#include "app/window_program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace app {

namespace fs = std::filesystem;

void execWindowProgram(char** argv) {
    std::error_code error;
    const fs::path binary = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        std::cerr << "kestrovane: cannot find the window's program: " << error.message() << "\n";
        return;
    }
    const fs::path beside = binary.parent_path() / kWindowProgram;
    const fs::path installed =
        (binary.parent_path() / KESTROVANE_INSTALLED_WINDOW / kWindowProgram).lexically_normal();
    // The installed path is not tested first; if it is missing, execv fails and the message names
    // it.
    const fs::path& program = ::access(beside.c_str(), X_OK) == 0 ? beside : installed;
    ::execv(program.c_str(), argv);
    std::cerr << "kestrovane: cannot start " << program.string() << ": " << std::strerror(errno)
              << "\n";
}

}  // namespace app

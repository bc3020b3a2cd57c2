// What the file fuzzers share: a scratch directory to run in, as the game
// opens every file by its bare name, and the odd things a player's
// directory can hold in a file's place.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace fuzzfiles {

namespace fs = std::filesystem;

// Makes a fresh directory the current one for the whole run, and removes it
// at exit. The loaders' warnings are dropped: every damaged input makes one,
// and the fuzzer reports on the same stream.
inline void runInScratchDirectory(const char* fuzzer) {
    static fs::path scratch;
    std::string name = (fs::temp_directory_path() / (std::string(fuzzer) + "_XXXXXX")).string();
    if (mkdtemp(name.data()) == nullptr) {
        std::perror(fuzzer);
        std::abort();
    }
    scratch = name;
    fs::current_path(scratch);
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    });
    std::cerr.rdbuf(nullptr);
}

enum class Kind : uint8_t { regular, missing, directory, fifo };

// Puts a thing of that kind under the name, in place of whatever was there;
// a regular file gets `size` bytes, its content cut or padded with zeros.
inline void place(const char* name, Kind kind, const uint8_t* content, size_t contentSize,
                  size_t size) {
    std::error_code ignored;
    fs::remove_all(name, ignored);
    switch (kind) {
        case Kind::regular: {
            std::ofstream(name, std::ios::binary)
                .write(reinterpret_cast<const char*>(content),
                       static_cast<std::streamsize>(contentSize < size ? contentSize : size));
            fs::resize_file(name, size, ignored);
            break;
        }
        case Kind::missing:
            break;
        case Kind::directory:
            fs::create_directory(name, ignored);
            break;
        case Kind::fifo:
            mkfifo(name, 0600);
            break;
    }
}

}  // namespace fuzzfiles

// Any bytes as a picture file: the reader must keep every pixel inside the
// block and end, whatever the run codes and however short the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gfx/picture.h"
#include "host/headless/headless_host.h"
#include "machine/machine.h"

namespace {

machine::HeadlessHost host;
std::string pictureFile;

void removePictureFile() {
    std::filesystem::remove(pictureFile);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    machine::powerOn(host, {12, 0, 0, 0});
    pictureFile = (std::filesystem::temp_directory_path() / "picture_fuzz_XXXXXX").string();
    const int descriptor = mkstemp(pictureFile.data());
    if (descriptor < 0) {
        std::perror("picture_decoder_fuzz: scratch file");
        std::abort();
    }
    close(descriptor);
    std::atexit(removePictureFile);
    gfx::allocPicture(gfx::workPicture);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(pictureFile.c_str(), "wb");
    if (file == nullptr) {
        std::abort();
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    gfx::loadPicture(pictureFile.c_str(), gfx::workPicture, 1);
    gfx::showPicture(gfx::workPicture);
    return 0;
}

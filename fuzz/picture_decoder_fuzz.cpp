// Any bytes as a picture file: the check and the reader must keep every
// pixel inside the block and end, whatever the run codes and however short
// the file.
#include <cstddef>
#include <cstdint>

#include "fuzz_files.h"
#include "gfx/picture.h"
#include "host/headless/headless_host.h"
#include "machine/machine.h"

namespace {

constexpr const char* kPictureFile = "picture.dat";

host::HeadlessHost headless;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzfiles::runInScratchDirectory("picture_decoder_fuzz");
    machine::powerOn(headless, {12, 0, 0, 0});
    gfx::allocPicture(gfx::workPicture);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzfiles::place(kPictureFile, fuzzfiles::Kind::regular, data, size, size);
    gfx::pictureFileIsWhole(kPictureFile);
    gfx::loadPicture(kPictureFile, gfx::workPicture, 1);
    gfx::showPicture(gfx::workPicture);
    return 0;
}

// The virtual time the game's disk reads and picture decoding take, so that
// a picture takes about a quarter of a second to load, as the game expects.
#include "machine/machine.h"

namespace machine {

void chargeFileRead(size_t bytes) {
    spendTime(kFileOpenCounts + uint64_t{bytes} * kCountsPerKiBRead / 1024);
}

void chargePictureDecode(size_t pixels) {
    spendTime(uint64_t{pixels} * kCountsPer1000Pixels / 1000);
}

}  // namespace machine

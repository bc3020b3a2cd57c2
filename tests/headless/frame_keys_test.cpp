// A script's frame keys reach the game at their frames, in script order
// within a frame, wherever their lines stand in the script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "machine/machine.h"

namespace host {
namespace {

std::vector<uint8_t> delivered;

void takeByte() {
    delivered.push_back(machine::inPort(0x60));
    machine::outPort(0x20, 0x20);
}

// The bytes that reach the keyboard interrupt once the host has queued them.
std::vector<uint8_t> deliveredBytes() {
    delivered.clear();
    while (machine::scanCodesPending()) {
        machine::yield();
    }
    return delivered;
}

TEST(FrameKeys, ComeAtTheirFramesInScriptOrderAndOnlyOnce) {
    std::string error;
    const auto script = parseInputScript(
        "frame 3 down Space\nframe 2 down Tab\nframe 3 up Space\nframe 9 down Esc\n"
        "frame 2 up Tab\n",
        error);
    ASSERT_TRUE(script) << error;
    HeadlessOptions options;
    options.script = *script;
    HeadlessHost host(options);
    powerOn(host, {12, 0, 0, 0});
    machine::writeVector(0x09, takeByte);

    host.frameUpdated(1);
    EXPECT_EQ(deliveredBytes(), (std::vector<uint8_t>{0x0F, 0x8F})) << "frame 2's";
    host.stepBegun("readyMessage");  // asks for frame 2's keys again
    EXPECT_TRUE(deliveredBytes().empty());
    host.frameUpdated(2);
    EXPECT_EQ(deliveredBytes(), (std::vector<uint8_t>{0x39, 0xB9})) << "frame 3's";
    host.frameUpdated(7);
    EXPECT_TRUE(deliveredBytes().empty());
    host.frameUpdated(8);
    EXPECT_EQ(deliveredBytes(), std::vector<uint8_t>{0x01}) << "frame 9's";
}

}  // namespace
}  // namespace host

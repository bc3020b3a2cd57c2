// Any text as the window's state file: the parser must end, and a state it
// takes must be within its ranges and read back the same from the text the
// game would write for it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/desktop/window_place.h"

namespace {

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool same(const host::WindowState& a, const host::WindowState& b) {
    return a.place.x == b.place.x && a.place.y == b.place.y && a.place.width == b.place.width &&
           a.place.height == b.place.height && a.place.fullscreen == b.place.fullscreen &&
           a.level.volume == b.level.volume && a.level.on == b.level.on;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto state = host::parseWindowState(text);
    if (!state) {
        return 0;
    }
    const host::WindowPlace& place = state->place;
    check(place.width >= 1 && place.width <= 16384 && place.height >= 1 && place.height <= 16384);
    check(place.x >= -(1 << 20) && place.x <= (1 << 20) && place.y >= -(1 << 20) &&
          place.y <= (1 << 20));
    check(state->level.volume >= 0 && state->level.volume <= 100);
    const auto again = host::parseWindowState(host::windowStateText(*state));
    check(again && same(*again, *state));
    // Whatever the place, asking which screen it is on stays in range.
    host::screenUnder(place, {{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30}, {0, 0, 1920, 1080}});
    return 0;
}

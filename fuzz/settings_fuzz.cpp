// Any text as the player's settings file: the parser must end, show at
// most 20 warnings, each short, printable text naming a line of the input,
// and give only settings within their ranges, with keys of the player's
// own bound to the game's action keys, at most two to each.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "host/sdl/settings.h"
#include "host/sdl/settings_table.h"

namespace {

constexpr size_t kLongestWarning = 200;

void check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

void checkWarning(const host::SettingsWarning& warning, int lines) {
    check(warning.line >= 1 && warning.line <= lines);
    check(!warning.text.empty() && warning.text.size() <= kLongestWarning);
    for (const char c : warning.text) {
        check(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F);
    }
}

void checkKeys(const host::KeyBindings& keys) {
    std::map<SDL_Scancode, int> perAction;
    for (size_t key = 0; key < keys.size(); ++key) {
        if (keys[key] == SDL_SCANCODE_UNKNOWN) {
            continue;
        }
        bool anAction = false;
        for (const host::SettingRow& row : host::settingRows()) {
            anAction =
                anAction || (row.alsoDoes != SDL_SCANCODE_UNKNOWN && keys[key] == row.alsoDoes);
        }
        check(anAction && keys[keys[key]] == SDL_SCANCODE_UNKNOWN);
        check(++perAction[keys[key]] <= 2);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    host::SettingsWarnings warnings;
    const host::Settings settings = host::parseSettings(text, warnings);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    check(warnings.shown.size() <= host::kShownSettingsWarnings);
    check(warnings.more == 0 || warnings.shown.size() == host::kShownSettingsWarnings);
    int previous = 0;
    for (const host::SettingsWarning& warning : warnings.shown) {
        checkWarning(warning, lines);
        check(warning.line > previous);
        previous = warning.line;
    }
    check(settings.stickDeadZone >= 5 && settings.stickDeadZone <= 95);
    check(!settings.volume || (*settings.volume >= 0 && *settings.volume <= 100));
    check(!settings.windowSize ||
          (settings.windowSize->width >= 320 && settings.windowSize->width <= 16384 &&
           settings.windowSize->height >= 200 && settings.windowSize->height <= 16384));
    checkKeys(settings.keys);
    return 0;
}

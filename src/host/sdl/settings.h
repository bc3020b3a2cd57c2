// The player's settings for the window: keys of their own, the pad's stick,
// the sound level, the window. Kept as `name = value` lines in a file that
// is the player's: written once with every setting at its default, never
// again.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/desktop/picture_layout.h"
#include "host/sdl/sdl_keys.h"

namespace host {

struct Settings {
    KeyBindings keys = noBindings();
    // How far, in percent of its travel, the stick must be pushed to count.
    int stickDeadZone = 50;
    int volume = 100;  // percent
    bool soundOn = true;
    // Nothing: as the window was left last time, else fitted to the screen.
    std::optional<PixelSize> windowSize;
    std::optional<bool> fullscreen;
    bool keepRunning = false;

    static KeyBindings noBindings();
};

// One line of the file that could not be used, by its number from 1.
struct SettingsWarning {
    int line;
    std::string text;
};

// Every line that makes sense sets its setting; each other line is named in
// one warning and leaves its setting at the default.
Settings parseSettings(std::string_view text, std::vector<SettingsWarning>& warnings);

// The file the game writes when there is none: every setting at its
// default, with a comment on each.
std::string defaultSettingsText();

// $XDG_CONFIG_HOME/kestrovane/kestrovane.conf, else ~/.config/kestrovane/....
std::string defaultSettingsPath();

// The settings in `path`, written there first with the defaults when it
// does not exist; the warnings, and a file that cannot be read or written,
// go to the error stream as lines naming the file.
Settings loadSettings(const std::string& path);

}  // namespace host

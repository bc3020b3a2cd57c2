// The player's settings for the window: keys of their own, the pad's stick,
// the sound level, the window. Kept as `name = value` lines in a file that
// is the player's: written once with every setting at its default, never
// again. Each setting is one row of the table in settings_table.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/desktop/picture_layout.h"
#include "host/sdl/sdl_keys.h"

namespace host {

// Only a whole file of settings holds a value for each; defaultSettings()
// is the table's defaults.
struct Settings {
    KeyBindings keys{};
    // How far, in percent of its travel, the stick must be pushed to count.
    int stickDeadZone = 0;
    // Nothing: as the last game left them, in the window's state file.
    std::optional<int> volume;  // percent
    std::optional<bool> soundOn;
    // Nothing: as the window was left last time, else fitted to the screen.
    std::optional<PixelSize> windowSize;
    std::optional<bool> fullscreen;
    bool keepRunning = false;
};

Settings defaultSettings();

// One line of the file that could not be used, by its number from 1.
struct SettingsWarning {
    int line;
    std::string text;
};

// The first few warnings, and how many more there were.
struct SettingsWarnings {
    std::vector<SettingsWarning> shown;
    int more = 0;
};
constexpr size_t kShownSettingsWarnings = 20;

// Every line that makes sense sets its setting, a later line for the same
// setting over an earlier one; each other line is named in one warning and
// changes nothing.
Settings parseSettings(std::string_view text, SettingsWarnings& warnings);

// $XDG_CONFIG_HOME/kestrovane/kestrovane.conf, else ~/.config/kestrovane/....
std::string defaultSettingsPath();

// The longest settings file that is read; a longer one is not a player's.
constexpr size_t kLongestSettingsFile = 1 << 20;

// The settings in `path`, written there first with the defaults when
// nothing is there; the warnings, and a file that cannot be read or
// written, go to the error stream as lines naming the file.
Settings loadSettings(const std::string& path);

}  // namespace host

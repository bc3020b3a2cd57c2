// Every setting of the player's file, one row each. The parser, the file
// written with the defaults and the README's table all come from these
// rows, so a new setting is a new row (and the member it sets).
#pragma once

#include <SDL2/SDL_scancode.h>

#include <optional>
#include <span>
#include <string>

#include "host/sdl/settings.h"

namespace host {

// Which value a setting takes is told by which one of the members it sets
// is given. `remembered`, where a setting takes it, leaves the member empty:
// as the last game left it.
struct SettingRow {
    const char* name;
    const char* byDefault;  // as written in the file
    const char* does;       // said above it in the file and in the README
    // Up to two keys that also do what this key of the game's does.
    SDL_Scancode alsoDoes = SDL_SCANCODE_UNKNOWN;
    int Settings::*number = nullptr;  // from `low` to `high`
    std::optional<int> Settings::*numberOrRemembered = nullptr;
    bool Settings::*onOff = nullptr;
    std::optional<bool> Settings::*onOffOrRemembered = nullptr;
    std::optional<PixelSize> Settings::*sizeOrRemembered = nullptr;
    int low = 0;
    int high = 0;
};

std::span<const SettingRow> settingRows();

// What the setting takes, in words: "0 to 100 or remembered".
std::string valuesOf(const SettingRow& row);

// The file the game writes when there is none: every setting at its
// default, with what it does above it.
std::string defaultSettingsText();

// The README's table of the settings, in Markdown, a line for each.
std::string settingsReadmeTable();

}  // namespace host

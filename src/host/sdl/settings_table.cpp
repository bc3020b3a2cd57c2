/*
 * Holds the table of settings and makes from it the texts that describe them. defaultSettingsText
 * builds the file for a new player and settingsReadmeTable the Markdown table, both walking the
 * rows in order and asking valuesOf for the wording of what a row takes. settingRows hands the
 * same rows to the parser, so the default file's lines must be ones that the parser accepts.
 */
#include "host/sdl/settings_table.h"

#include <cctype>

namespace host {

namespace {

// The order here is the order in the written file and in the README. A row gives alsoDoes or one
// member pointer, and its byDefault must be a value that this kind takes. `does` has no capital
// and no full stop, because defaultSettingsText adds them; a '|' in it would split the README's
// cell.
constexpr SettingRow kRows[] = {
    {.name = "key_left",
     .byDefault = "",
     .does = "keys of your own that also move the gun left, as Left does",
     .alsoDoes = SDL_SCANCODE_LEFT},
    {.name = "key_right",
     .byDefault = "",
     .does = "keys of your own that also move the gun right, as Right does",
     .alsoDoes = SDL_SCANCODE_RIGHT},
    {.name = "key_fire",
     .byDefault = "",
     .does = "keys of your own that also fire, as Space does (and end a pause)",
     .alsoDoes = SDL_SCANCODE_SPACE},
    {.name = "key_pause",
     .byDefault = "",
     .does = "keys of your own that also pause, as Tab does",
     .alsoDoes = SDL_SCANCODE_TAB},
    {.name = "key_desert",
     .byDefault = "",
     .does = "keys of your own that also desert the battle, as Esc does",
     .alsoDoes = SDL_SCANCODE_ESCAPE},
    {.name = "stick_dead_zone",
     .byDefault = "50",
     .does = "how far, in percent, the gamepad's stick must be pushed to count",
     .number = &Settings::stickDeadZone,
     .low = 5,
     .high = 95},
    {.name = "volume",
     .byDefault = "remembered",
     .does = "the sound's volume in percent; remembered: as F7 and F8 left it in the last game",
     .numberOrRemembered = &Settings::volume,
     .low = 0,
     .high = 100},
    {.name = "sound",
     .byDefault = "remembered",
     .does = "the sound at the start; remembered: as F9 left it in the last game",
     .onOffOrRemembered = &Settings::soundOn},
    {.name = "window_size",
     .byDefault = "remembered",
     .does = "the window's size; remembered: as the window was when the last game ended, else "
             "fitted to the screen",
     .sizeOrRemembered = &Settings::windowSize},
    {.name = "fullscreen",
     .byDefault = "remembered",
     .does = "full screen at the start; remembered: as the last game ended",
     .onOffOrRemembered = &Settings::fullscreen},
    {.name = "keep_running",
     .byDefault = "off",
     .does = "on: the game goes on while its window is behind others",
     .onOff = &Settings::keepRunning},
};

// Comment lines of the default file, broken at blanks before the 76th column.
std::string commentLines(const std::string& text) {
    // A line may fill all 76 characters: at 70, a blank and a word of 5 still fit, while a word of
    // 6 starts the next line. A word too long for any line stands alone on one, since a bare "#"
    // is never put out before it. The text must hold no line break, as what follows it would lack
    // its '#'.
    constexpr size_t kWidth = 76;
    std::string lines;
    std::string line = "#";
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        end = end == std::string::npos ? text.size() : end;
        const std::string word = text.substr(start, end - start);
        if (line.size() + 1 + word.size() > kWidth && line != "#") {
            lines += line + "\n";
            line = "#";
        }
        line += " " + word;
        start = end + 1;
    }
    return lines + line + "\n";
}

}  // namespace

// The span refers to the constant array itself, so rows may be kept by pointer, as rowNamed does.
std::span<const SettingRow> settingRows() {
    return kRows;
}

// Tests the kinds in the order of setValue and takeValue, so that the words match the reader that
// will be used. The size text repeats in figures the lower bounds that sizeIn takes from
// kFrameWidth and kFrameHeight, and has to follow them.
std::string valuesOf(const SettingRow& row) {
    if (row.alsoDoes != SDL_SCANCODE_UNKNOWN) {
        return "up to two key names, a comma between, or nothing";
    }
    const std::string range = std::to_string(row.low) + " to " + std::to_string(row.high);
    if (row.number != nullptr) {
        return range;
    }
    if (row.numberOrRemembered != nullptr) {
        return range + " or remembered";
    }
    if (row.onOff != nullptr) {
        return "on or off";
    }
    if (row.onOffOrRemembered != nullptr) {
        return "on, off or remembered";
    }
    return "WIDTHxHEIGHT (at least 320x200) or remembered";
}

std::string defaultSettingsText() {
    std::string text =
        "# Kestrovane's settings, read each time the game starts; the game wrote\n"
        "# this file once and never writes it again. A line is 'name = value'; a\n"
        "# line that starts with '#' is a comment. Keys go by SDL's names\n"
        "# (key_fire = Left Ctrl, Keypad 0); the game's own keys always work.\n";
    for (const SettingRow& row : kRows) {
        std::string does = row.does;
        // toupper is undefined for negative values other than EOF, which a plain char can hold;
        // hence the cast.
        does[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(does[0])));
        text += "\n" + commentLines(does + ". Takes " + valuesOf(row) + ".") + row.name + " =";
        // An empty default ends the line at '=', as in "key_left =", which reads back as no keys.
        // Otherwise a blank and the value follow: "stick_dead_zone = 50".
        if (*row.byDefault != '\0') {
            text += std::string(" ") + row.byDefault;
        }
        text += "\n";
    }
    return text;
}

std::string settingsReadmeTable() {
    std::string table =
        "| Setting | Default | Takes | Does |\n"
        "|---|---|---|---|\n";
    // An empty default is written as the plain word, since empty backquotes would not show as
    // code. The stick's row begins "| `stick_dead_zone` | `50` | 5 to 95 |".
    for (const SettingRow& row : kRows) {
        const std::string byDefault =
            *row.byDefault == '\0' ? "empty" : "`" + std::string(row.byDefault) + "`";
        table += "| `" + std::string(row.name) + "` | " + byDefault + " | " + valuesOf(row) +
                 " | " + row.does + " |\n";
    }
    return table;
}

}  // namespace host

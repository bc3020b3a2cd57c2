/*
 * Turns the text of the player's settings file into a Settings value, and creates that file when
 * there is none. loadSettings drives the run: it writes the defaults if needed, reads the file
 * back, hands the text to parseSettings and prints the warnings gathered on the way. parseSettings
 * starts from the table's defaults and has readLine lay one line after another over them. readLine
 * finds the line's row in the table, and setValue picks the reader that suits the row's kind. A
 * refused value changes nothing in Settings, so a bad line costs only itself.
 */
#include "host/sdl/settings.h"

#include <SDL2/SDL_keyboard.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "host/headless/quoted_text.h"
#include "host/sdl/settings_table.h"
#include "os/file_replace.h"
#include "os/regular_file.h"
#include "os/user_directories.h"

namespace host {

namespace {

// The refusal in setKeys and the words of valuesOf both spell this number out as "two", so they
// have to change with it.
constexpr size_t kMaxKeysPerAction = 2;
constexpr int kMaxWindowSide = 16384;

// Keys that already mean something: the game's own, and the window's.
constexpr SDL_Scancode kTakenKeys[] = {
    SDL_SCANCODE_LEFT,  SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_4,   SDL_SCANCODE_KP_6,
    SDL_SCANCODE_SPACE, SDL_SCANCODE_TAB,   SDL_SCANCODE_ESCAPE, SDL_SCANCODE_Y,
    SDL_SCANCODE_N,     SDL_SCANCODE_F7,    SDL_SCANCODE_F8,     SDL_SCANCODE_F9,
    SDL_SCANCODE_F11,   SDL_SCANCODE_F12,
};

// The result is a view into the caller's text and lives no longer than that. Dropping '\r' lets a
// file with Windows line ends read the same; '\n' is not in the set because parseSettings has
// already split there.
std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string shown(std::string_view text) {
    return quotedText(std::string(text));
}

// The number must fill the whole text: "50" is taken, while "50%" stops from_chars before the end
// and gives nothing. A leading '+' or an overflowing number gives nothing too. Both bounds are
// included.
std::optional<int> numberIn(std::string_view text, int low, int high) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// Only these lower-case spellings count; "On" or "1" gives nothing, and the caller then refuses
// the line.
std::optional<bool> onOrOff(std::string_view text) {
    for (const char* on : {"on", "yes", "true"}) {
        if (text == on) {
            return true;
        }
    }
    for (const char* off : {"off", "no", "false"}) {
        if (text == off) {
            return false;
        }
    }
    return std::nullopt;
}

// Splits at the first lower-case 'x': "1024x768" gives 1024 and 768. With "1024x768x2" the height
// text is "768x2", which numberIn refuses. Blanks around the 'x' are refused as well.
std::optional<PixelSize> sizeIn(std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto width = numberIn(text.substr(0, x), kFrameWidth, kMaxWindowSide);
    const auto height = numberIn(text.substr(x + 1), kFrameHeight, kMaxWindowSide);
    if (!width || !height) {
        return std::nullopt;
    }
    return PixelSize{*width, *height};
}

bool isTaken(SDL_Scancode key) {
    return std::find(std::begin(kTakenKeys), std::end(kTakenKeys), key) != std::end(kTakenKeys);
}

// The whole line or nothing: a key that does not do leaves the action's
// keys as they were.
bool setKeys(const SettingRow& row, std::string_view value, Settings& settings,
             std::string& problem) {
    std::vector<SDL_Scancode> chosen;
    // The test is <= so that a comma at the end still yields a last, empty name, which is refused
    // as unknown. For "A," start becomes 2, equal to the size, and the loop runs once more; for
    // "A" it becomes 2 with a size of 1, and the loop ends. An empty value skips the loop and so
    // clears the action's keys.
    for (size_t start = 0; !value.empty() && start <= value.size();) {
        const size_t comma = std::min(value.find(',', start), value.size());
        const std::string name(trimmed(value.substr(start, comma - start)));
        start = comma + 1;
        // SDL reads a name only up to a zero byte, which would make a
        // different name of it.
        const SDL_Scancode key = name.find('\0') == std::string::npos
                                     ? SDL_GetScancodeFromName(name.c_str())
                                     : SDL_SCANCODE_UNKNOWN;
        if (key == SDL_SCANCODE_UNKNOWN) {
            problem = "unknown key " + shown(name) + " for " + row.name;
        } else if (isTaken(key)) {
            problem = shown(name) + " is one of the game's or the window's own keys";
        } else if (settings.keys[key] != SDL_SCANCODE_UNKNOWN &&
                   settings.keys[key] != row.alsoDoes) {
            problem = shown(name) + " is already given to another action";
        }
        // `problem` doubles as the failure flag, so it must be empty on entry; both callers of
        // setValue pass a fresh string for each value.
        if (!problem.empty()) {
            return false;
        }
        chosen.push_back(key);
    }
    if (chosen.size() > kMaxKeysPerAction) {
        problem = std::string(row.name) + " takes at most two keys, not " + shown(value);
        return false;
    }
    // The old keys go only after every new one has passed. Clearing first also makes a later line
    // replace an earlier one: after "key_left = A" and then "key_left = B", A is free again for
    // another action.
    for (SDL_Scancode& key : settings.keys) {
        if (key == row.alsoDoes) {
            key = SDL_SCANCODE_UNKNOWN;
        }
    }
    for (SDL_Scancode key : chosen) {
        settings.keys[key] = row.alsoDoes;
    }
    return true;
}

// A failed read leaves the member at its earlier value, which is the default or what a former line
// set.
template <typename T>
bool take(std::optional<T> read, T& member) {
    if (read) {
        member = *read;
    }
    return read.has_value();
}

// `remembered` empties the member: as the last game left it.
template <typename T>
bool takeOrRemembered(std::optional<T> read, std::string_view value, std::optional<T>& member) {
    // `read` is empty when the word is "remembered", so assigning it below is what empties the
    // member. Other unreadable text leaves the member alone.
    const bool taken = read || value == "remembered";
    if (taken) {
        member = read;
    }
    return taken;
}

bool takeValue(const SettingRow& row, std::string_view value, Settings& settings) {
    if (row.number != nullptr) {
        return take(numberIn(value, row.low, row.high), settings.*row.number);
    }
    if (row.numberOrRemembered != nullptr) {
        return takeOrRemembered(numberIn(value, row.low, row.high), value,
                                settings.*row.numberOrRemembered);
    }
    if (row.onOff != nullptr) {
        return take(onOrOff(value), settings.*row.onOff);
    }
    if (row.onOffOrRemembered != nullptr) {
        return takeOrRemembered(onOrOff(value), value, settings.*row.onOffOrRemembered);
    }
    // The last kind is not tested for: a row that sets none of the members above must give
    // sizeOrRemembered, as a null member pointer must not be followed. A new kind needs its branch
    // before this line, and one in valuesOf.
    return takeOrRemembered(sizeIn(value), value, settings.*row.sizeOrRemembered);
}

// False, with the reason, for a value the row does not take.
bool setValue(const SettingRow& row, std::string_view value, Settings& settings,
              std::string& problem) {
    // Key rows set no single member but entries of the `keys` array, so they must be told apart
    // before takeValue.
    if (row.alsoDoes != SDL_SCANCODE_UNKNOWN) {
        return setKeys(row, value, settings, problem);
    }
    if (!takeValue(row, value, settings)) {
        problem = std::string(row.name) + " wants " + valuesOf(row) + ", not " + shown(value);
        return false;
    }
    return true;
}

// Names are compared exactly, case included. The pointer leads into the constant table and stays
// valid for the whole run; null means no such setting.
const SettingRow* rowNamed(std::string_view name) {
    for (const SettingRow& row : settingRows()) {
        if (name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

// Bounds what a file full of nonsense prints: with 25 bad lines, 20 are kept and `more` ends at 5.
void warn(SettingsWarnings& warnings, int line, std::string text) {
    if (warnings.shown.size() < kShownSettingsWarnings) {
        warnings.shown.push_back({line, std::move(text)});
    } else {
        ++warnings.more;
    }
}

// Only a blank line or a comment line is no setting.
void readLine(int number, std::string_view line, Settings& settings, SettingsWarnings& warnings) {
    line = trimmed(line);
    if (line.empty() || line.front() == '#') {
        return;
    }
    // The first '=' divides the line, so a value may hold one itself: "key_fire = =" names the key
    // "=". A '#' after the value is part of the value, not a comment.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        warn(warnings, number, shown(line) + " is not 'name = value'; ignored");
        return;
    }
    const std::string_view name = trimmed(line.substr(0, equals));
    const SettingRow* row = rowNamed(name);
    std::string problem;
    if (row == nullptr) {
        warn(warnings, number, "unknown setting " + shown(name) + "; ignored");
    } else if (!setValue(*row, trimmed(line.substr(equals + 1)), settings, problem)) {
        warn(warnings, number, problem + "; ignored");
    }
}

// Made whole beside `path` and linked into its place, so that a file of the
// player's that appeared meanwhile is kept and a half-written one is never
// seen.
bool writeDefaults(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    const std::string text = defaultSettingsText();
    std::string reason;
    const auto prepared = os::prepareFile(path.c_str(), text.data(), text.size(), reason);
    if (!prepared) {
        return false;
    }
    // link() never replaces an existing file, unlike a rename. EEXIST counts as success, since
    // loadSettings then reads whatever file is there. errno is looked at before the discard below,
    // which could change it.
    const bool linked = ::link(prepared->temporary.c_str(), path.c_str()) == 0 || errno == EEXIST;
    os::discard(*prepared);
    return linked;
}

}  // namespace

// Defaults pass through the same readers as the player's lines. The reason for a refusal is
// dropped here, so a default its own row does not take would silently leave the member's initial
// value.
Settings defaultSettings() {
    Settings settings;
    for (const SettingRow& row : settingRows()) {
        std::string problem;
        setValue(row, row.byDefault, settings, problem);
    }
    return settings;
}

// Lines are applied in order, and blank and comment lines are counted too, so that a warning's
// number matches the player's editor. A last line without '\n' is read like the others.
Settings parseSettings(std::string_view text, SettingsWarnings& warnings) {
    Settings settings = defaultSettings();
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        readLine(++number, text.substr(0, end), settings, warnings);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return settings;
}

std::string defaultSettingsPath() {
    return (os::userDirectory("XDG_CONFIG_HOME", ".config") / "kestrovane" / "kestrovane.conf")
        .string();
}

Settings loadSettings(const std::string& path) {
    // What a write killed before its end left.
    os::removeLeftoverTemporaries(path.c_str());
    std::error_code error;
    // symlink_status does not follow a link, so even a link to a missing file counts as something
    // of the player's and no defaults are written over it.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)) &&
        !writeDefaults(path)) {
        std::fprintf(stderr, "kestrovane: cannot write the settings file %s\n", path.c_str());
        return defaultSettings();
    }
    std::string reason;
    // A file just written is read back by the same path as an old one, which also picks up a file
    // that appeared while the defaults were being prepared.
    const auto text = os::readRegularFile(path.c_str(), kLongestSettingsFile, reason);
    if (!text) {
        std::fprintf(stderr,
                     "kestrovane: cannot read the settings file %s (%s); using the defaults\n",
                     path.c_str(), reason.c_str());
        return defaultSettings();
    }
    SettingsWarnings warnings;
    const Settings settings = parseSettings(*text, warnings);
    for (const SettingsWarning& warning : warnings.shown) {
        std::fprintf(stderr, "kestrovane: %s:%d: %s\n", path.c_str(), warning.line,
                     warning.text.c_str());
    }
    if (warnings.more > 0) {
        std::fprintf(stderr, "kestrovane: %s: and %d more\n", path.c_str(), warnings.more);
    }
    return settings;
}

}  // namespace host

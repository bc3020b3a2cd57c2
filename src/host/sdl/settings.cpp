#include "host/sdl/settings.h"

#include <SDL2/SDL_keyboard.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "os/user_directories.h"

namespace host {

namespace {

constexpr int kMaxKeysPerAction = 2;
constexpr int kMaxWindowSide = 16384;

struct KeyAction {
    const char* setting;
    const char* does;
    SDL_Scancode ownKey;
};

constexpr KeyAction kKeyActions[] = {
    {"key_left", "move the gun left", SDL_SCANCODE_LEFT},
    {"key_right", "move the gun right", SDL_SCANCODE_RIGHT},
    {"key_fire", "fire", SDL_SCANCODE_SPACE},
    {"key_pause", "pause", SDL_SCANCODE_TAB},
    {"key_desert", "desert the battle", SDL_SCANCODE_ESCAPE},
};

// Keys that already mean something: the game's own, and the window's.
constexpr SDL_Scancode kTakenKeys[] = {
    SDL_SCANCODE_LEFT,  SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_4,   SDL_SCANCODE_KP_6,
    SDL_SCANCODE_SPACE, SDL_SCANCODE_TAB,   SDL_SCANCODE_ESCAPE, SDL_SCANCODE_Y,
    SDL_SCANCODE_N,     SDL_SCANCODE_F7,    SDL_SCANCODE_F8,     SDL_SCANCODE_F9,
    SDL_SCANCODE_F11,   SDL_SCANCODE_F12,
};

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A '#' at the start of the line or after a blank begins a comment.
std::string_view withoutComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

bool parseNumber(std::string_view text, int low, int high, int& out) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

std::optional<bool> parseSwitch(std::string_view text) {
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

class SettingsParser {
  public:
    explicit SettingsParser(std::vector<SettingsWarning>& warnings) : warnings_(warnings) {}

    void line(int number, std::string_view text) {
        text = trimmed(withoutComment(text));
        if (text.empty()) {
            return;
        }
        const size_t equals = text.find('=');
        if (equals == std::string_view::npos) {
            warn(number, "'" + std::string(text) + "' is not 'name = value'; ignored");
            return;
        }
        const std::string name(trimmed(text.substr(0, equals)));
        const std::string value(trimmed(text.substr(equals + 1)));
        std::string problem;
        if (!set(name, value, problem)) {
            warn(number, problem);
        }
    }

    Settings settings;

  private:
    void warn(int number, std::string text) { warnings_.push_back({number, std::move(text)}); }

    // False, with the reason and what is used instead, for a value that does not do.
    bool set(const std::string& name, const std::string& value, std::string& problem) {
        for (const KeyAction& action : kKeyActions) {
            if (name == action.setting) {
                return setKeys(action, value, problem);
            }
        }
        const std::string defaultUsed = "; the default is used";
        int number = 0;
        if (name == "stick_dead_zone") {
            if (!parseNumber(value, 5, 95, number)) {
                problem = "stick_dead_zone wants 5 to 95, not '" + value + "'" + defaultUsed;
                return false;
            }
            settings.stickDeadZone = number;
        } else if (name == "volume") {
            if (!parseNumber(value, 0, 100, number)) {
                problem = "volume wants 0 to 100, not '" + value + "'" + defaultUsed;
                return false;
            }
            settings.volume = number;
        } else if (name == "window_size") {
            return setWindowSize(value, problem);
        } else if (name == "fullscreen" && value == "remembered") {
            settings.fullscreen.reset();
        } else if (bool* flag = switchNamed(name)) {
            const std::optional<bool> on = parseSwitch(value);
            if (!on) {
                problem = name + " wants on or off, not '" + value + "'" + defaultUsed;
                return false;
            }
            *flag = *on;
        } else if (name == "fullscreen") {
            const std::optional<bool> on = parseSwitch(value);
            if (!on) {
                problem =
                    "fullscreen wants on, off or remembered, not '" + value + "'" + defaultUsed;
                return false;
            }
            settings.fullscreen = *on;
        } else {
            problem = "unknown setting '" + name + "'; ignored";
            return false;
        }
        return true;
    }

    bool* switchNamed(const std::string& name) {
        if (name == "sound") {
            return &settings.soundOn;
        }
        if (name == "keep_running") {
            return &settings.keepRunning;
        }
        return nullptr;
    }

    bool setWindowSize(const std::string& value, std::string& problem) {
        if (value == "remembered") {
            settings.windowSize.reset();
            return true;
        }
        const size_t x = value.find('x');
        int width = 0;
        int height = 0;
        if (x == std::string::npos ||
            !parseNumber(std::string_view(value).substr(0, x), kFrameWidth, kMaxWindowSide,
                         width) ||
            !parseNumber(std::string_view(value).substr(x + 1), kFrameHeight, kMaxWindowSide,
                         height)) {
            problem = "window_size wants remembered or WIDTHxHEIGHT (at least 320x200), not '" +
                      value + "'; the default is used";
            return false;
        }
        settings.windowSize = PixelSize{width, height};
        return true;
    }

    // The whole line or nothing: a key that does not do leaves the action
    // with the game's own keys only.
    bool setKeys(const KeyAction& action, const std::string& value, std::string& problem) {
        std::vector<SDL_Scancode> chosen;
        for (size_t start = 0; !value.empty() && start <= value.size();) {
            const size_t comma = std::min(value.find(',', start), value.size());
            const std::string name(trimmed(std::string_view(value).substr(start, comma - start)));
            start = comma + 1;
            const SDL_Scancode key = SDL_GetScancodeFromName(name.c_str());
            if (key == SDL_SCANCODE_UNKNOWN) {
                problem = "unknown key '" + name + "' for " + action.setting;
            } else if (isTaken(key)) {
                problem = "'" + name + "' is one of the game's or the window's own keys";
            } else if (settings.keys[key] != SDL_SCANCODE_UNKNOWN &&
                       settings.keys[key] != action.ownKey) {
                problem = "'" + name + "' is already given to another action";
            }
            if (!problem.empty()) {
                problem += "; " + std::string(action.setting) + " has only the game's own keys";
                return false;
            }
            chosen.push_back(key);
        }
        if (chosen.size() > kMaxKeysPerAction) {
            problem = std::string(action.setting) + " takes at most two keys, not '" + value +
                      "'; it has only the game's own keys";
            return false;
        }
        for (SDL_Scancode& key : settings.keys) {
            if (key == action.ownKey) {
                key = SDL_SCANCODE_UNKNOWN;
            }
        }
        for (SDL_Scancode key : chosen) {
            settings.keys[key] = action.ownKey;
        }
        return true;
    }

    static bool isTaken(SDL_Scancode key) {
        for (SDL_Scancode taken : kTakenKeys) {
            if (key == taken) {
                return true;
            }
        }
        return false;
    }

    std::vector<SettingsWarning>& warnings_;
};

// Made whole beside `path` and linked into its place, so that a file of the
// player's that appeared meanwhile is kept and a half-written one is never seen.
bool writeIfAbsent(const std::filesystem::path& path, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::string temporary = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const bool closed = ::close(fd) == 0;
    const bool linked = written && closed && ::link(temporary.c_str(), path.c_str()) == 0;
    const bool theirs = !linked && errno == EEXIST;
    ::unlink(temporary.c_str());
    return linked || theirs;
}

}  // namespace

KeyBindings Settings::noBindings() {
    KeyBindings none;
    none.fill(SDL_SCANCODE_UNKNOWN);
    return none;
}

Settings parseSettings(std::string_view text, std::vector<SettingsWarning>& warnings) {
    SettingsParser parser(warnings);
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        parser.line(++number, text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return parser.settings;
}

std::string defaultSettingsText() {
    std::string text =
        "# Kestrovane's settings, read each time the game starts; the game wrote\n"
        "# this file once and never writes it again. A line is 'name = value';\n"
        "# '#' at the start of a line or after a blank begins a comment.\n"
        "\n"
        "# Keys of your own, beside the game's, which always work: up to two\n"
        "# for each, by their SDL names, separated by a comma\n"
        "# (e.g. key_fire = Left Ctrl, Keypad 0). Empty: the game's own only.\n";
    for (const KeyAction& action : kKeyActions) {
        text += "# Also " + std::string(action.does) + ", as " +
                SDL_GetScancodeName(action.ownKey) + " does.\n" + action.setting + " =\n";
    }
    text +=
        "\n"
        "# How far the gamepad's stick must be pushed, in percent (5 to 95).\n"
        "stick_dead_zone = 50\n"
        "\n"
        "# The sound's volume in percent (0 to 100); F7 and F8 change it in play.\n"
        "volume = 100\n"
        "# on or off; F9 turns it on and off in play.\n"
        "sound = on\n"
        "\n"
        "# The window's size, WIDTHxHEIGHT (e.g. 1280x960), or remembered: as it\n"
        "# was when the last game ended, else fitted to the screen.\n"
        "window_size = remembered\n"
        "# on, off, or remembered: as the last game ended.\n"
        "fullscreen = remembered\n"
        "\n"
        "# on: the game goes on while its window is behind others.\n"
        "keep_running = off\n";
    return text;
}

std::string defaultSettingsPath() {
    return (os::userDirectory("XDG_CONFIG_HOME", ".config") / "kestrovane" / "kestrovane.conf")
        .string();
}

Settings loadSettings(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !writeIfAbsent(path, defaultSettingsText())) {
        std::fprintf(stderr, "kestrovane: cannot write the settings file %s\n", path.c_str());
        return Settings{};
    }
    std::ifstream file(path);
    if (!file || std::filesystem::is_directory(path, error)) {
        std::fprintf(stderr, "kestrovane: cannot read the settings file %s\n", path.c_str());
        return Settings{};
    }
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::vector<SettingsWarning> warnings;
    Settings settings = parseSettings(text, warnings);
    for (const SettingsWarning& warning : warnings) {
        std::fprintf(stderr, "kestrovane: %s:%d: %s\n", path.c_str(), warning.line,
                     warning.text.c_str());
    }
    return settings;
}

}  // namespace host

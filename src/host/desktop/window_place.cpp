/*
 * Turns the window's place and sound level into one line of text and back, and settles how far
 * kept values hold for the next start. readWindowState hands the file's text to parseWindowState,
 * which takes a state whole or not at all; writeWindowState stores what windowStateText makes. The
 * two text functions must agree on the order and spelling of the words. The remaining functions
 * are pure calculations on values passed in.
 */
#include "host/desktop/window_place.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "os/file_replace.h"
#include "os/regular_file.h"
#include "os/user_directories.h"

namespace host {

namespace {

constexpr int kMaxSide = 16384;
constexpr int kMaxOffset = 1 << 20;

// The words of the text, split at blanks and line ends.
std::vector<std::string_view> words(std::string_view text) {
    // The views point into `text`, which must outlive them.
    std::vector<std::string_view> found;
    size_t start = 0;
    while ((start = text.find_first_not_of(" \t\r\n", start)) != std::string_view::npos) {
        // The last word may have no blank after it; the search then gives npos, which becomes the
        // text's length.
        const size_t end = std::min(text.find_first_of(" \t\r\n", start), text.size());
        found.push_back(text.substr(start, end - start));
        start = end;
    }
    return found;
}

// The whole word must be the number: "12px" and "+5" fail. `out` may already be overwritten when a
// number is refused for its range.
bool numberIn(std::string_view text, int low, int high, int& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size() && out >= low && out <= high;
}

bool oneOf(std::string_view text, const char* yes, const char* no, bool& out) {
    // Any word but `yes` leaves `out` false, so only the result tells `no` from a wrong word.
    out = text == yes;
    return out || text == no;
}

}  // namespace

std::string windowPlacePath() {
    return (os::userDirectory("XDG_STATE_HOME", std::filesystem::path(".local") / "state") /
            "kestrovane" / "window")
        .string();
}

std::optional<WindowState> parseWindowState(std::string_view text) {
    const std::vector<std::string_view> word = words(text);
    WindowState state;
    WindowPlace& place = state.place;
    // The five words of a state kept before the sound level was: the
    // window as it was left, the level the default.
    const bool withLevel = word.size() == 7;
    // The count is tested first, so no index below runs past the words found.
    if ((word.size() != 5 && !withLevel) || !numberIn(word[0], -kMaxOffset, kMaxOffset, place.x) ||
        !numberIn(word[1], -kMaxOffset, kMaxOffset, place.y) ||
        !numberIn(word[2], 1, kMaxSide, place.width) ||
        !numberIn(word[3], 1, kMaxSide, place.height) ||
        !oneOf(word[4], "fullscreen", "windowed", place.fullscreen)) {
        return std::nullopt;
    }
    if (withLevel && (!numberIn(word[5], 0, 100, state.level.volume) ||
                      !oneOf(word[6], "on", "off", state.level.on))) {
        return std::nullopt;
    }
    return state;
}

std::string windowStateText(const WindowState& state) {
    const WindowPlace& place = state.place;
    // Seven words, such as "-8 40 960 600 windowed 70 on".
    return std::to_string(place.x) + " " + std::to_string(place.y) + " " +
           std::to_string(place.width) + " " + std::to_string(place.height) + " " +
           (place.fullscreen ? "fullscreen" : "windowed") + " " +
           std::to_string(state.level.volume) + " " + (state.level.on ? "on" : "off") + "\n";
}

std::optional<PixelRect> screenUnder(const WindowPlace& place,
                                     const std::vector<PixelRect>& screens) {
    // Sums are taken in 64 bits so that they cannot overflow. A window at x -100, 800 wide, has
    // its middle at 300.
    const int64_t x = int64_t{place.x} + place.width / 2;
    for (const PixelRect& screen : screens) {
        // Right and bottom edges are exclusive, so adjoining screens do not both claim a point.
        if (x >= screen.x && x < int64_t{screen.x} + screen.width && place.y >= screen.y &&
            place.y < int64_t{screen.y} + screen.height) {
            return screen;
        }
    }
    return std::nullopt;
}

PixelSize boundedBy(PixelSize size, const PixelRect& screen) {
    // On a screen smaller than the frame the frame's size wins; std::clamp also needs its upper
    // bound not below its lower.
    return {std::clamp(size.width, kFrameWidth, std::max(kFrameWidth, screen.width)),
            std::clamp(size.height, kFrameHeight, std::max(kFrameHeight, screen.height))};
}

SoundLevel startLevel(std::optional<int> volume, std::optional<bool> on,
                      const std::optional<WindowState>& left) {
    const SoundLevel leftLevel = left ? left->level : SoundLevel{};
    // Each half falls back by itself: volume 30 given over a kept 80 and off starts at 30, still
    // off.
    return {volume.value_or(leftLevel.volume), on.value_or(leftLevel.on)};
}

std::optional<WindowState> readWindowState(const std::string& path) {
    std::error_code error;
    // The link itself is looked at, so a dangling one does not count as no file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        return std::nullopt;
    }
    std::string reason;
    const auto text = os::readRegularFile(path.c_str(), kLongestWindowState, reason);
    if (!text) {
        std::fprintf(stderr, "kestrovane: cannot read %s (%s); the window starts afresh\n",
                     path.c_str(), reason.c_str());
        return std::nullopt;
    }
    return parseWindowState(*text);
}

bool writeWindowState(const std::string& path, const WindowState& state) {
    std::error_code error;
    // An error here is not reported by itself; the result is that of the replacement.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string text = windowStateText(state);
    std::string reason;
    return os::replaceFile(path.c_str(), text.data(), text.size(), reason);
}

}  // namespace host

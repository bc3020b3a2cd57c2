#include "host/desktop/window_place.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "os/file_replace.h"
#include "os/user_directories.h"

namespace host {

namespace {

constexpr int kMaxSide = 16384;
constexpr int kMaxOffset = 1 << 20;

}  // namespace

std::string windowPlacePath() {
    return (os::userDirectory("XDG_STATE_HOME", std::filesystem::path(".local") / "state") /
            "kestrovane" / "window")
        .string();
}

std::optional<WindowPlace> parseWindowPlace(std::string_view text) {
    std::istringstream in{std::string(text)};
    WindowPlace place;
    std::string fullscreen;
    std::string rest;
    if (!(in >> place.x >> place.y >> place.width >> place.height >> fullscreen) || (in >> rest) ||
        place.width < 1 || place.width > kMaxSide || place.height < 1 || place.height > kMaxSide ||
        std::abs(place.x) > kMaxOffset || std::abs(place.y) > kMaxOffset ||
        (fullscreen != "fullscreen" && fullscreen != "windowed")) {
        return std::nullopt;
    }
    place.fullscreen = fullscreen == "fullscreen";
    return place;
}

std::string windowPlaceText(const WindowPlace& place) {
    return std::to_string(place.x) + " " + std::to_string(place.y) + " " +
           std::to_string(place.width) + " " + std::to_string(place.height) + " " +
           (place.fullscreen ? "fullscreen" : "windowed") + "\n";
}

bool onSomeScreen(const WindowPlace& place, const std::vector<PixelRect>& screens) {
    const int x = place.x + place.width / 2;
    for (const PixelRect& screen : screens) {
        if (x >= screen.x && x < screen.x + screen.width && place.y >= screen.y &&
            place.y < screen.y + screen.height) {
            return true;
        }
    }
    return false;
}

std::optional<WindowPlace> readWindowPlace(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        return std::nullopt;
    }
    return parseWindowPlace(
        std::string{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()});
}

bool writeWindowPlace(const std::string& path, const WindowPlace& place) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    const std::string text = windowPlaceText(place);
    std::string reason;
    return os::replaceFile(path.c_str(), text.data(), text.size(), reason);
}

}  // namespace host

// Where the window was when the last game ended: its size, its place and
// whether it filled the screen, kept for the next start in a small file of
// the game's own, apart from the player's settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/desktop/picture_layout.h"

namespace host {

struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

// $XDG_STATE_HOME/kestrovane/window, else ~/.local/state/kestrovane/window.
std::string windowPlacePath();

// Nothing for a file that is missing or does not hold a whole place.
std::optional<WindowPlace> parseWindowPlace(std::string_view text);
std::string windowPlaceText(const WindowPlace& place);

// Whether the middle of the window's top edge, where it is taken hold of,
// is on one of the screens.
bool onSomeScreen(const WindowPlace& place, const std::vector<PixelRect>& screens);

// How the window first shows: the player's size and full screen, where
// given, over those it was left with; the place it was left at when that is
// on a screen, else the middle of the screen.
struct WindowStart {
    std::optional<WindowPlace> remembered;
    std::optional<PixelSize> size;
    std::optional<bool> fullscreen;
};

std::optional<WindowPlace> readWindowPlace(const std::string& path);
// Replaced whole, or left as it was.
bool writeWindowPlace(const std::string& path, const WindowPlace& place);

}  // namespace host

// Where the window was when the last game ended: its size, its place and
// whether it filled the screen, with the sound level the player left, kept
// for the next start in a small file of the game's own, apart from the
// player's settings.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/desktop/picture_layout.h"
#include "host/realtime/sound_level.h"

namespace host {

// x and y are the top left corner of the window's frame, its borders
// included, as a window manager places it; width and height its inside.
struct WindowPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
};

struct WindowState {
    WindowPlace place;
    SoundLevel level;
};

// $XDG_STATE_HOME/kestrovane/window, else ~/.local/state/kestrovane/window.
std::string windowPlacePath();

// Nothing for text that does not hold a whole state.
std::optional<WindowState> parseWindowState(std::string_view text);
std::string windowStateText(const WindowState& state);

// The screen under the middle of the window's top edge, where it is taken
// hold of, if any.
std::optional<PixelRect> screenUnder(const WindowPlace& place,
                                     const std::vector<PixelRect>& screens);

// No larger than the screen, which is all a window can show.
PixelSize boundedBy(PixelSize size, const PixelRect& screen);

// How the window first shows: the player's size and full screen, where
// given, over those it was left with; the place it was left at when that is
// on a screen, else the middle of the screen.
struct WindowStart {
    std::optional<WindowPlace> remembered;
    std::optional<PixelSize> size;
    std::optional<bool> fullscreen;
};

// The sound level to start with: the player's volume and sound setting,
// where given, over those the last game left.
SoundLevel startLevel(std::optional<int> volume, std::optional<bool> on,
                      const std::optional<WindowState>& left);

// The longest state file that is read.
constexpr size_t kLongestWindowState = 1024;

// Nothing when there is no state file; a file that cannot be read, or
// something else in its place, is also named in a warning.
std::optional<WindowState> readWindowState(const std::string& path);
// Replaced whole, or left as it was.
bool writeWindowState(const std::string& path, const WindowState& state);

}  // namespace host

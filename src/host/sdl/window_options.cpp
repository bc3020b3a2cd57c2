/*
 * Completes the command line's options with the settings file, the window's place file and a check
 * of standard input.
 */
#include "host/sdl/window_options.h"

#include "host/desktop/window_place.h"

namespace host {

WindowOptions playerWindowOptions(WindowOptions asked, const std::string& configFile) {
    asked.settings = loadSettings(configFile.empty() ? defaultSettingsPath() : configFile);
    // Either source can turn this on.
    asked.keepRunning = asked.keepRunning || asked.settings.keepRunning;
    asked.placeFile = windowPlacePath();
    asked.textInWindow = noTerminalToTypeIn();
    return asked;
}

}  // namespace host

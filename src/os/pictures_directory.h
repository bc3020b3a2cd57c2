// The desktop's own folder for pictures, as the desktop names it in
// ~/.config/user-dirs.dirs (XDG_PICTURES_DIR="$HOME/Bilder"), read as text:
// nothing in it is ever run.
#pragma once

#include <optional>
#include <string>

namespace os {

// The XDG_PICTURES_DIR line of a user-dirs.dirs file: a double-quoted path,
// absolute or starting with $HOME, with \ before a quote, a backslash, $ or
// `. Nothing for a file without a usable line, or one naming home itself
// (which turns the folder off).
std::optional<std::string> picturesDirFromUserDirs(const std::string& fileText,
                                                   const std::string& home);

// $XDG_PICTURES_DIR, else the one in $XDG_CONFIG_HOME (or ~/.config)/user-dirs.dirs,
// else ~/Pictures.
std::string picturesDirectory();

}  // namespace os

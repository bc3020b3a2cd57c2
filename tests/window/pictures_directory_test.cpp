// The desktop's pictures folder, read from user-dirs.dirs as text.
#include "os/pictures_directory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace os {
namespace {

// The rows also fix smaller rules: blanks before the name are allowed, the last line may lack its
// newline, and a later assignment replaces an earlier one. Backslash escapes are undone inside the
// quotes, so \$shots gives a plain $shots. The result has to be an absolute path.
TEST(PicturesDirFromUserDirs, ReadsTheQuotedPathAndOnlyALeadingHome) {
    const struct {
        const char* file;
        // nullopt means that the text names no usable folder, whether the line is missing,
        // malformed or turned off.
        std::optional<std::string> expected;
    } cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/ana/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/photos/ana\"\n", "/srv/photos/ana"},
        {"  XDG_PICTURES_DIR=\"$HOME/My \\\"best\\\" \\$shots\"", "/home/ana/My \"best\" $shots"},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/ana/b"},
        // Nothing but a leading $HOME is expanded, and nothing is run.
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$(rm -rf ~)/x\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"`id`\"\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"/tmp/$USER\"\n", "/tmp/$USER"},
        {"XDG_PICTURES_DIR=relative/path\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"$HOME/unclosed\n", std::nullopt},
        {"XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
        // Set to home itself, the folder is turned off.
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},
        {"#XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_MUSIC_DIR=\"$HOME/Musik\"\n", std::nullopt},
        {"", std::nullopt},
    };
    // The file's text and the home are both passed in, so the cases need neither a real file nor a
    // changed environment. A failure prints the text that caused it.
    for (const auto& c : cases) {
        EXPECT_EQ(picturesDirFromUserDirs(c.file, "/home/ana"), c.expected) << c.file;
    }
    EXPECT_EQ(picturesDirFromUserDirs("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", ""), std::nullopt)
        << "no home to put it in";
}

}  // namespace
}  // namespace os

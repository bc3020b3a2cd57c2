/*
 * Checks how settings text becomes values, which lines are refused with a warning, and how the
 * file on disk is created, read and kept. The parsing tests hand strings to parseSettings and
 * compare the outcome with defaultSettings, field by field or through a shared comparison helper.
 * The file tests call loadSettings on paths in a scratch directory, directly where the returned
 * values matter. Where reading could block or the error stream is examined, the load runs in a
 * child with a time limit, so a hang fails one test instead of stopping the run.
 */
#include "host/sdl/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/sdl/settings_table.h"
#include "os/file_replace.h"
#include "support/scoped_environment.h"
#include "support/scratch_directory.h"
#include "support/timed_child.h"

namespace host {
namespace {

// Reduces the shown warnings to their line numbers, so a test can compare the whole list at once.
// Warnings that were merely counted in `more` are not in it.
std::vector<int> warningLines(const SettingsWarnings& warnings) {
    std::vector<int> lines;
    for (const SettingsWarning& warning : warnings.shown) {
        lines.push_back(warning.line);
    }
    return lines;
}

// Meant for failure messages, which are also built from an empty list; the check keeps front()
// from being called on one.
std::string firstWarning(const SettingsWarnings& warnings) {
    return warnings.shown.empty() ? "" : warnings.shown.front().text;
}

// Uses EXPECT throughout, so one run reports every field that differs, with the context naming the
// input.
void expectSame(const Settings& a, const Settings& b, const std::string& context) {
    EXPECT_EQ(a.keys, b.keys) << context;
    EXPECT_EQ(a.stickDeadZone, b.stickDeadZone) << context;
    EXPECT_EQ(a.volume, b.volume) << context;
    EXPECT_EQ(a.soundOn, b.soundOn) << context;
    // Compares whether a size is present, not its width and height; GoodLinesSetTheirSettings
    // checks those.
    EXPECT_EQ(a.windowSize.has_value(), b.windowSize.has_value()) << context;
    EXPECT_EQ(a.fullscreen, b.fullscreen) << context;
    EXPECT_EQ(a.keepRunning, b.keepRunning) << context;
}

// Binary mode keeps line endings as they are on disk, since callers compare whole texts. A file
// that cannot be opened gives an empty string, not an error.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Settings, TheDefaultFileReadsBackAsTheDefaults) {
    SettingsWarnings warnings;
    const Settings read = parseSettings(defaultSettingsText(), warnings);
    EXPECT_TRUE(warnings.shown.empty()) << firstWarning(warnings);
    expectSame(read, defaultSettings(), "the default file");
    expectSame(parseSettings("", warnings), defaultSettings(), "an empty file");
    EXPECT_EQ(defaultSettings().stickDeadZone, 50);
    EXPECT_FALSE(defaultSettings().volume) << "the volume the last game left";
    // Every setting is written at its default, with a comment above it.
    const std::string text = defaultSettingsText();
    for (const SettingRow& row : settingRows()) {
        // The leading newline ties the match to the start of a line, so the name inside a comment
        // does not count. A row with an empty default is sought as "name =" with no space after
        // the sign.
        const std::string line = std::string("\n") + row.name + " =" +
                                 (*row.byDefault != '\0' ? " " : "") + row.byDefault + "\n";
        const size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos) << row.name;
        // `at` is the newline that ends the line above, so the search starts one character earlier
        // to find where that line begins. If it is the first line of the text, rfind gives npos,
        // and npos + 1 wraps to 0, its first character.
        const size_t lineBefore = text.rfind('\n', at - 1);
        EXPECT_EQ(text[lineBefore + 1], '#') << row.name;
    }
}

TEST(Settings, TheReadmeShowsTheTable) {
    const std::string readme = fileText(KESTROVANE_README);
    // An unreadable README also reads as empty; stopping here keeps that apart from a table that
    // is out of date.
    ASSERT_FALSE(readme.empty());
    EXPECT_NE(readme.find(settingsReadmeTable()), std::string::npos)
        << "README.md's table of settings is not, line for line:\n"
        << settingsReadmeTable();
}

TEST(Settings, GoodLinesSetTheirSettings) {
    SettingsWarnings warnings;
    // The lines vary the layout on purpose: indentation, no spaces around the sign, a carriage
    // return before the newline, names in another case. A '#' opens a comment only at the start of
    // a line, after blanks at most; behind the equals sign it belongs to the value, so "Keypad #"
    // and "#" are key names.
    const Settings settings = parseSettings(
        "# comment\n"
        "\n"
        "   # an indented comment\n"
        "  key_fire = Left Ctrl, keypad 0\n"
        "key_left=A\n"
        "key_right = D\r\n"
        "key_pause = Keypad #\n"
        "key_desert = #\n"
        "stick_dead_zone = 30\n"
        "volume = 30\n"
        "sound = off\n"
        "window_size = 1280x960\n"
        "fullscreen = yes\n"
        "keep_running = on\n",
        warnings);
    EXPECT_TRUE(warnings.shown.empty()) << firstWarning(warnings);
    // `keys` is indexed by the key pressed and holds the key the game gets for it: Left Ctrl under
    // key_fire arrives as Space.
    EXPECT_EQ(settings.keys[SDL_SCANCODE_LCTRL], SDL_SCANCODE_SPACE);
    EXPECT_EQ(settings.keys[SDL_SCANCODE_KP_0], SDL_SCANCODE_SPACE);
    EXPECT_EQ(settings.keys[SDL_SCANCODE_A], SDL_SCANCODE_LEFT);
    EXPECT_EQ(settings.keys[SDL_SCANCODE_D], SDL_SCANCODE_RIGHT);
    EXPECT_EQ(settings.keys[SDL_SCANCODE_KP_HASH], SDL_SCANCODE_TAB);
    EXPECT_EQ(settings.keys[SDL_SCANCODE_NONUSHASH], SDL_SCANCODE_ESCAPE);
    // With key_fire given to other keys, Space itself no longer stands for anything.
    EXPECT_EQ(settings.keys[SDL_SCANCODE_SPACE], SDL_SCANCODE_UNKNOWN);
    EXPECT_EQ(settings.stickDeadZone, 30);
    EXPECT_EQ(settings.volume, 30);
    EXPECT_EQ(settings.soundOn, false);
    // Must be an ASSERT, because the next lines dereference the optional.
    ASSERT_TRUE(settings.windowSize);
    EXPECT_EQ(settings.windowSize->width, 1280);
    EXPECT_EQ(settings.windowSize->height, 960);
    EXPECT_EQ(settings.fullscreen, true);
    EXPECT_TRUE(settings.keepRunning);

    // A later "remembered" takes back what an earlier line set, so neither the 30 nor the "on"
    // survives.
    const Settings back = parseSettings(
        "volume = 30\nvolume = remembered\nsound = on\nsound = remembered\n", warnings);
    EXPECT_FALSE(back.volume);
    EXPECT_FALSE(back.soundOn);
}

TEST(Settings, EachBadLineIsOneWarningWithItsNumberAndChangesNothing) {
    struct Case {
        // A std::string and not a C string, because one case carries a zero byte in its middle.
        std::string line;
        // A fragment to be found anywhere in the warning, so a case can check the part that
        // matters to it.
        const char* says;
    };
    // A comment after a value is part of the value, and a trailing comma asks for a second key
    // with an empty name. The zero byte case passes its length, 17: twelve characters up to B, the
    // zero byte and four of "junk"; without it the string would end at B.
    const Case cases[] = {
        {"colour = red", "unknown setting 'colour'; ignored"},
        {"volume 30", "'volume 30' is not 'name = value'"},
        {"volume = 101", "volume wants 0 to 100 or remembered, not '101'; ignored"},
        {"volume = -1", "volume wants 0 to 100"},
        {"volume = 30%", "volume wants 0 to 100 or remembered, not '30%'"},
        {"volume =", "volume wants 0 to 100 or remembered, not ''"},
        {"volume = 30 # loud", "not '30 # loud'"},
        {"stick_dead_zone = 99", "stick_dead_zone wants 5 to 95, not '99'"},
        {"sound = maybe", "sound wants on, off or remembered, not 'maybe'"},
        {"keep_running = 1", "keep_running wants on or off"},
        {"keep_running = remembered", "keep_running wants on or off"},
        {"fullscreen = sometimes", "fullscreen wants on, off or remembered"},
        {"window_size = 100x100", "window_size wants WIDTHxHEIGHT"},
        {"window_size = 1280", "window_size wants"},
        {"window_size = 1280x960x2", "window_size wants"},
        {"key_fire = Left Control", "unknown key 'Left Control' for key_fire"},
        {"key_fire = B,", "unknown key '' for key_fire"},
        {"key_fire = B, C, D", "key_fire takes at most two keys"},
        {"key_fire = Tab", "'Tab' is one of the game's or the window's own keys"},
        {"key_fire = Y", "one of the game's or the window's own keys"},
        {"key_fire = F9", "one of the game's or the window's own keys"},
        {"key_pause = A", "'A' is already given to another action"},
        // What SDL would read as B, cut at the zero byte.
        {std::string("key_fire = B\0junk", 17), "unknown key 'B\\x00junk'"},
        // What a terminal would obey is shown, not sent.
        {"col\x1b[2J\x07our = red", "unknown setting 'col\\x1B[2J\\x07our'"},
    };
    for (const Case& c : cases) {
        SettingsWarnings warnings;
        // The bad line is third, after a good line and a comment, so the number expected below
        // also proves that comment lines are counted. Giving A to key_left first is what makes
        // "key_pause = A" a clash.
        const std::string text = "key_left = A\n# between\n" + c.line + "\nvolume = 40\n";
        const Settings settings = parseSettings(text, warnings);
        // Stops the test if there is no warning, since shown[0] is read next.
        ASSERT_EQ(warnings.shown.size(), 1u) << c.line;
        EXPECT_EQ(warnings.shown[0].line, 3) << c.line;
        EXPECT_NE(warnings.shown[0].text.find(c.says), std::string::npos)
            << c.line << " gave: " << warnings.shown[0].text;
        // The lines around it still count; the bad one changed nothing.
        Settings expected = defaultSettings();
        // Apart from the entry for A, the whole key table has to equal the default one, so a key
        // set by half of a refused line would show up.
        expected.keys[SDL_SCANCODE_A] = SDL_SCANCODE_LEFT;
        expected.volume = 40;
        expectSame(settings, expected, c.line);
    }
}

TEST(Settings, AWarningShowsALongLineCutShort) {
    SettingsWarnings warnings;
    // The value is 1,048,576 nines, yet the warning must stay under 200 characters.
    parseSettings("volume = " + std::string(1 << 20, '9') + "\n", warnings);
    ASSERT_EQ(warnings.shown.size(), 1u);
    EXPECT_LT(warnings.shown[0].text.size(), 200u);
    // The dots stand inside the closing quote, so the reader can tell that the value was cut.
    EXPECT_NE(warnings.shown[0].text.find("99...'"), std::string::npos);
}

TEST(Settings, TwentyWarningsAreShownAndTheRestCounted) {
    std::string text;
    for (int i = 0; i < 100; ++i) {
        text += "bad line\n";
    }
    SettingsWarnings warnings;
    parseSettings(text, warnings);
    EXPECT_EQ(warnings.shown.size(), 20u);
    EXPECT_EQ(warnings.shown.back().line, 20);
    EXPECT_EQ(warnings.more, 80);
}

TEST(Settings, ALaterLineForTheSameActionReplacesItsKeys) {
    SettingsWarnings warnings;
    const Settings settings =
        parseSettings("key_fire = A\nkey_fire = B\nkey_left = A\nkey_right = B\n", warnings);
    EXPECT_EQ(warningLines(warnings), std::vector<int>{4});
    EXPECT_EQ(settings.keys[SDL_SCANCODE_A], SDL_SCANCODE_LEFT);
    EXPECT_EQ(settings.keys[SDL_SCANCODE_B], SDL_SCANCODE_SPACE);
}

using SettingsFileTest = testenv::ScratchDirectoryTest;

// Loads in a child given `seconds`, with what it said on the error stream.
bool loadsInTime(const std::string& path, unsigned seconds, std::string& said) {
    // The settings loaded in the child stay there, so the comparison is made in the child and
    // comes back as one yes or no. The dead zone can stand for the defaults because no file used
    // with this helper sets it.
    return testenv::trueInTime(
        seconds,
        [&] { return loadSettings(path).stickDeadZone == defaultSettings().stickDeadZone; }, said);
}

TEST_F(SettingsFileTest, WrittenOnceWithTheDefaultsAndNeverAgain) {
    // The directory "new" does not exist yet, so the load has to create it along with the file.
    const std::filesystem::path path = directory_ / "new" / "kestrovane.conf";
    Settings settings = loadSettings(path.string());
    EXPECT_EQ(settings.stickDeadZone, 50);
    EXPECT_EQ(fileText(path), defaultSettingsText());
    EXPECT_EQ(std::filesystem::directory_iterator(path.parent_path())->path(), path)
        << "no temporary file is left beside it";

    const std::string players = "# mine\nvolume = 30\nbogus = 1\n";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(path) << players;
    settings = loadSettings(path.string());
    EXPECT_EQ(settings.volume, 30);
    EXPECT_EQ(fileText(path), players) << "the player's file, bad line and all, is kept";
}

TEST_F(SettingsFileTest, WhatAKilledFirstWriteLeftIsRemoved) {
    const std::filesystem::path path = directory_ / "kestrovane.conf";
    const std::string text = defaultSettingsText();
    std::string reason;
    // Runs the first step of a write and nothing after it, leaving what a process killed at that
    // point would leave.
    const auto killed = os::prepareFile(path.c_str(), text.data(), text.size(), reason);
    ASSERT_TRUE(killed) << reason;
    loadSettings(path.string());
    EXPECT_FALSE(std::filesystem::exists(killed->temporary));
    EXPECT_EQ(fileText(path), text);
}

TEST_F(SettingsFileTest, WhatIsNoPlainFileThereGivesOneWarningAndTheDefaults) {
    // A plain file where the path below needs a directory, so the settings file can be neither
    // opened nor created.
    std::ofstream(directory_ / "file") << "x";
    std::filesystem::create_directory(directory_ / "dir.conf");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here.
    ASSERT_EQ(::mkfifo((directory_ / "fifo.conf").c_str(), 0600), 0);
    // Reading to the end of this one would never finish.
    std::filesystem::create_symlink("/dev/zero", directory_ / "zero.conf");
    std::filesystem::create_symlink("nowhere", directory_ / "dangling.conf");
    // One byte over the limit. The content is blank lines, which give no warnings of their own, so
    // the single warning must be about the length.
    std::ofstream(directory_ / "long.conf") << std::string(kLongestSettingsFile + 1, '\n');
    for (const char* name : {"file/kestrovane.conf", "dir.conf", "fifo.conf", "zero.conf",
                             "dangling.conf", "long.conf"}) {
        const std::string path = (directory_ / name).string();
        std::string said;
        EXPECT_TRUE(loadsInTime(path, 5, said)) << name << " did not load in time: " << said;
        // Counts newlines: one warning is one line on the error stream.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(path), std::string::npos) << said;
    }
    EXPECT_FALSE(std::filesystem::exists(directory_ / "nowhere"))
        << "nothing is written through a dangling link";
}

TEST_F(SettingsFileTest, ManyBadLinesGiveTwentyWarningsAndACount) {
    const std::filesystem::path path = directory_ / "kestrovane.conf";
    std::string text;
    for (int i = 0; i < 1000; ++i) {
        text += "\x1b[31mred\n";
    }
    std::ofstream(path) << text;
    std::string said;
    EXPECT_TRUE(loadsInTime(path.string(), 5, said));
    // Twenty warnings and the closing count make 21 lines, and 1000 - 20 leaves the 980 named in
    // it.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 21) << said;
    EXPECT_NE(said.find(path.string() + ": and 980 more\n"), std::string::npos) << said;
    // The warnings quote the bad lines, so the escape byte in each must have been turned into
    // visible text.
    EXPECT_EQ(said.find('\x1b'), std::string::npos);
}

TEST(Settings, TheFileIsUnderTheConfigHome) {
    const ScopedEnvironment home("HOME", "/home/player");
    {
        // The inner block ends this object before the loop sets the same variable again.
        const ScopedEnvironment config("XDG_CONFIG_HOME", "/elsewhere");
        EXPECT_EQ(defaultSettingsPath(), "/elsewhere/kestrovane/kestrovane.conf");
    }
    // An empty or relative value counts as not set, and the path falls back to .config under HOME.
    for (const char* unusable : {"", "relative/config"}) {
        const ScopedEnvironment config("XDG_CONFIG_HOME", unusable);
        EXPECT_EQ(defaultSettingsPath(), "/home/player/.config/kestrovane/kestrovane.conf");
    }
}

}  // namespace
}  // namespace host

#include "host/sdl/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace host {
namespace {

std::vector<int> warningLines(const std::vector<SettingsWarning>& warnings) {
    std::vector<int> lines;
    for (const SettingsWarning& warning : warnings) {
        lines.push_back(warning.line);
    }
    return lines;
}

TEST(Settings, TheDefaultFileReadsBackAsTheDefaults) {
    std::vector<SettingsWarning> warnings;
    const Settings read = parseSettings(defaultSettingsText(), warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front().line << ": " << warnings.front().text;
    const Settings defaults;
    EXPECT_EQ(read.keys, defaults.keys);
    EXPECT_EQ(read.stickDeadZone, defaults.stickDeadZone);
    EXPECT_EQ(read.volume, defaults.volume);
    EXPECT_EQ(read.soundOn, defaults.soundOn);
    EXPECT_FALSE(read.windowSize);
    EXPECT_FALSE(read.fullscreen);
    EXPECT_EQ(read.keepRunning, defaults.keepRunning);
    // Every setting is written, with a comment above it.
    const std::string text = defaultSettingsText();
    for (const char* name : {"key_left =", "key_right =", "key_fire =", "key_pause =",
                             "key_desert =", "stick_dead_zone =", "volume =", "sound =",
                             "window_size =", "fullscreen =", "keep_running ="}) {
        const size_t at = text.find(std::string("\n") + name);
        ASSERT_NE(at, std::string::npos) << name;
        const size_t lineBefore = text.rfind('\n', at - 1);
        EXPECT_EQ(text[lineBefore + 1], '#') << name;
    }
}

TEST(Settings, GoodLinesSetTheirSettings) {
    std::vector<SettingsWarning> warnings;
    const Settings settings = parseSettings(
        "# comment\n"
        "\n"
        "  key_fire = Left Ctrl, keypad 0   # blanks and case do not matter\n"
        "key_left=A\n"
        "key_right = D\r\n"
        "key_pause =\n"
        "key_desert = Left Alt\n"
        "stick_dead_zone = 30\n"
        "volume = 30\n"
        "sound = off\n"
        "window_size = 1280x960\n"
        "fullscreen = yes\n"
        "keep_running = on\n",
        warnings);
    EXPECT_TRUE(warnings.empty()) << warnings.front().line << ": " << warnings.front().text;
    EXPECT_EQ(settings.keys[SDL_SCANCODE_LCTRL], SDL_SCANCODE_SPACE);
    EXPECT_EQ(settings.keys[SDL_SCANCODE_KP_0], SDL_SCANCODE_SPACE);
    EXPECT_EQ(settings.keys[SDL_SCANCODE_A], SDL_SCANCODE_LEFT);
    EXPECT_EQ(settings.keys[SDL_SCANCODE_D], SDL_SCANCODE_RIGHT);
    EXPECT_EQ(settings.keys[SDL_SCANCODE_LALT], SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(settings.keys[SDL_SCANCODE_SPACE], SDL_SCANCODE_UNKNOWN);
    EXPECT_EQ(settings.stickDeadZone, 30);
    EXPECT_EQ(settings.volume, 30);
    EXPECT_FALSE(settings.soundOn);
    ASSERT_TRUE(settings.windowSize);
    EXPECT_EQ(settings.windowSize->width, 1280);
    EXPECT_EQ(settings.windowSize->height, 960);
    EXPECT_EQ(settings.fullscreen, true);
    EXPECT_TRUE(settings.keepRunning);
}

TEST(Settings, EachBadLineIsOneWarningWithItsNumberAndLeavesTheDefault) {
    struct Case {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"colour = red", "unknown setting 'colour'"},
        {"volume 30", "is not 'name = value'"},
        {"volume = 101", "volume wants 0 to 100, not '101'"},
        {"volume = -1", "volume wants 0 to 100"},
        {"volume = 30%", "volume wants 0 to 100, not '30%'"},
        {"volume =", "volume wants 0 to 100, not ''"},
        {"stick_dead_zone = 99", "stick_dead_zone wants 5 to 95"},
        {"sound = maybe", "sound wants on or off, not 'maybe'"},
        {"keep_running = 1", "keep_running wants on or off"},
        {"fullscreen = sometimes", "fullscreen wants on, off or remembered"},
        {"window_size = 100x100", "window_size wants remembered or WIDTHxHEIGHT"},
        {"window_size = 1280", "window_size wants"},
        {"window_size = 1280x960x2", "window_size wants"},
        {"key_fire = Left Control", "unknown key 'Left Control' for key_fire"},
        {"key_fire = B,", "unknown key '' for key_fire"},
        {"key_fire = B, C, D", "key_fire takes at most two keys"},
        {"key_fire = Tab", "'Tab' is one of the game's or the window's own keys"},
        {"key_fire = Y", "one of the game's or the window's own keys"},
        {"key_fire = F9", "one of the game's or the window's own keys"},
        {"key_pause = A", "'A' is already given to another action"},
    };
    for (const Case& c : cases) {
        std::vector<SettingsWarning> warnings;
        const std::string text =
            std::string("key_left = A\n# between\n") + c.line + "\nvolume = 40\n";
        const Settings settings = parseSettings(text, warnings);
        ASSERT_EQ(warnings.size(), 1u) << c.line;
        EXPECT_EQ(warnings[0].line, 3) << c.line;
        EXPECT_NE(warnings[0].text.find(c.says), std::string::npos)
            << c.line << " gave: " << warnings[0].text;
        // The lines around it still count; the bad one changed nothing.
        EXPECT_EQ(settings.keys[SDL_SCANCODE_A], SDL_SCANCODE_LEFT) << c.line;
        EXPECT_EQ(settings.volume, 40) << c.line;
        EXPECT_EQ(settings.stickDeadZone, 50) << c.line;
        EXPECT_TRUE(settings.soundOn) << c.line;
        EXPECT_FALSE(settings.windowSize) << c.line;
        EXPECT_FALSE(settings.fullscreen) << c.line;
        EXPECT_FALSE(settings.keepRunning) << c.line;
        EXPECT_EQ(settings.keys[SDL_SCANCODE_B], SDL_SCANCODE_UNKNOWN) << c.line;
        EXPECT_EQ(settings.keys[SDL_SCANCODE_LCTRL], SDL_SCANCODE_UNKNOWN) << c.line;
    }
}

TEST(Settings, ALaterLineForTheSameActionReplacesItsKeys) {
    std::vector<SettingsWarning> warnings;
    const Settings settings =
        parseSettings("key_fire = A\nkey_fire = B\nkey_left = A\nkey_right = B\n", warnings);
    EXPECT_EQ(warningLines(warnings), std::vector<int>{4});
    EXPECT_EQ(settings.keys[SDL_SCANCODE_A], SDL_SCANCODE_LEFT);
    EXPECT_EQ(settings.keys[SDL_SCANCODE_B], SDL_SCANCODE_SPACE);
}

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/kestrovane-settings-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        directory_ = name;
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    static std::string contents(const std::filesystem::path& path) {
        std::ifstream file(path);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path directory_;
};

TEST_F(SettingsFileTest, WrittenOnceWithTheDefaultsAndNeverAgain) {
    const std::filesystem::path path = directory_ / "new" / "kestrovane.conf";
    Settings settings = loadSettings(path.string());
    EXPECT_EQ(settings.volume, 100);
    EXPECT_EQ(contents(path), defaultSettingsText());
    EXPECT_EQ(std::filesystem::directory_iterator(path.parent_path())->path(), path)
        << "no temporary file is left beside it";

    const std::string players = "# mine\nvolume = 30\nbogus = 1\n";
    std::ofstream(path) << players;
    settings = loadSettings(path.string());
    EXPECT_EQ(settings.volume, 30);
    EXPECT_EQ(contents(path), players) << "the player's file, bad line and all, is kept";
}

TEST_F(SettingsFileTest, AnUnwritableOrUnreadablePlaceGivesTheDefaults) {
    const std::filesystem::path blocked = directory_ / "file";
    std::ofstream(blocked) << "x";
    EXPECT_EQ(loadSettings((blocked / "kestrovane.conf").string()).volume, 100);
    std::filesystem::create_directory(directory_ / "dir.conf");
    EXPECT_EQ(loadSettings((directory_ / "dir.conf").string()).volume, 100);
}

// Sets a variable for the test's length.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Settings, TheFileIsUnderTheConfigHome) {
    const ScopedVariable home("HOME", "/home/player");
    {
        const ScopedVariable config("XDG_CONFIG_HOME", "/elsewhere");
        EXPECT_EQ(defaultSettingsPath(), "/elsewhere/kestrovane/kestrovane.conf");
    }
    for (const char* unusable : {"", "relative/config"}) {
        const ScopedVariable config("XDG_CONFIG_HOME", unusable);
        EXPECT_EQ(defaultSettingsPath(), "/home/player/.config/kestrovane/kestrovane.conf");
    }
}

}  // namespace
}  // namespace host

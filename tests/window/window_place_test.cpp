#include "host/desktop/window_place.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/scoped_environment.h"

namespace host {
namespace {

TEST(WindowPlace, ReadsBackWhatItWrites) {
    const WindowPlace place{-40, 1100, 1280, 960, true};
    const auto read = parseWindowPlace(windowPlaceText(place));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->x, -40);
    EXPECT_EQ(read->y, 1100);
    EXPECT_EQ(read->width, 1280);
    EXPECT_EQ(read->height, 960);
    EXPECT_TRUE(read->fullscreen);
}

TEST(WindowPlace, ADamagedFileIsNotUsed) {
    for (const char* text :
         {"", "10 20 640", "10 20 640 480", "10 20 640 480 maximised", "10 20 0 480 windowed",
          "10 20 640 99999 windowed", "10 20 640 480 windowed extra", "a b c d windowed"}) {
        EXPECT_FALSE(parseWindowPlace(text)) << text;
    }
}

TEST(WindowPlace, APlaceOffEveryScreenIsNotUsed) {
    const std::vector<PixelRect> screens{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        WindowPlace place;
        bool used;
    };
    const Case cases[] = {
        {{100, 100, 1280, 960, false}, true},
        {{2000, 500, 640, 480, false}, true},    // on the second screen
        {{-600, 10, 1280, 960, false}, true},    // half off, its top's middle on
        {{-1000, 10, 1280, 960, false}, false},  // its top's middle off
        {{100, 1100, 640, 480, false}, false},   // below the first screen
        {{3300, 0, 640, 480, false}, false},     // a screen since unplugged
    };
    for (const Case& c : cases) {
        EXPECT_EQ(onSomeScreen(c.place, screens), c.used) << c.place.x << "," << c.place.y;
    }
}

TEST(WindowPlace, IsKeptInTheStateHome) {
    char name[] = "/tmp/kestrovane-place-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    const ScopedEnvironment stateHome("XDG_STATE_HOME", name);
    const std::string path = windowPlacePath();
    EXPECT_EQ(path, std::string(name) + "/kestrovane/window");
    EXPECT_FALSE(readWindowPlace(path));
    ASSERT_TRUE(writeWindowPlace(path, {5, 6, 700, 525, false}));
    const auto read = readWindowPlace(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 700);
    EXPECT_FALSE(read->fullscreen);
    std::filesystem::remove_all(name);
}

}  // namespace
}  // namespace host

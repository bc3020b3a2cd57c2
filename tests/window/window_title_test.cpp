// What the window's title says, and for how long.
#include "host/desktop/window_title.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(WindowTitle, ANoteForTwoSecondsAndTheWaitWhileItLasts) {
    WindowTitle title;
    EXPECT_EQ(title.at(0), "Kestrovane");
    // Just before SDL's milliseconds wrap: the note still lasts two seconds.
    const uint32_t shot = 0xFFFFFFFFu - 500;
    title.showNote("screenshot saved: a.png", shot);
    EXPECT_EQ(title.at(shot), "Kestrovane - screenshot saved: a.png");
    EXPECT_EQ(title.at(shot + 1999), "Kestrovane - screenshot saved: a.png");
    EXPECT_EQ(title.at(shot + 2000), "Kestrovane");

    title.showNote("screenshot saved: b.png", 10);
    title.setWaiting(true);
    EXPECT_EQ(title.at(20),
              "Kestrovane - paused: waiting for this window to come back to the front");
    title.setWaiting(false);
    EXPECT_EQ(title.at(20), "Kestrovane - screenshot saved: b.png");
}

}  // namespace
}  // namespace host

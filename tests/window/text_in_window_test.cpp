#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "host/common/text_screen.h"
#include "host/sdl/sdl_display.h"
#include "host/sdl/typed_line.h"
#include "host/sdl/window_host.h"
#include "host/sdl/window_text_screen.h"
#include "machine/console.h"
#include "machine/machine.h"
#include "machine/rom_font.h"
#include "support/scoped_environment.h"

namespace host {
namespace {

SDL_Event textEvent(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    return event;
}

SDL_Event keyEvent(SDL_Scancode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = key;
    return event;
}

// Whether the cell at (row, column) of the drawn screen shows `character`
// in `ink` on `paper`.
bool cellShows(const std::vector<uint32_t>& argb, int row, int column, char character, uint8_t ink,
               uint8_t paper) {
    const uint8_t* glyph = textFont() + static_cast<uint8_t>(character) * kCellHeight;
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            const uint32_t pixel =
                argb[static_cast<size_t>(row * kCellHeight + y) * kTextScreenWidth +
                     column * kCellWidth + x];
            const bool set = (glyph[y] & (0x80 >> x)) != 0;
            if (pixel != textColour(set ? ink : paper)) {
                return false;
            }
        }
    }
    return true;
}

TEST(TextFont, EveryRowOfTheRomCharactersTwice) {
    for (int character : {'A', 'g', '?', '0'}) {
        for (int row = 0; row < 8; ++row) {
            EXPECT_EQ(textFont()[character * 16 + row * 2], machine::romFont[character * 8 + row]);
            EXPECT_EQ(textFont()[character * 16 + row * 2 + 1],
                      machine::romFont[character * 8 + row]);
        }
    }
}

TEST(TypedLine, EditsLikeTheConsoleAndEndsAtEnter) {
    TypedText line;
    EXPECT_FALSE(line.take(typingOf(textEvent("Te"))));
    EXPECT_FALSE(line.take(typingOf(textEvent("x"))));
    EXPECT_FALSE(line.take(typingOf(keyEvent(SDL_SCANCODE_BACKSPACE))));
    // UTF-8 in, one code page 437 byte a character kept: e acute is 0x82, the
    // euro sign has no code and is a '?'; Backspace takes a whole character.
    EXPECT_FALSE(line.take(typingOf(textEvent("st \xC3\xA9\xC3\xBC"))));
    EXPECT_FALSE(line.take(typingOf(keyEvent(SDL_SCANCODE_BACKSPACE))));
    EXPECT_FALSE(line.take(typingOf(textEvent("r\xE2\x82\xAC"))));
    EXPECT_FALSE(line.take(typingOf(keyEvent(SDL_SCANCODE_SPACE))));
    EXPECT_EQ(line.text(), "Test \x82r?");
    EXPECT_TRUE(line.take(typingOf(keyEvent(SDL_SCANCODE_RETURN))));

    TypedText empty;
    EXPECT_FALSE(empty.take(typingOf(keyEvent(SDL_SCANCODE_BACKSPACE))));
    EXPECT_TRUE(empty.take(typingOf(keyEvent(SDL_SCANCODE_KP_ENTER))));
    EXPECT_EQ(empty.text(), "");

    TypedText full;
    for (int i = 0; i < 200; ++i) {
        full.take(typingOf(textEvent("a")));
    }
    EXPECT_EQ(full.text().size(), TypedText::kMaxLength);
}

// The host's window under SDL's dummy driver: the title screen's cells, a
// name typed into the window and read by the console.
class TextInWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WindowOptions options;
        options.sound = false;
        options.textInWindow = true;
        host_ = makeWindowHost(options);
        machine::powerOn(*host_, {12, 0, 0, 0});
    }
    void TearDown() override {
        SDL_Event leave = keyEvent(SDL_SCANCODE_SPACE);
        SDL_PushEvent(&leave);  // the last screen stays until a key
        host_.reset();
    }
    const ScopedEnvironment video_{"SDL_VIDEODRIVER", "dummy"};  // outlives the host
    std::unique_ptr<machine::Host> host_;
};

TEST_F(TextInWindowTest, TheTypedNameStandsAtTheCursorAndIsReadAfterEnter) {
    machine::consoleSetBackground(4);
    machine::consoleSetForeground(14);
    machine::consoleDirectWrite("Name?");
    machine::consoleSetBackground(0);
    machine::consoleSetForeground(7);

    std::vector<uint32_t> screen;
    drawTextScreen("Ann", true, screen);
    EXPECT_TRUE(cellShows(screen, 0, 0, 'N', 14, 4));
    EXPECT_TRUE(cellShows(screen, 0, 5, 'A', 7, 0));
    EXPECT_TRUE(cellShows(screen, 0, 7, 'n', 7, 0));
    EXPECT_FALSE(cellShows(screen, 0, 8, ' ', 7, 0)) << "the cursor stands after the name";
    drawTextScreen("Ann", false, screen);
    EXPECT_TRUE(cellShows(screen, 0, 8, ' ', 7, 0));
    drawTextScreen("\x99", false, screen);
    EXPECT_TRUE(cellShows(screen, 0, 5, '\x99', 7, 0)) << "drawn from the upper half";

    // Typed in UTF-8, read as code page 437: O with diaeresis is 0x99.
    for (const SDL_Event& event : {textEvent("\xC3\x96nn"), keyEvent(SDL_SCANCODE_BACKSPACE),
                                   textEvent("a"), keyEvent(SDL_SCANCODE_RETURN)}) {
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
    }
    std::string read;
    for (int c = machine::consoleReadChar(); c != '\n'; c = machine::consoleReadChar()) {
        ASSERT_GE(c, 0);
        read.push_back(static_cast<char>(c));
    }
    EXPECT_EQ(read, "\x99na");
    // The console echoed it into its cells, in the cursor's colours.
    EXPECT_EQ(machine::consoleCell(0, 5).character, 0x99);
    EXPECT_EQ(machine::consoleCell(0, 7).character, 'a');
    EXPECT_EQ(machine::consoleCell(0, 7).foreground, 7);
    EXPECT_EQ(machine::consoleCursorRow(), 1);
}

TEST_F(TextInWindowTest, ClosingTheWindowWhileTypingEndsTheRun) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_THROW(machine::consoleReadChar(), machine::RunEnded);
}

// The closing screen held for a player without a terminal: full screen,
// the sound's level and the screenshot stay the window's; another key ends it.
TEST_F(TextInWindowTest, TheHeldClosingScreenLeavesTheWindowsOwnKeysToTheWindow) {
    const std::unique_ptr<SdlDisplay> display = SdlDisplay::open();
    ASSERT_NE(display, nullptr);
    for (SDL_Scancode key : {SDL_SCANCODE_F11, SDL_SCANCODE_F8, SDL_SCANCODE_F12,
                             SDL_SCANCODE_LSHIFT, SDL_SCANCODE_N, SDL_SCANCODE_Y}) {
        SDL_Event event = keyEvent(key);
        SDL_PushEvent(&event);
    }
    std::vector<SDL_Scancode> handled;
    holdTextScreen(*display, [&handled](const SDL_Event& event) {
        if (event.type == SDL_KEYDOWN) {
            handled.push_back(event.key.keysym.scancode);
        }
    });
    EXPECT_EQ(handled,
              (std::vector<SDL_Scancode>{SDL_SCANCODE_F11, SDL_SCANCODE_F8, SDL_SCANCODE_F12}));
    SDL_Event left{};
    ASSERT_EQ(SDL_PeepEvents(&left, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1)
        << "N ended the hold, Y is still to come";
    EXPECT_EQ(left.key.keysym.scancode, SDL_SCANCODE_Y);
}

}  // namespace
}  // namespace host

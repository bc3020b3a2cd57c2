// The title screen with its name entry, and the closing screen.
#include "shell/text_screens.h"

#include <cstring>
#include <string>
#include <vector>

#include "machine/console.h"
#include "state/game_state.h"
#include "support/fresh_machine.h"

namespace {

using state::game;

// Grey on black is what the cleared screen leaves, so the tests use it to show where a coloured
// band stops.
constexpr uint8_t kBlue = 1, kRed = 4, kGrey = 7, kYellow = 14, kBlack = 0;

// Turns a player's row and column into the console's, which count from 0: text(6, 58, 6) reads row
// 5, columns 57 to 62.
std::string text(int row, int firstColumn, size_t length) {
    std::string s;
    for (size_t i = 0; i < length; ++i) {
        s += static_cast<char>(machine::consoleCell(row - 1, firstColumn - 1 + int(i)).character);
    }
    return s;
}

// Rows and columns from 1, as a player counts them.
void expectColours(int row, int first, int last, uint8_t fg, uint8_t bg) {
    // Both ends are included. A failed ASSERT leaves just this helper, so a wrong band is reported
    // once, at its first bad cell, and the test goes on.
    for (int c = first; c <= last; ++c) {
        const machine::ConsoleCell& cell = machine::consoleCell(row - 1, c - 1);
        ASSERT_EQ(cell.foreground, fg) << "row " << row << " column " << c;
        ASSERT_EQ(cell.background, bg) << "row " << row << " column " << c;
    }
}

class TextScreens : public FreshMachine {
  protected:
    // The typed name has to be in the options before power on, because titleScreen takes its input
    // from the machine's script. The state is reset so that a name from an earlier call cannot
    // pass for this one.
    void enterName(const char* typed) {
        host::HeadlessOptions options;
        options.script.name = typed;
        powerOn(options);
        state::resetGameState();
        shell::titleScreen();
    }
};

TEST_F(TextScreens, TitleScreenLayout) {
    enterName("Kim");
    struct Band {
        int row, first, last;
    };
    // Many lines of the screen are staggered: a band ends partway along one row and the next
    // begins one column further on the row below, as with row 1 up to column 57 and row 2 from
    // column 58.
    const Band yellowOnBlue[] = {{1, 1, 57},  {2, 58, 80}, {3, 1, 21},   {5, 1, 55},  {6, 56, 80},
                                 {7, 1, 37},  {8, 38, 80}, {9, 1, 19},   {11, 1, 58}, {12, 59, 80},
                                 {13, 1, 40}, {15, 1, 52}, {16, 53, 80}, {17, 1, 28}, {18, 29, 80},
                                 {19, 1, 4},  {20, 5, 60}, {21, 61, 80}, {22, 1, 36}};
    for (const Band& band : yellowOnBlue) {
        expectColours(band.row, band.first, band.last, kYellow, kBlue);
    }
    // The part of a row in front of a staggered band, or behind the last one, keeps the cleared
    // colours.
    expectColours(2, 1, 57, kGrey, kBlack);
    expectColours(4, 1, 80, kGrey, kBlack);
    expectColours(22, 37, 80, kGrey, kBlack);
    EXPECT_EQ(text(5, 29, 21), "K E S T R O V A N E !");
    EXPECT_EQ(text(6, 58, 6), "Set up");
    EXPECT_EQ(text(11, 2, 16), "Welcome to the..");
    EXPECT_EQ(text(13, 28, 11), "F I G H T !");
    expectColours(23, 1, 58, kYellow, kRed);
    // The prompt's 54 characters fill columns 2 to 55 and its band runs to 58, so the echoed name
    // begins at column 59.
    EXPECT_EQ(text(23, 2, 54), "Enter name for scoring? (0 to 9 letters-> Press enter)");
    // The echoed name stands in the cleared screen's colours.
    EXPECT_EQ(text(23, 59, 3), "Kim");
    expectColours(23, 59, 61, kGrey, kBlack);
    EXPECT_EQ(text(24, 1, 5), " o.k!");
    expectColours(24, 1, 56, kGrey, kBlack);
    EXPECT_STREQ(game.playerName, "Kim");
}

TEST_F(TextScreens, NameEntryKeepsNineCharacters) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // "Émilie Dupré!" keeps É, "milie", the space and "Du", nine characters though É takes two
    // bytes in UTF-8. The euro sign takes three bytes and still becomes a single '?'.
    for (const Case c :
         {Case{"Alexandria12", "Alexandri"}, Case{"Ninechars", "Ninechars"}, Case{"", ""},
          Case{"Jo Ann", "Jo Ann"},
          // A script's name is UTF-8; the limit counts characters, each
          // stored as its code page 437 byte, '?' where there is none.
          Case{"J\xC3\xB6rg \xC3\x9C", "J\x94rg \x9A"},
          Case{"\xC3\x89milie Dupr\xC3\xA9!", "\x90milie Du"}, Case{"Zo\xE2\x82\xAC", "Zo?"}}) {
        enterName(c.typed);
        EXPECT_STREQ(game.playerName, c.stored) << "typed '" << c.typed << "'";
        // Of "Alexandria12" the last three characters, "a12", do not fit. Left in the input, they
        // would be taken as keys by whatever reads next.
        EXPECT_EQ(machine::consoleReadChar(), -1) << "the rest of the line is discarded";
    }
}

TEST_F(TextScreens, ClosingScreenLayout) {
    enterName("Kim");
    shell::closingScreen();
    EXPECT_EQ(text(2, 22, 21), "K E S T R O V A N E !");
    expectColours(2, 1, 51, kYellow, kRed);
    expectColours(3, 52, 78, kYellow, kRed);
    expectColours(3, 1, 51, kGrey, kBlack);
    for (int row = 5; row <= 22; ++row) {
        // The notice is one block from row 5 to row 22, blue in rows 9 to 20 and red above and
        // below. Column 80 stays uncoloured throughout.
        const uint8_t background = row >= 9 && row <= 20 ? kBlue : kRed;
        expectColours(row, 1, 79, kYellow, background);
        expectColours(row, 80, 80, kGrey, kBlack);
    }
    for (int row = 5; row <= 22; ++row) {
        // Only rows 13 and 20 are empty, so a line that is lost or moved shows up here even though
        // its colours are right.
        const bool blank = text(row, 1, 79) == std::string(79, ' ');
        EXPECT_EQ(blank, row == 13 || row == 20) << "notice row " << row;
    }
    // The keys are listed together, above the blank row.
    std::vector<std::string> keys;
    // The first three letters from column 17 are enough to tell the keys apart and to fix their
    // order.
    for (int row = 9; row <= 12; ++row) {
        keys.push_back(text(row, 17, 3));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Lef", "Spa", "Tab", "Esc"}));
    expectColours(23, 1, 80, kGrey, kBlack);
    expectColours(24, 1, 56, kYellow, kRed);
    expectColours(25, 57, 77, kYellow, kRed);
    expectColours(25, 1, 56, kGrey, kBlack);
    // The console counts from 0, so 24 and 77 mean row 25, column 78: just behind the last band,
    // which ends at column 77.
    EXPECT_EQ(machine::consoleCursorRow(), 24);
    EXPECT_EQ(machine::consoleCursorColumn(), 77);
}

}  // namespace

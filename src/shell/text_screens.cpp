/*
 * Writes the opening screen, which asks for the player's name, and the closing screen with its
 * notice. Both set a colour pair and then write text and runs of spaces, so the order of colour
 * calls and writes decides how each stretch looks. The typed name goes into the shared `game`
 * state; the closing screen takes its words from the constants here.
 */
#include "shell/text_screens.h"

#include <cstring>
#include <string>

#include "machine/console.h"
#include "state/game_state.h"

namespace shell {

using state::game;

namespace {

constexpr uint8_t kBlack = 0;
constexpr uint8_t kBlue = 1;
constexpr uint8_t kRed = 4;
constexpr uint8_t kLightGrey = 7;
constexpr uint8_t kYellow = 14;
constexpr int kNameLength = 9;

void write(const char* text) {
    machine::consoleDirectWrite(text);
}

// `count` must not be negative: the cast would turn it into a huge length.
void spaces(int count) {
    write(std::string(static_cast<size_t>(count), ' ').c_str());
}

// Stores up to nine characters and always ends them with a terminator, so playerName needs room
// for kNameLength + 1. Enter at once gives an empty name.
void readPlayerName() {
    int stored = 0;
    for (;;) {
        // Kept as an int so that a negative end of input can be told from a character.
        const int c = machine::consoleReadChar();
        // The end of input ends the name like Enter does.
        if (c < 0 || c == '\0' || c == '\n') {
            break;
        }
        // Tested after the read, so nine letters and Enter end normally, while in "ABCDEFGHIJ" the
        // J ends the name unstored and the terminator goes to index 9.
        if (stored == kNameLength) {
            break;  // the tenth character is dropped
        }
        game.playerName[stored++] = static_cast<char>(c);
    }
    game.playerName[stored] = '\0';
    // Drops what was typed past the end of the name, so that it is not taken as input later.
    machine::consoleDiscardInput();
}

// The closing screen's own words: a 27-character version line, eighteen
// notice lines of 79 characters and two closing lines of 56 and 21.
#ifdef __EMSCRIPTEN__
constexpr const char* kVersionLine = "Version 1.0 for the web '26";
#else
constexpr const char* kVersionLine = "Version 1.0 for Linux, 2026";
#endif
// The count of 18 and the positions of the sections are repeated in closingScreen's loop; adding
// or moving a line means changing both.
constexpr const char* kNoticeLines[18] = {
    " Thank you for playing KESTROVANE, the anti-aircraft arcade game.",
    " Hold the line: the gun moves along the ground and fires straight up.",
    " Helicopters, bombers and troop planes will not stop coming.",
    " Your best score and your name are kept for the next battle.",
    " HOW TO PLAY    Left / Right arrows ..... move the gun",
    "                Space ................... fire (one shot at a time)",
    "                Tab ..................... pause, Space to go on",
    "                Esc ..................... desert the battle (Y / N)",
    " ",
    " THE BATTLE     Aircraft 50 points; missiles, bombs and paratroopers 25.",
    "                Round 1 is won with 65 kills, round 5 with 70.",
    "                You have three lives, and round 1 may be continued three times.",
    "                Shoot down the marked aircraft to release a bonus life;",
    "                it falls where its aircraft was hit: drive the gun under it.",
    "                Every aircraft that gets away is counted at the end.",
    " ",
    " KESTROVANE is free software made by the Kestrovane team.",
    " Share it with your friends: every copy is a copy for the front.",
};
constexpr const char* kClosingLine1 = "See you at the front again, soldier. Keep your gun warm.";
constexpr const char* kClosingLine2 = "   Dismissed! - K.T. ";

void noticeLine(const char* text) {
    std::string line(text);
    // Pads short lines and would cut longer ones. The " " entries become 79 spaces, which keeps
    // the coloured block unbroken, and the "three lives" line fills the width exactly.
    line.resize(79, ' ');
    write("\n\r");
    write(line.c_str());
}

}  // namespace

void titleScreen() {
    machine::consoleClear();
    machine::consoleSetBackground(kBlue);
    machine::consoleSetForeground(kYellow);
    spaces(57);
    write("\n");
    spaces(44);
    write("\n\r");
    write("\n\r");
    spaces(28);
    write("K E S T R O V A N E !");
    spaces(6);
    write("\n");
    machine::consoleSetForeground(kYellow);
    // The spaces bring the rows to a set width: 2 + 6 + 54 = 62 here, as in the blank row below,
    // and 49 + 11 + 2 = 62 in the "F I G H T !" row. A changed text needs its spaces changed too.
    spaces(2);
    write("Set up");
    spaces(54);
    write("\n");
    spaces(62);
    write("\n");
    write("\n\r Welcome to the..");
    spaces(41);
    write("\n");
    spaces(49);
    write("F I G H T !");
    spaces(2);
    write("\n");
    write("\n\r");
    spaces(52);
    write("\n");
    for (int i = 0; i < 4; ++i) {
        spaces(56);
        write("\n");
    }
    machine::consoleSetBackground(kRed);
    write("\r Enter name for scoring? (0 to 9 letters-> Press enter)");
    spaces(3);
    // Set before the name is read, so the "o.k!" and the spaces after it are light grey on black
    // as well.
    machine::consoleSetBackground(kBlack);
    machine::consoleSetForeground(kLightGrey);
    readPlayerName();
    write(" o.k!");
    spaces(51);
    write("\n");
}

// Returns right after the last line, without waiting for a key.
void closingScreen() {
    machine::consoleClear();
    machine::consoleSetBackground(kRed);
    machine::consoleSetForeground(kYellow);
    machine::consoleStandardWrite("\n\r");
    spaces(21);
    write("K E S T R O V A N E !");
    spaces(9);
    write("\n");
    write(kVersionLine);
    machine::consoleStandardWrite("\n\r");
    for (int i = 0; i < 18; ++i) {
        if (i == 4) {
            machine::consoleSetBackground(kBlue);
        } else if (i == 16) {
            machine::consoleSetBackground(kRed);
        }
        noticeLine(kNoticeLines[i]);
    }
    machine::consoleSetBackground(kRed);
    machine::consoleSetForeground(kYellow);
    machine::consoleStandardWrite("\n\r");
    write("\n\r");
    write(kClosingLine1);
    write("\n");
    write(kClosingLine2);
}

}  // namespace shell

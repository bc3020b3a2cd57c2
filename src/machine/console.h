// The 80 x 25 colour text console and the two ways DOS writes to it.
#pragma once

#include <cstdint>

namespace machine {

constexpr int kConsoleRows = 25;
constexpr int kConsoleColumns = 80;

struct ConsoleCell {
    uint8_t character;
    uint8_t foreground;
    uint8_t background;
};

void consoleReset();
// Fills every cell with a blank in the current colours; cursor to the top left.
void consoleClear();
void consoleSetForeground(uint8_t colour);
void consoleSetBackground(uint8_t colour);

// Direct console output: a line feed keeps the column, a carriage return
// keeps the row, anything else is written in the current colours.
void consoleDirectWrite(char c);
void consoleDirectWrite(const char* text);

// Standard output: a line feed becomes carriage return and line feed, and
// the cells passed over keep their colours.
void consoleStandardWrite(char c);
void consoleStandardWrite(const char* text);

// Line input from standard input. Characters read are echoed into the cells
// (the host's own terminal has echoed them already).
int consoleReadChar();
void consoleDiscardInput();

const ConsoleCell& consoleCell(int row, int column);  // 0-based
int consoleCursorRow();                               // 0-based
int consoleCursorColumn();                            // 0-based

}  // namespace machine

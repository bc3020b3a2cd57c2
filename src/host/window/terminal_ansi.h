// The text console's cells as terminal output: ANSI cursor positions and
// colours for a terminal, or the bare characters in reading order for a
// file or a pipe.
#pragma once

#include <cstdint>
#include <string>

#include "machine/console.h"

namespace machine {

// SGR codes of the 16 text colours: 30-37 and 90-97 for the foreground,
// 40-47 and 100-107 for the background.
int ansiForeground(uint8_t colour);
int ansiBackground(uint8_t colour);

// What a cell's byte shows as. Control bytes must never reach a terminal;
// bytes above ASCII, which the game's text screens do not use, show as '?'.
char printableCharacter(uint8_t character);

// Writes only what changes: a cursor position where the terminal's cursor is
// not already, colours where they differ from the last ones sent.
class AnsiScreenWriter {
  public:
    void drawCell(int row, int column, const ConsoleCell& cell, std::string& out);
    // Where the console's cursor is; sent by flush().
    void moveCursor(int row, int column);
    void flush(std::string& out);
    // For text the terminal writes by itself, such as its echo of a line.
    void useColours(uint8_t foreground, uint8_t background, std::string& out);
    // The terminal moved its cursor on its own.
    void forgetCursor();

  private:
    void goTo(int row, int column, std::string& out);

    int row_ = -1;  // the terminal's cursor; -1 when not known
    int column_ = -1;
    int wantedRow_ = 0;
    int wantedColumn_ = 0;
    int foreground_ = -1;  // the colours last sent; -1 before any
    int background_ = -1;
};

// Text in order, one line per row. Blanks are written only before later text
// on their row, so clearing the screen writes nothing; text that overwrites
// an earlier place starts a new line.
class PlainTextWriter {
  public:
    void drawCell(int row, int column, const ConsoleCell& cell, std::string& out);
    // Ends the last line.
    void finish(std::string& out);

  private:
    int row_ = 0;  // where the next character written lands
    int column_ = 0;
};

}  // namespace machine

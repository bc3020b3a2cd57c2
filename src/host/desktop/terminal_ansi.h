// The text console's cells as terminal output: ANSI cursor positions and
// colours for a terminal, or the bare characters in reading order for a
// file or a pipe.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/console.h"

namespace host {

// SGR codes of the 16 text colours: 30-37 and 90-97 for the foreground,
// 40-47 and 100-107 for the background.
int ansiForeground(uint8_t colour);
int ansiBackground(uint8_t colour);

// What a cell's byte shows as, in UTF-8. Control bytes must never reach a
// terminal and show as '?'; codes 128 to 255 are code page 437's.
std::string printableCharacter(uint8_t character);

// Writes only what changes: a cell the terminal does not already show, a
// cursor position where the terminal's cursor is not already, colours where
// they differ from the last ones sent. The first cell drawn after a clear
// is asked for clears the whole terminal, so nothing of what was there
// before stays beside or below the console. On a terminal of fewer than 25
// rows, a cell below its last row scrolls it up as a console would.
class AnsiScreenWriter {
  public:
    void drawCell(int row, int column, const machine::ConsoleCell& cell, std::string& out);
    // Where the console's cursor is; sent by flush(), on the last row at most.
    void moveCursor(int row, int column);
    void flush(std::string& out);
    // For text the terminal writes by itself, such as its echo of a line.
    void useColours(uint8_t foreground, uint8_t background, std::string& out);
    // The terminal moved its cursor on its own.
    void forgetCursor();
    // The terminal's colours were set back to its own.
    void forgetColours();
    // The terminal wrote on its own from the cursor's row on (its echo): the
    // cells there are drawn again whatever they held.
    void forgetCellsFromCursorRow();
    // The next cell drawn clears the whole terminal first.
    void clearBeforeNextCell();
    void setTerminalRows(int rows);
    // Whether the terminal's cursor is known to stand at the start of a line.
    bool cursorAtLineStart() const { return column_ == 0; }
    // How many rows of the terminal lie below the console's last row.
    int rowsBelowConsole() const { return terminalRows_ + scrolled_ - machine::kConsoleRows; }
    // The lowest `count` console rows above the cursor's that are blank,
    // black and in view, lowest last; fewer when there are not so many.
    std::vector<int> blankRowsAboveCursor(int count) const;
    // `text` at the start of a console row in the terminal's own colours,
    // the cursor put back after it.
    void writeOverRow(int row, const std::string& text, std::string& out);

  private:
    void clearTerminal(const machine::ConsoleCell& blank, std::string& out);
    void scrollUp(int rows, std::string& out);
    void put(int row, int column, const machine::ConsoleCell& cell, std::string& out);
    void goTo(int row, int column, std::string& out);

    machine::ConsoleCell cells_[machine::kConsoleRows][machine::kConsoleColumns] =
        {};  // the console as last told
    machine::ConsoleCell shown_[machine::kConsoleRows][machine::kConsoleColumns] =
        {};  // what the terminal shows
    bool known_[machine::kConsoleRows][machine::kConsoleColumns] = {};
    bool clearPending_ = true;
    int terminalRows_ = machine::kConsoleRows;
    int scrolled_ = 0;  // console rows scrolled off the top of the terminal
    int row_ = -1;      // the terminal's cursor, in terminal rows; -1 when not known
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
    void drawCell(int row, int column, const machine::ConsoleCell& cell, std::string& out);
    // Ends the last line.
    void finish(std::string& out);

  private:
    int row_ = 0;  // where the next character written lands
    int column_ = 0;
};

}  // namespace host

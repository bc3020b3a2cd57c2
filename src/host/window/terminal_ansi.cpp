/*
 * Appends console cells to a caller's string, as ANSI sequences or as plain text; nothing here
 * writes to a device. Both writers remember where their output stands between calls, so cells must
 * be passed in the order their bytes are to appear. The ANSI writer compares that memory with each
 * request and emits only the difference, while the plain one can only move forward, with spaces
 * and newlines.
 */
#include "host/window/terminal_ansi.h"

namespace machine {

namespace {

// The text colours run blue, green, cyan, red, ...; ANSI runs red, green,
// yellow, blue, ...
constexpr int kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kBright = 8;
constexpr int kBrightOffset = 60;

// Bit 3 selects the bright range: colour 9 with base 30 is 30 + 4 + 60 = 94.
int ansiColour(uint8_t colour, int base) {
    const int dos = colour & 15;
    return base + kAnsiOrder[dos & 7] + (dos & kBright ? kBrightOffset : 0);
}

bool isBlank(uint8_t character) {
    return character == ' ' || character == 0;
}

}  // namespace

int ansiForeground(uint8_t colour) {
    return ansiColour(colour, 30);
}

int ansiBackground(uint8_t colour) {
    return ansiColour(colour, 40);
}

char printableCharacter(uint8_t character) {
    if (character == 0) {
        return ' ';
    }
    if (character < 0x20 || character >= 0x7F) {
        return '?';
    }
    return static_cast<char>(character);
}

void AnsiScreenWriter::drawCell(int row, int column, const ConsoleCell& cell, std::string& out) {
    goTo(row, column, out);
    useColours(cell.foreground, cell.background, out);
    // Printing moves the terminal's cursor one column on, which the increment below mirrors, so a
    // run of neighbouring cells needs only one position sequence.
    out += printableCharacter(cell.character);
    // After the last column terminals differ in where the cursor stands.
    if (++column_ >= kConsoleColumns) {
        forgetCursor();
    }
}

void AnsiScreenWriter::moveCursor(int row, int column) {
    wantedRow_ = row;
    wantedColumn_ = column;
}

void AnsiScreenWriter::flush(std::string& out) {
    goTo(wantedRow_, wantedColumn_, out);
}

void AnsiScreenWriter::useColours(uint8_t foreground, uint8_t background, std::string& out) {
    const int fg = ansiForeground(foreground);
    const int bg = ansiBackground(background);
    if (fg != foreground_ || bg != background_) {
        out += "\x1b[" + std::to_string(fg) + ';' + std::to_string(bg) + 'm';
        foreground_ = fg;
        background_ = bg;
    }
}

// No real cell is at -1, so the next goTo() must send a position.
void AnsiScreenWriter::forgetCursor() {
    row_ = -1;
    column_ = -1;
}

void AnsiScreenWriter::goTo(int row, int column, std::string& out) {
    if (row != row_ || column != column_) {
        // ANSI positions count from 1, the console's from 0.
        out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
        row_ = row;
        column_ = column;
    }
}

void PlainTextWriter::drawCell(int row, int column, const ConsoleCell& cell, std::string& out) {
    if (isBlank(cell.character)) {
        return;
    }
    // Output cannot go back, so an earlier place restarts at column 0 of its row, on a fresh line
    // unless the current one is still empty.
    if (row < row_ || (row == row_ && column < column_)) {
        if (column_ > 0) {
            out += '\n';
        }
        row_ = row;
        column_ = 0;
    }
    for (; row_ < row; ++row_) {
        out += '\n';
        column_ = 0;
    }
    // The check above keeps this difference from going negative: with column_ at 2, a character
    // for column 5 gets three spaces first.
    out.append(static_cast<size_t>(column - column_), ' ');
    out += printableCharacter(cell.character);
    column_ = column + 1;
}

void PlainTextWriter::finish(std::string& out) {
    if (column_ > 0) {
        out += '\n';
    }
    column_ = 0;
}

}  // namespace machine

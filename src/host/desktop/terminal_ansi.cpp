/*
 * Turns console cells into text appended to the caller's string; nothing is sent to a terminal
 * from here. AnsiScreenWriter keeps the console as told beside its belief about the terminal's
 * cells, cursor and colours, and emits the difference. That belief holds only if whatever the
 * terminal does by itself is reported through the forget methods. moveCursor merely records a
 * position, which a later flush turns into output. PlainTextWriter keeps just a position, as its
 * output cannot go back.
 */
#include "host/desktop/terminal_ansi.h"

#include <algorithm>

#include "machine/code_page_437.h"

namespace host {

namespace {

// The text colours run blue, green, cyan, red, ...; ANSI runs red, green,
// yellow, blue, ...
constexpr int kAnsiOrder[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr int kBright = 8;
constexpr int kBrightOffset = 60;

int ansiColour(uint8_t colour, int base) {
    const int dos = colour & 15;
    // Colour 9, bright blue, gives 30 + 4 + 60 = 94 as a foreground.
    return base + kAnsiOrder[dos & 7] + (dos & kBright ? kBrightOffset : 0);
}

bool isBlank(uint8_t character) {
    return character == ' ' || character == 0;
}

bool sameOnScreen(const machine::ConsoleCell& a, const machine::ConsoleCell& b) {
    // Compared as displayed: 0 equals a space, and two control bytes that both show as '?' count
    // as the same.
    return printableCharacter(a.character) == printableCharacter(b.character) &&
           a.foreground == b.foreground && a.background == b.background;
}

}  // namespace

int ansiForeground(uint8_t colour) {
    return ansiColour(colour, 30);
}

int ansiBackground(uint8_t colour) {
    return ansiColour(colour, 40);
}

std::string printableCharacter(uint8_t character) {
    if (character == 0) {
        return " ";
    }
    if (character < 0x20 || character == 0x7F) {
        return "?";
    }
    return machine::utf8FromCodePage437(std::string(1, static_cast<char>(character)));
}

void AnsiScreenWriter::drawCell(int row, int column, const machine::ConsoleCell& cell,
                                std::string& out) {
    // Stored ahead of the early returns, because scrollUp and blankRowsAboveCursor read the
    // console from here, including rows out of view.
    cells_[row][column] = cell;
    // Has to precede the comparison, since clearing resets what is known to be shown and how far
    // the screen has scrolled.
    if (clearPending_) {
        clearTerminal(cell, out);
    }
    if (known_[row][column] && sameOnScreen(shown_[row][column], cell)) {
        return;
    }
    if (row < scrolled_) {
        return;  // scrolled off the top
    }
    if (row - scrolled_ >= terminalRows_) {
        // On 20 rows with nothing scrolled, console row 22 needs 22 - 20 + 1 = 3 line feeds.
        // scrollUp draws that row whole, this cell included.
        scrollUp(row - scrolled_ - terminalRows_ + 1, out);
        return;
    }
    put(row, column, cell, out);
}

void AnsiScreenWriter::put(int row, int column, const machine::ConsoleCell& cell,
                           std::string& out) {
    goTo(row - scrolled_, column, out);
    useColours(cell.foreground, cell.background, out);
    out += printableCharacter(cell.character);
    shown_[row][column] = cell;
    known_[row][column] = true;
    // After the last column terminals differ in where the cursor stands.
    if (++column_ >= machine::kConsoleColumns) {
        forgetCursor();
    }
}

void AnsiScreenWriter::clearTerminal(const machine::ConsoleCell& blank, std::string& out) {
    clearPending_ = false;
    // Sent before the erase, because the cells are recorded below as blanks in these colours.
    useColours(blank.foreground, blank.background, out);
    out += "\x1b[H\x1b[2J";
    row_ = 0;
    column_ = 0;
    scrolled_ = 0;
    for (int r = 0; r < machine::kConsoleRows; ++r) {
        for (int c = 0; c < machine::kConsoleColumns; ++c) {
            shown_[r][c] = {' ', blank.foreground, blank.background};
            known_[r][c] = true;
        }
    }
}

// The terminal's last row takes line feeds until the console row wanted is
// on it; the rows that come into view are drawn whole.
void AnsiScreenWriter::scrollUp(int rows, std::string& out) {
    // A line feed scrolls only from the last row. Starting in column 0 keeps the recorded cursor
    // right whether or not the terminal adds a carriage return.
    goTo(terminalRows_ - 1, 0, out);
    out.append(static_cast<size_t>(rows), '\n');
    scrolled_ += rows;
    // After 3 line feeds on 20 rows this is max(3, 20) = 20, so rows 20 to 22 are drawn. The first
    // operand matters when more rows scroll than the terminal has.
    const int firstInView = std::max(scrolled_, scrolled_ + terminalRows_ - rows);
    for (int r = firstInView; r < scrolled_ + terminalRows_ && r < machine::kConsoleRows; ++r) {
        for (int c = 0; c < machine::kConsoleColumns; ++c) {
            put(r, c, cells_[r][c], out);
        }
    }
}

void AnsiScreenWriter::moveCursor(int row, int column) {
    wantedRow_ = row;
    wantedColumn_ = column;
}

void AnsiScreenWriter::flush(std::string& out) {
    const int row = wantedRow_ - scrolled_;
    // A cursor row outside the view is held at the nearest edge.
    goTo(row < 0 ? 0 : (row < terminalRows_ ? row : terminalRows_ - 1), wantedColumn_, out);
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

void AnsiScreenWriter::forgetCursor() {
    // No real position matches -1, so the next goTo is sure to send one.
    row_ = -1;
    column_ = -1;
}

void AnsiScreenWriter::forgetColours() {
    foreground_ = -1;
    background_ = -1;
}

std::vector<int> AnsiScreenWriter::blankRowsAboveCursor(int count) const {
    std::vector<int> rows;
    for (int row = wantedRow_ - 1; row >= scrolled_ && static_cast<int>(rows.size()) < count;
         --row) {
        const bool blank = std::all_of(std::begin(cells_[row]), std::end(cells_[row]),
                                       [](const machine::ConsoleCell& cell) {
                                           return isBlank(cell.character) && cell.background == 0;
                                       });
        if (blank) {
            // The walk goes upwards, so inserting at the front leaves the lowest row last.
            rows.insert(rows.begin(), row);
        }
    }
    return rows;
}

void AnsiScreenWriter::writeOverRow(int row, const std::string& text, std::string& out) {
    goTo(row - scrolled_, 0, out);
    out += "\x1b[0m" + text;
    // The reset changed the colours and the text moved the cursor by an uncounted width, so both
    // are forgotten before flush puts the cursor back.
    forgetColours();
    forgetCursor();
    flush(out);
}

void AnsiScreenWriter::forgetCellsFromCursorRow() {
    for (int r = wantedRow_; r < machine::kConsoleRows; ++r) {
        for (bool& known : known_[r]) {
            known = false;
        }
    }
}

void AnsiScreenWriter::clearBeforeNextCell() {
    clearPending_ = true;
}

void AnsiScreenWriter::setTerminalRows(int rows) {
    // A size of 0, which stands for unknown, is taken as the console's full height, so that
    // nothing scrolls.
    terminalRows_ = rows > 0 ? rows : machine::kConsoleRows;
}

void AnsiScreenWriter::goTo(int row, int column, std::string& out) {
    if (row != row_ || column != column_) {
        // ANSI positions count from 1, the fields here from 0.
        out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(column + 1) + 'H';
        row_ = row;
        column_ = column;
    }
}

void PlainTextWriter::drawCell(int row, int column, const machine::ConsoleCell& cell,
                               std::string& out) {
    if (isBlank(cell.character)) {
        return;
    }
    // Going back ends the current line if it holds text. `row_` then jumps to the target, so the
    // loop below adds no further line feeds.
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
    // Makes up for the blanks skipped earlier: text at columns 0 and 3 gets 3 - 1 = 2 spaces
    // between. The steps above ensure the difference is not negative.
    out.append(static_cast<size_t>(column - column_), ' ');
    out += printableCharacter(cell.character);
    column_ = column + 1;
}

void PlainTextWriter::finish(std::string& out) {
    if (column_ > 0) {
        out += '\n';
    }
    // Back at a line start, so finishing twice adds no second line feed.
    column_ = 0;
}

}  // namespace host

// The text console's cells, cursor and colours, and its two output paths.
#include "machine/console.h"

#include <string>

#include "machine/graphics_teletype.h"
#include "machine/host.h"
#include "machine/machine.h"

namespace machine {

namespace {

// Row and column are 0-based and lie inside the grid between calls: advance and lineFeed wrap or
// scroll as soon as an edge is passed.
struct Console {
    ConsoleCell cells[kConsoleRows][kConsoleColumns];
    int row;
    int column;
    uint8_t foreground;
    uint8_t background;
};

Console console;
// The line last read from the host, its '\n' included; pendingInputRead is the index of the next
// character to hand out. When it equals the size, the line is used up and consoleReadChar fetches
// another.
std::string pendingInput;
size_t pendingInputRead = 0;
// Once this is set, the host is not asked for input again until consoleReset.
bool inputEnded = false;

void notifyCell(int row, int column) {
    host().consoleCellChanged(row, column, console.cells[row][column]);
}

void notifyCursor() {
    host().consoleCursorMoved(console.row, console.column);
}

void scrollUp() {
    for (int r = 1; r < kConsoleRows; ++r) {
        for (int c = 0; c < kConsoleColumns; ++c) {
            console.cells[r - 1][c] = console.cells[r][c];
        }
    }
    for (int c = 0; c < kConsoleColumns; ++c) {
        console.cells[kConsoleRows - 1][c] = {' ', console.foreground, console.background};
    }
    for (int r = 0; r < kConsoleRows; ++r) {
        for (int c = 0; c < kConsoleColumns; ++c) {
            notifyCell(r, c);
        }
    }
}

void lineFeed() {
    if (++console.row == kConsoleRows) {
        console.row = kConsoleRows - 1;
        scrollUp();
    }
}

// The wrap comes at once: a character in column 79 leaves the cursor at column 0 of the next row,
// and in the last row it scrolls.
void advance() {
    if (++console.column == kConsoleColumns) {
        console.column = 0;
        lineFeed();
    }
}

enum class Colours { Current, Kept };

void put(char c, Colours colours, bool notify) {
    if (c == '\n') {
        lineFeed();
    } else if (c == '\r') {
        console.column = 0;
    } else {
        ConsoleCell& cell = console.cells[console.row][console.column];
        cell.character = static_cast<uint8_t>(c);
        if (colours == Colours::Current) {
            cell.foreground = console.foreground;
            cell.background = console.background;
        }
        // This must come before advance, which moves the cursor off the cell and may scroll the
        // cell up a row.
        if (notify) {
            notifyCell(console.row, console.column);
        }
        advance();
    }
    if (notify) {
        notifyCursor();
    }
}

}  // namespace

// Unlike consoleClear, this goes back to colours 7 on 0, forgets typed input and tells the host
// nothing.
void consoleReset() {
    console.foreground = 7;
    console.background = 0;
    for (auto& row : console.cells) {
        for (ConsoleCell& cell : row) {
            cell = {' ', 7, 0};
        }
    }
    console.row = 0;
    console.column = 0;
    pendingInput.clear();
    pendingInputRead = 0;
    inputEnded = false;
}

void consoleClear() {
    for (int r = 0; r < kConsoleRows; ++r) {
        for (int c = 0; c < kConsoleColumns; ++c) {
            console.cells[r][c] = {' ', console.foreground, console.background};
            notifyCell(r, c);
        }
    }
    console.row = 0;
    console.column = 0;
    notifyCursor();
}

void consoleSetForeground(uint8_t colour) {
    // Colours run from 0 to 15; higher bits are dropped, so 17 becomes 1.
    console.foreground = static_cast<uint8_t>(colour & 15);
}

void consoleSetBackground(uint8_t colour) {
    console.background = static_cast<uint8_t>(colour & 15);
}

// Text written while the display shows the 256-colour picture goes there.
void consoleDirectWrite(char c) {
    if (videoMode() == kGraphicsMode) {
        graphicsTeletype(c);
        return;
    }
    put(c, Colours::Current, true);
}

void consoleDirectWrite(const char* text) {
    while (*text != '\0') {
        consoleDirectWrite(*text++);
    }
}

void consoleStandardWrite(char c) {
    if (videoMode() == kGraphicsMode) {
        // graphicsTeletype keeps the column at a line feed, so the carriage return has to be sent
        // as well.
        if (c == '\n') {
            graphicsTeletype('\r');
        }
        graphicsTeletype(c);
        return;
    }
    if (c == '\n') {
        put('\r', Colours::Kept, true);
    }
    put(c, Colours::Kept, true);
}

void consoleStandardWrite(const char* text) {
    while (*text != '\0') {
        consoleStandardWrite(*text++);
    }
}

int consoleReadChar() {
    // The system hands over whole lines: the line has been typed and echoed
    // (Enter included) before the program sees its first character.
    if (pendingInputRead == pendingInput.size()) {
        pendingInput.clear();
        pendingInputRead = 0;
        bool endedNow = false;
        while (!inputEnded) {
            const int c = host().readInputChar();
            // endedNow is true just in the call that meets the end, so the extra line end below is
            // echoed once, while inputEnded stays set.
            inputEnded = endedNow = c < 0;
            if (c >= 0) {
                pendingInput.push_back(static_cast<char>(c));
            }
            if (c == '\n') {
                break;
            }
        }
        for (char c : pendingInput) {
            if (c == '\n') {
                put('\r', Colours::Kept, false);
            }
            // A carriage return in the input is not echoed, yet the program still receives it.
            if (c != '\r') {
                put(c, Colours::Kept, false);
            }
        }
        // A line ended by the end of the input ends on its own line too.
        if (endedNow) {
            put('\r', Colours::Kept, false);
            put('\n', Colours::Kept, false);
        }
        // Input that ends after "ab" gives 'a', then 'b', and -1 from the next call on.
        if (pendingInput.empty()) {
            return -1;
        }
    }
    // Byte 0xFF comes back as 255 and so cannot be mistaken for the -1 of the end.
    return static_cast<unsigned char>(pendingInput[pendingInputRead++]);
}

// The rest of the current line goes too, not just what the host holds; an end of input already met
// stays met.
void consoleDiscardInput() {
    pendingInput.clear();
    pendingInputRead = 0;
    host().discardInput();
}

const ConsoleCell& consoleCell(int row, int column) {
    return console.cells[row][column];
}

int consoleCursorRow() {
    return console.row;
}

int consoleCursorColumn() {
    return console.column;
}

}  // namespace machine

/*
 * Pins the bytes two writers produce for console cells, and what a terminal shows after receiving
 * them. AnsiScreenWriter remembers the cursor, colours and cells already sent, so most expected
 * strings depend on the draws before them in the same test. Whole screens are fed to a
 * TerminalScreen and read back row by row. PlainTextWriter reduces the same cells to lines of text
 * without positions or colours.
 */
#include "host/desktop/terminal_ansi.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal_screen.h"

namespace host {
namespace {

TEST(AnsiColours, TextColoursInTheirAnsiOrder) {
    // black, blue, green, cyan, red, magenta, brown, light grey, then bright.
    const int foreground[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};
    // In the console's numbers blue is 1 and red is 4, in ANSI red is 1 and blue is 4, so colour 1
    // gives 34 and colour 4 gives 31. Bright colours start at 90, and a background is its
    // foreground code plus 10.
    for (uint8_t colour = 0; colour < 16; ++colour) {
        EXPECT_EQ(ansiForeground(colour), foreground[colour]) << int{colour};
        EXPECT_EQ(ansiBackground(colour), foreground[colour] + 10) << int{colour};
    }
}

TEST(PrintableCharacter, NoControlByteReachesTheTerminal) {
    EXPECT_EQ(printableCharacter('A'), "A");
    EXPECT_EQ(printableCharacter('~'), "~");
    EXPECT_EQ(printableCharacter(0), " ");
    EXPECT_EQ(printableCharacter(0x1B), "?");
    EXPECT_EQ(printableCharacter('\n'), "?");
    EXPECT_EQ(printableCharacter(0x7F), "?");
    // Code page 437, never the one-byte control sequence introducer 0x9B.
    EXPECT_EQ(printableCharacter(0x9B), "\xC2\xA2");
    EXPECT_EQ(printableCharacter(0x94), "\xC3\xB6");
}

// `draw` returns the bytes of that one call, while the writer keeps its state from call to call
// within a test.
struct AnsiScreenWriterTest : ::testing::Test {
    std::string draw(int row, int column, char c, uint8_t fg, uint8_t bg) {
        std::string out;
        writer.drawCell(row, column, {static_cast<uint8_t>(c), fg, bg}, out);
        return out;
    }
    AnsiScreenWriter writer;
};

TEST_F(AnsiScreenWriterTest, SendsPositionsAndColoursOnlyWhenTheyChange) {
    // The blank itself is not sent, since clearing has already produced it. The cursor therefore
    // stays at the top left, and the K that follows needs no position.
    EXPECT_EQ(draw(0, 0, ' ', 7, 0), "\x1b[37;40m\x1b[H\x1b[2J") << "the first cell clears";
    EXPECT_EQ(draw(0, 0, 'K', 14, 1), "\x1b[93;44mK");
    EXPECT_EQ(draw(0, 1, 'E', 14, 1), "E");
    EXPECT_EQ(draw(0, 2, 'S', 7, 0), "\x1b[37;40mS");
    // Cells count from 0 and the sequence from 1, so 22, 57 becomes 23;58. This blank is sent
    // because its background differs from the cleared one.
    EXPECT_EQ(draw(22, 57, ' ', 14, 4), "\x1b[23;58H\x1b[93;41m ");
    EXPECT_EQ(draw(22, 58, '\x1b', 14, 4), "?");
}

TEST_F(AnsiScreenWriterTest, PositionsAgainAfterTheLastColumn) {
    draw(3, 79, 'x', 7, 0);
    // Terminals differ in where the cursor stands after the last column is filled, so the position
    // is sent even though this is the next cell in reading order.
    EXPECT_EQ(draw(4, 0, 'y', 7, 0), "\x1b[5;1Hy");
}

TEST_F(AnsiScreenWriterTest, FlushPutsTheCursorWhereTheConsoleHasIt) {
    draw(0, 0, 'a', 7, 0);
    std::string out;
    // moveCursor sends nothing; flush does, and only if the terminal's cursor is elsewhere.
    // Drawing the 'a' left it at 0, 1.
    writer.moveCursor(0, 1);
    writer.flush(out);
    EXPECT_EQ(out, "");  // already there
    writer.moveCursor(24, 77);
    writer.flush(out);
    EXPECT_EQ(out, "\x1b[25;78H");
    // After the terminal's own echo the cursor must be sent again.
    out.clear();
    // Without this the writer would take the cursor to be at 24, 77 still and send nothing.
    writer.forgetCursor();
    writer.flush(out);
    EXPECT_EQ(out, "\x1b[25;78H");
}

TEST_F(AnsiScreenWriterTest, EchoColoursAreSentOnlyWhenDifferent) {
    draw(22, 56, ' ', 14, 4);
    std::string out;
    writer.useColours(7, 0, out);
    EXPECT_EQ(out, "\x1b[37;40m");
    out.clear();
    writer.useColours(7, 0, out);
    EXPECT_EQ(out, "");
}

TEST_F(AnsiScreenWriterTest, CellsTheTerminalShowsAreNotSentAgainUnlessItEchoedOverThem) {
    draw(0, 0, ' ', 7, 0);
    EXPECT_EQ(draw(3, 5, ' ', 7, 0), "") << "cleared already";
    EXPECT_EQ(draw(3, 5, 'a', 7, 0), "\x1b[4;6Ha");
    EXPECT_EQ(draw(3, 5, 'a', 7, 0), "");
    writer.moveCursor(3, 0);
    // Forgets row 3 and those below it, where an echo may have written or scrolled; row 2 stays
    // known.
    writer.forgetCellsFromCursorRow();
    EXPECT_EQ(draw(3, 5, 'a', 7, 0), "\x1b[4;6Ha");
    EXPECT_EQ(draw(2, 5, ' ', 7, 0), "") << "rows above the echo are still known";
    // The clear comes with the next cell, and without colours, as 7 on 0 is still in force.
    writer.clearBeforeNextCell();
    EXPECT_EQ(draw(0, 0, ' ', 7, 0), "\x1b[H\x1b[2J");
}

// Every console row written with its number, the last one over row 23's
// text, as the closing screen ends on rows 24 and 25.
std::string rowsWritten(AnsiScreenWriter& writer) {
    std::string out;
    for (int row = 0; row < machine::kConsoleRows; ++row) {
        for (int column = 0; column < machine::kConsoleColumns; ++column) {
            // Rows are numbered from 01 to two digits, so a row that is lost, moved or merged can
            // be told by its first two characters.
            const std::string number = (row < 9 ? "0" : "") + std::to_string(row + 1);
            const char c = column < 2 ? number[column] : '.';
            writer.drawCell(row, column, {static_cast<uint8_t>(c), 14, 4}, out);
        }
    }
    writer.moveCursor(24, 77);
    writer.flush(out);
    return out;
}

TEST_F(AnsiScreenWriterTest, AShortTerminalScrollsAsAConsoleWouldAndMergesNoRows) {
    writer.setTerminalRows(24);
    // The screen starts full of '#', which the writer is never given, so any place left untouched
    // shows.
    TerminalScreen screen(24, 80, '#');
    screen.feed(rowsWritten(writer));
    for (int row = 0; row < 24; ++row) {
        // 25 console rows on 24 lines scroll once: row 01 is gone and the top line shows 02. The
        // cursor's row 24 becomes 23 for the same reason.
        const std::string number = std::to_string(row + 2);
        EXPECT_EQ(screen.row(row),
                  std::string(2 - number.size(), '0') + number + std::string(78, '.'))
            << "terminal row " << row + 1;
    }
    EXPECT_EQ(screen.cursorRow(), 23);
    EXPECT_EQ(screen.cursorColumn(), 77);
}

TEST_F(AnsiScreenWriterTest, ATallerTerminalIsClearedBesideAndBelowTheConsole) {
    writer.setTerminalRows(30);
    TerminalScreen screen(30, 100, '#');
    screen.feed(rowsWritten(writer));
    EXPECT_EQ(screen.row(0).substr(0, 82), "01" + std::string(78, '.') + "  ");
    EXPECT_EQ(screen.row(24).substr(0, 3), "25.");
    // Columns 80 to 99 lie outside the console, yet must be blank instead of '#'.
    for (int row = 0; row < 30; ++row) {
        EXPECT_EQ(screen.row(row).substr(80), std::string(20, ' ')) << row;
    }
    EXPECT_EQ(screen.row(25), std::string(100, ' '));
    EXPECT_EQ(screen.row(29), std::string(100, ' '));
}

// `out` collects the text of all writes in a test, unlike the fresh string in the fixture above.
struct PlainTextWriterTest : ::testing::Test {
    void write(int row, int column, const char* text) {
        for (; *text != '\0'; ++text, ++column) {
            writer.drawCell(row, column, {static_cast<uint8_t>(*text), 14, 1}, out);
        }
    }
    PlainTextWriter writer;
    std::string out;
};

TEST_F(PlainTextWriterTest, TextInReadingOrderWithoutTheBlanks) {
    for (int row = 0; row < machine::kConsoleRows; ++row) {
        write(row, 0, std::string(machine::kConsoleColumns, ' ').c_str());  // a cleared screen
    }
    EXPECT_EQ(out, "");
    write(4, 0, "                            K E S T R O V A N E !      ");
    write(5, 55, "  Set up  ");
    // Four newlines lead to row 4. Blanks are held back until text follows: the two before "Set
    // up" add to column 55 and give 57 spaces, while those at the end of a line are dropped.
    EXPECT_EQ(out, "\n\n\n\n" + std::string(28, ' ') + "K E S T R O V A N E !\n" +
                       std::string(57, ' ') + "Set up");
    out.clear();
    writer.finish(out);
    EXPECT_EQ(out, "\n");
    out.clear();
    // The line was already ended, so a second finish adds nothing.
    writer.finish(out);
    EXPECT_EQ(out, "");
}

TEST_F(PlainTextWriterTest, OverwritingEarlierTextStartsANewLine) {
    // Starting on row 2 gives two newlines. Text cannot go back, so a move to the left or up costs
    // one newline, and the column is then counted from the new line's start.
    write(2, 10, "first");
    write(2, 0, "x");  // same row, further left
    write(1, 3, "y");  // a row further up, as after clearing the screen
    EXPECT_EQ(out, "\n\n" + std::string(10, ' ') + "first\nx\n   y");
}

}  // namespace
}  // namespace host

// The console's two output paths and its line input.
#include "machine/console.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/fresh_machine.h"

namespace {

// Gives the full width, blanks included, so callers compare a prefix or all 80 characters.
std::string rowText(int row) {
    std::string text;
    for (int c = 0; c < machine::kConsoleColumns; ++c) {
        text += static_cast<char>(machine::consoleCell(row, c).character);
    }
    return text;
}

using Console = FreshMachine;

// A bare line feed moves down without returning to column 0, so the 44 characters start at column
// 57 of row 1.
TEST_F(Console, LineFeedKeepsTheColumnAndWritesWrap) {
    machine::consoleSetBackground(1);
    machine::consoleSetForeground(14);
    machine::consoleDirectWrite(std::string(57, ' ').c_str());
    machine::consoleDirectWrite("\n");
    EXPECT_EQ(machine::consoleCursorRow(), 1);
    EXPECT_EQ(machine::consoleCursorColumn(), 57);
    machine::consoleDirectWrite(std::string(44, 'x').c_str());
    // 23 cells to the end of row 2, then 21 from the start of row 3.
    EXPECT_EQ(machine::consoleCursorRow(), 2);
    EXPECT_EQ(machine::consoleCursorColumn(), 21);
    EXPECT_EQ(machine::consoleCell(1, 79).background, 1);
    EXPECT_EQ(machine::consoleCell(2, 20).foreground, 14);
    // The cell under the cursor was not written yet and keeps its old background.
    EXPECT_EQ(machine::consoleCell(2, 21).background, 0);
}

// The two output paths differ twice: a direct write paints with the current colours, while
// standard output leaves each cell's colours alone and takes a newline back to column 0 as well.
TEST_F(Console, StandardOutputAddsCarriageReturnAndKeepsColours) {
    machine::consoleSetBackground(4);
    machine::consoleClear();
    machine::consoleSetBackground(1);
    machine::consoleDirectWrite("ab");
    // By direct write the z would land in column 2, below the end of "ab", with background 1.
    machine::consoleStandardWrite("\nz");
    EXPECT_EQ(machine::consoleCursorRow(), 1);
    EXPECT_EQ(machine::consoleCursorColumn(), 1);
    EXPECT_EQ(machine::consoleCell(1, 0).character, 'z');
    EXPECT_EQ(machine::consoleCell(1, 0).background, 4) << "kept the cleared colours";
    EXPECT_EQ(machine::consoleCell(0, 0).background, 1);
}

TEST_F(Console, ClearUsesCurrentColoursAndHomesTheCursor) {
    machine::consoleDirectWrite("hello");
    machine::consoleSetBackground(2);
    machine::consoleClear();
    EXPECT_EQ(machine::consoleCursorRow(), 0);
    EXPECT_EQ(machine::consoleCursorColumn(), 0);
    EXPECT_EQ(machine::consoleCell(24, 79).background, 2);
    EXPECT_EQ(rowText(0), std::string(80, ' '));
}

// From row 0, 24 line feeds reach the last row; the 25th has to scroll, and the cursor stays on
// row 24.
TEST_F(Console, WritingPastTheLastRowScrolls) {
    for (int i = 0; i < 25; ++i) {
        machine::consoleDirectWrite("\r\n");
    }
    machine::consoleDirectWrite("end");
    EXPECT_EQ(machine::consoleCursorRow(), 24);
    EXPECT_EQ(rowText(24).substr(0, 3), "end");
}

TEST_F(Console, LineInputEchoesTheWholeLineFirst) {
    host::HeadlessOptions options;
    options.script.name = "Ann Lee";
    powerOn(options);
    // The first read takes in and echoes the line up to Enter before it returns one character. The
    // rest waits for later reads.
    EXPECT_EQ(machine::consoleReadChar(), 'A');
    EXPECT_EQ(rowText(0).substr(0, 7), "Ann Lee");
    EXPECT_EQ(machine::consoleCursorRow(), 1) << "Enter was echoed too";
    // Drops what is left of the line, so the next read finds nothing.
    machine::consoleDiscardInput();
    EXPECT_EQ(machine::consoleReadChar(), -1);
}

// Input that ends in the middle of a line, as with the end-of-input key.
class EndingInput : public host::HeadlessHost {
  public:
    // Calls 1 and 2 give 'A' and 'l', later ones -1. Calls past the end are counted too, which
    // lets a test see whether the console asks again.
    int readInputChar() override {
        ++reads;
        return reads <= 2 ? "Al"[reads - 1] : -1;
    }
    int reads = 0;
};

TEST_F(Console, InputEndingMidLineEndsTheLineOnItsOwnAndStaysEnded) {
    EndingInput input;
    machine::powerOn(input, {12, 0, 0, 0});
    machine::consoleDirectWrite("name? ");
    EXPECT_EQ(machine::consoleReadChar(), 'A');
    EXPECT_EQ(machine::consoleReadChar(), 'l');
    EXPECT_EQ(machine::consoleReadChar(), -1);
    EXPECT_EQ(machine::consoleReadChar(), -1);
    // Two letters and one end: the second -1 came from the console's own memory of the end.
    EXPECT_EQ(input.reads, 3) << "the end is not asked for again";
    EXPECT_EQ(rowText(0).substr(0, 8), "name? Al");
    // No Enter arrived, yet the cursor stands at the start of the next row, as after a complete
    // line.
    EXPECT_EQ(machine::consoleCursorRow(), 1);
    EXPECT_EQ(machine::consoleCursorColumn(), 0);
}

TEST_F(Console, InputEndingAtOnceEndsTheEmptyLineOnItsOwn) {
    EndingInput input;
    // Makes the first call number 3, which already returns -1.
    input.reads = 2;  // nothing left to read
    machine::powerOn(input, {12, 0, 0, 0});
    machine::consoleDirectWrite("name? ");
    EXPECT_EQ(machine::consoleReadChar(), -1);
    EXPECT_EQ(machine::consoleReadChar(), -1);
    // A second read after the end must not move the cursor again, or it would be on row 2.
    EXPECT_EQ(machine::consoleCursorRow(), 1) << "moved down once";
    EXPECT_EQ(machine::consoleCursorColumn(), 0);
}

}  // namespace

namespace {

TEST_F(Console, DumpGivesCharactersThenColours) {
    const std::string path =
        ::testing::TempDir() + "console_dump_" + std::to_string(::getpid()) + ".txt";
    host::HeadlessOptions options;
    options.consoleFile = path;
    powerOn(options);
    machine::consoleSetBackground(4);
    machine::consoleSetForeground(14);
    machine::consoleDirectWrite("Hi\x01");
    // The dump is written here, so the file can be read only after this call.
    ASSERT_TRUE(host().finish());
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    std::remove(path.c_str());
    // 25 rows of characters, an empty line, then 25 rows of colours.
    ASSERT_EQ(lines.size(), 51u);
    EXPECT_EQ(lines[0].substr(0, 4), "Hi? ") << "unprintable characters as '?'";
    EXPECT_EQ(lines[0].size(), 80u);
    EXPECT_EQ(lines[25], "");
    // Two hex digits for each of the 80 cells.
    EXPECT_EQ(lines[26].size(), 160u);
    // Three written cells with background 4 and foreground 14, then an untouched one, 07.
    EXPECT_EQ(lines[26].substr(0, 8), "4e4e4e07") << "background digit, then foreground";
}

TEST_F(Console, AnUnwritableDumpIsReported) {
    host::HeadlessOptions options;
    // The directory does not exist, so the dump cannot be opened, and finish must return false.
    options.consoleFile = ::testing::TempDir() + "no-such-directory/console.txt";
    powerOn(options);
    EXPECT_FALSE(host().finish());
}

}  // namespace

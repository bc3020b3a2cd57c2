// The terminal the program was started from, as the machine's text console:
// cells drawn in place with colours, and line input in the terminal's own
// canonical mode so that its echo and line editing work. Where standard
// output or input is not a terminal, plain text and plain reads.
#pragma once

#include <string>
#include <vector>

#include "host/desktop/terminal_ansi.h"
#include "machine/console.h"

namespace host {

class TerminalConsole {
  public:
    TerminalConsole();
    // Writes what is pending and puts the terminal back as it was found.
    ~TerminalConsole();
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void drawCell(int row, int column, const machine::ConsoleCell& cell);
    void moveCursor(int row, int column);
    // Output is collected and sent here, in one write.
    void flush();

    // The next character of standard input, or -1 at its end. The terminal
    // echoes it in `echoColours`. Throws RunEnded when the run is asked to
    // end while it waits.
    int readChar(const machine::ConsoleCell& echoColours);
    // Drops the rest of the line being read.
    void discardInput();

    // While the window has the game, what is typed in the terminal is
    // neither shown nor kept.
    void windowTakesOver();
    // The text screen that follows is drawn on a cleared terminal.
    void windowGivesBack();

    // A line for the error stream once the game has ended. On a terminal too
    // short to show it below the last screen without scrolling that
    // screen's top rows away, it goes into the screen's lowest blank rows.
    void noteAtEnd(const std::string& line);

  private:
    int readTerminalChar();
    int readPipedChar();
    void resetColours();
    bool writeNotesIntoScreen();

    bool outputIsTerminal_;
    bool inputIsTerminal_;
    bool atLineStart_ = true;
    AnsiScreenWriter ansi_;
    PlainTextWriter plain_;
    std::string pending_;
    std::string line_;  // what was read and not yet taken, in code page 437
    size_t lineRead_ = 0;
    bool endAfterLine_ = false;
    std::vector<std::string> notes_;
    bool windowHasGame_ = false;
};

}  // namespace host

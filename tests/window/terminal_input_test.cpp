#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "host/desktop/terminal_console.h"
#include "host/headless/headless_host.h"
#include "machine/machine.h"

namespace host {
namespace {

// Standard input from a pipe, as when the program is fed from a script.
class PipedInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        powerOn(host_, {12, 0, 0, 0});
        savedInput_ = ::dup(STDIN_FILENO);
        ASSERT_EQ(::pipe(pipe_), 0);
        ASSERT_EQ(::dup2(pipe_[0], STDIN_FILENO), STDIN_FILENO);
        ::close(pipe_[0]);
    }
    void TearDown() override {
        closeInput();
        ::dup2(savedInput_, STDIN_FILENO);
        ::close(savedInput_);
        powerOn(host_, {12, 0, 0, 0});  // forgets a requested end
    }
    void type(const std::string& text) {
        ASSERT_EQ(::write(pipe_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void closeInput() {
        if (pipe_[1] >= 0) {
            ::close(pipe_[1]);
            pipe_[1] = -1;
        }
    }
    // The name entry: up to nine characters, a tenth is dropped, then the
    // rest of the line goes.
    std::string readName(TerminalConsole& console) {
        std::string name;
        for (;;) {
            const int c = console.readChar({' ', 7, 0});
            if (c < 0 || c == '\n' || c == 0 || name.size() == 9) {
                break;
            }
            name += static_cast<char>(c);
        }
        console.discardInput();
        return name;
    }

    HeadlessHost host_;
    int savedInput_ = -1;
    int pipe_[2] = {-1, -1};
};

TEST_F(PipedInputTest, DiscardingDropsOnlyTheRestOfTheCurrentLine) {
    TerminalConsole console;
    type("Bartholomew the Great\nBob\nAl");
    closeInput();
    EXPECT_EQ(readName(console), "Bartholom");
    // The line ended with its newline: nothing of the next one is lost.
    EXPECT_EQ(readName(console), "Bob");
    // Input that ends without a newline.
    EXPECT_EQ(readName(console), "Al");
    EXPECT_EQ(console.readChar({' ', 7, 0}), -1);
}

// UTF-8 in, one code page 437 byte a character out, so the limit counts
// characters; a sequence cut short by the newline keeps the newline.
TEST_F(PipedInputTest, TypedAccentsAreOneCharacterEach) {
    TerminalConsole console;
    type(
        "J\xC3\xB6rg \xC3\x9C"
        "berlang\n\xC3\x85sa\n\xC3\nBob\n");
    closeInput();
    EXPECT_EQ(readName(console),
              "J\x94rg \x9A"
              "ber");
    EXPECT_EQ(readName(console), "\x8Fsa");
    EXPECT_EQ(readName(console), "?");
    EXPECT_EQ(readName(console), "Bob");
}

TEST_F(PipedInputTest, AnEndAskedForWhileWaitingEndsTheRun) {
    TerminalConsole console;
    machine::requestEnd(130);
    try {
        console.readChar({' ', 7, 0});
        FAIL() << "the wait for input went on";
    } catch (const machine::RunEnded& ended) {
        EXPECT_EQ(ended.status, 130);
    }
}

}  // namespace
}  // namespace host

// What a terminal shows after the output it was sent: the few control
// sequences the console writer uses, interpreted as a VT100 does, colours
// ignored.
#pragma once

#include <string>
#include <vector>

// text_ keeps rows_ strings of columns_ characters, and row_ stays inside it. column_ can equal
// columns_ after a full row, so cursorColumn() may be one past the last cell.
class TerminalScreen {
  public:
    // Clearing and scrolling put in spaces whatever the fill, so with '#' the cells still holding
    // old text stand out.
    TerminalScreen(int rows, int columns, char fill = ' ')
        : rows_(rows), columns_(columns), text_(rows, std::string(columns, fill)) {}

    void feed(const std::string& output) {
        for (size_t i = 0; i < output.size(); ++i) {
            const char c = output[i];
            if (c == '\x1b' && i + 1 < output.size() && output[i + 1] == '[') {
                // No parse state is kept between calls, so a sequence has to lie whole within one
                // output.
                i = controlSequence(output, i + 2);
            } else if (c == '\r') {
                column_ = 0;
            } else if (c == '\n') {
                lineFeed();
            } else if (static_cast<unsigned char>(c) >= 0x20) {
                // On 80 columns, 80 characters leave column_ at 80, and a following \r\n moves
                // down one row, not two.
                if (column_ == columns_) {  // the wrap waits for the next character
                    column_ = 0;
                    lineFeed();
                }
                text_[row_][column_++] = c;
            }
        }
    }

    const std::string& row(int r) const { return text_[r]; }
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }

  private:
    // Returns the index of the sequence's last character.
    size_t controlSequence(const std::string& output, size_t i) {
        // The first 0 stands for a number left out: \x1b[H gives {0}, \x1b[24;58H gives {24, 58}.
        std::vector<int> numbers(1, 0);
        for (; i < output.size(); ++i) {
            const char c = output[i];
            if (c >= '0' && c <= '9') {
                numbers.back() = numbers.back() * 10 + (c - '0');
            } else if (c == ';') {
                numbers.push_back(0);
            } else if (c != '?') {
                finalByte(c, numbers);
                return i;
            }
        }
        return i;
    }

    void finalByte(char c, const std::vector<int>& numbers) {
        if (c == 'H') {
            // Positions count from 1 and are clamped to the screen: 24;58 becomes row 23, column
            // 57, and 0 becomes the first.
            row_ = std::min(std::max(numbers[0], 1), rows_) - 1;
            column_ = std::min(std::max(numbers.size() > 1 ? numbers[1] : 1, 1), columns_) - 1;
        } else if (c == 'J' && numbers[0] == 2) {
            for (std::string& line : text_) {
                line.assign(static_cast<size_t>(columns_), ' ');
            }
        }
    }

    void lineFeed() {
        if (row_ + 1 < rows_) {
            ++row_;
            return;
        }
        // On the last row the text moves up instead of the cursor, and column_ is kept.
        text_.erase(text_.begin());
        text_.emplace_back(static_cast<size_t>(columns_), ' ');
    }

    int rows_, columns_;
    std::vector<std::string> text_;
    int row_ = 0;
    int column_ = 0;
};

/*
 * Three ways to clear the screen, each of which returns only when it has finished. The dissolve
 * and the melt paint pixels with colour 0, leave the palette alone and pace themselves by
 * retraces; the fade leaves the pixels and darkens the palette, paced by BIOS ticks. The melt
 * starts all its column records before stepping any, then steps them in turn.
 */
#include "gfx/transitions.h"

#include <array>

#include "gfx/video.h"
#include "platform/timing.h"
#include "state/random_numbers.h"

namespace gfx {

namespace {

constexpr int32_t kDissolveWrites = 100000;
// About 70 retraces over the whole dissolve: one second at 70 Hz.
constexpr int32_t kDissolveWritesPerRetrace = 1429;

constexpr int kFadePasses = 30;

constexpr int16_t kMeltColumns = 320;
constexpr int16_t kMeltSteps = 2799;
constexpr int16_t kMeltPeriodDropEvery = 500;
constexpr int16_t kMeltSlowedColumns = 160;  // only these records have their period lowered
constexpr int16_t kMeltLastRow = 199;
// About 175 retraces over the whole melt: two and a half seconds at 70 Hz.
constexpr int16_t kMeltStepsPerRetrace = 16;

// The cut-off at 5 keeps the subtraction from wrapping below 0. A full 6-bit value of 63 reaches 0
// on the 21st pass, well within the 30.
uint8_t fadedComponent(uint8_t value) {
    return value > 5 ? static_cast<uint8_t>(value - 3) : 0;
}

}  // namespace

void dissolveScreen() {
    int16_t x = static_cast<int16_t>(state::randomNumber() % 320);
    int16_t y = static_cast<int16_t>(state::randomNumber() % 200);
    // After the first step x stays in 1 to 319 and y in 1 to 199. The steps 107 and 103 share no
    // factor with 319 and 199, so the walk meets each pair in that area once in 63,481 writes; the
    // rest of the 100,000 repeat.
    for (int32_t write = 1; write <= kDissolveWrites; ++write) {
        x = static_cast<int16_t>(x + 107);
        y = static_cast<int16_t>(y + 103);
        if (x > 319) {
            x = static_cast<int16_t>(x - 319);
        }
        if (y > 199) {
            y = static_cast<int16_t>(y - 199);
        }
        putPixel(x, y, 0);
        if (write % kDissolveWritesPerRetrace == 0) {
            waitRetrace();
        }
    }
}

void fadeToBlack() {
    for (int pass = 0; pass < kFadePasses; ++pass) {
        // Entries 0 and 255 keep their colours. The others are read back and overwritten with no
        // copy kept, so a later picture needs its palette sent again.
        for (int colour = 1; colour <= 254; ++colour) {
            uint8_t rgb[3];
            getPaletteEntry(static_cast<uint8_t>(colour), rgb);
            for (uint8_t& component : rgb) {
                component = fadedComponent(component);
            }
            setPaletteEntry(static_cast<uint8_t>(colour), rgb);
        }
        platform::waitBiosTicks(1);
    }
}

void startMeltColumn(MeltColumn& column, int16_t j) {
    column.colour = getPixel(j, 0);
    column.period = static_cast<int16_t>(state::randomNumber() % 9 + 3);
    column.pos = 0;
    column.counter = 0;
    // Record j + 1 samples a pixel this has just painted, so every record
    // takes the colour (0, 0) had before the melt.
    const int16_t left = static_cast<int16_t>(2 * j);
    for (int16_t x = left; x <= left + 1; ++x) {
        for (int16_t row = 0; row < 3; ++row) {
            putPixel(x, row, column.colour);
        }
    }
}

void stepMeltColumn(MeltColumn& column, int16_t j) {
    column.counter = static_cast<int16_t>(column.counter + 1);
    // A period of 3 moves the column on every third step.
    if (column.counter != column.period) {
        return;
    }
    column.counter = 0;
    // Sampled before painting, from the row just below the band about to be drawn: at pos 0 it
    // reads row 4, clears row 0 and paints rows 1 to 3. The sample comes from column j, the
    // painting goes to columns 2j and 2j + 1.
    column.colour = getPixel(j, static_cast<int16_t>(column.pos + 4));
    if (column.pos >= kMeltLastRow) {
        return;
    }
    const int16_t left = static_cast<int16_t>(2 * j);
    for (int16_t x = left; x <= left + 1; ++x) {
        putPixel(x, column.pos, 0);
        for (int16_t below = 1; below <= 3; ++below) {
            putPixel(x, static_cast<int16_t>(column.pos + below), column.colour);
        }
    }
    column.pos = static_cast<int16_t>(column.pos + 1);
}

void meltScreen() {
    std::array<MeltColumn, kMeltColumns> columns{};
    for (int16_t j = 0; j < kMeltColumns; ++j) {
        startMeltColumn(columns[j], j);
    }
    for (int16_t step = 1; step <= kMeltSteps; ++step) {
        for (int16_t j = 0; j < kMeltColumns; ++j) {
            stepMeltColumn(columns[j], j);
        }
        // Falls after the whole row of columns has stepped, at steps 500, 1,000, 1,500, 2,000 and
        // 2,500.
        if (step % kMeltPeriodDropEvery == 0) {
            for (int16_t j = 0; j < kMeltSlowedColumns; ++j) {
                columns[j].period = static_cast<int16_t>(columns[j].period - 1);
            }
        }
        if (step % kMeltStepsPerRetrace == 0) {
            waitRetrace();
        }
    }
}

}  // namespace gfx

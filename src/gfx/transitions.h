// The three blocking full-screen effects between pictures and phases. They
// work on the screen and the display palette, never on the back buffer.
#pragma once

#include <cstdint>

namespace gfx {

// Blanks the screen to colour 0 in a scattered order over about a second;
// column 0 and row 0 are never reached and keep the picture.
void dissolveScreen();

// Colours 1-254 to black in 30 BIOS ticks; 0 and 255 and the pixels stay.
void fadeToBlack();

// Columns of the picture slide down behind a black curtain at random speeds,
// over two to three seconds.
void meltScreen();

// One falling band of the melt. Record j draws at screen columns 2j and 2j + 1
// (records 160-319 land one row lower) and samples its colour in column j.
struct MeltColumn {
    int16_t pos;  // row of the band's top
    int16_t colour;
    int16_t period;   // moves once every `period` steps
    int16_t counter;  // steps since the last move
};

// Record j before the first step: its colour from (j, 0), a random period of
// 3 to 11, and the first band painted at rows 0-2.
void startMeltColumn(MeltColumn& column, int16_t j);
// One step of record j. A counter that has passed its period, as after a
// period drop to 0 or below, never meets it again and the band stays put.
void stepMeltColumn(MeltColumn& column, int16_t j);

}  // namespace gfx

#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "art.h"
#include "image.h"

namespace datagen {

struct Point {
    int x;
    int y;
};

void fillRect(Image& image, int x, int y, int width, int height, uint8_t colour);
void fillCircle(Image& image, int cx, int cy, int radius, uint8_t colour);
void fillPolygon(Image& image, std::initializer_list<Point> corners, uint8_t colour);
void drawLine(Image& image, Point from, Point to, uint8_t colour);

// The ramp entry for a level t in 0..1 at pixel (x, y), spread between the two
// nearest entries with a 4 x 4 ordered dither.
uint8_t ditherRamp(double t, int x, int y, int first, int count);

// Rows top..bottom shade through the ramp from its first entry to its last.
void verticalGradient(Image& image, int top, int bottom, int first, int count);

// Whether pixel (col, row) of the 8 x 8 character is set.
bool glyphBit(char ch, int col, int row);

// 8 x 8 text, transparent background.
void drawText(Image& image, int x, int y, std::string_view text, uint8_t colour);
void drawTextCentred(Image& image, int y, std::string_view text, uint8_t colour);
// "Press a key" on a black strip at the foot of a picture over which the
// game itself writes nothing while it waits for a key.
void drawKeyHint(Image& image);

// Large lettering: each font pixel becomes a scaleX x scaleY block, shaded top
// to bottom through a ramp, with a dark outline and a drop shadow.
struct Lettering {
    int scaleX;
    int scaleY;
    int rampFirst;
    int rampCount;
    uint8_t outline;
    uint8_t shadow;
};
void drawLettering(Image& image, int x, int y, std::string_view text, const Lettering& style);
int letteringWidth(std::string_view text, const Lettering& style);

// Sprite art blown up by `scale`, transparent where the art is clear.
void drawArt(Image& image, int x, int y, const Art& art, int scale);

}  // namespace datagen

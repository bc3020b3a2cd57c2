#pragma once

#include <cstdint>

#include "image.h"

// Landscape pieces shared by the scene pictures.
namespace datagen {

// Smooth 1-D value noise in 0..1, repeatable per seed.
double valueNoise(double x, uint32_t seed);

// The same over a plane, for grain without rows or columns showing.
double valueNoise2(double x, double y, uint32_t seed);

// A ridge line: for each column the ground rises `base - height(x)`, where
// the height wanders between 0 and `amplitude` with features `scale` wide.
// Everything below the line down to `bottom` is shaded through the ramp.
void paintRidge(Image& image, int base, int amplitude, double scale, int bottom, int rampFirst,
                int rampCount, uint32_t seed);

// Soil band top..bottom: ramp darkens downwards, with pebbles and tufts.
void paintGround(Image& image, int top, int bottom, int rampFirst, int rampCount, uint32_t seed);

// Soft clouds between rows top and bottom, in a light ramp.
void paintClouds(Image& image, int top, int bottom, int rampFirst, int rampCount, int count,
                 uint32_t seed);

// Single-pixel stars in rows top..bottom.
void paintStars(Image& image, int top, int bottom, uint8_t bright, uint8_t dim, int count,
                uint32_t seed);

// The strip behind the status line, with a lit edge on its top row. The
// status line's characters fill their cells' clear pixels with colour 0, so
// the strip is colour 0 too and the digits stand in it without a box.
void paintStatusStrip(Image& image, int top, uint8_t edge);

}  // namespace datagen

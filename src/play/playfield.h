// What both rounds share about the playfield: the collision test, parking a
// sprite out of play, and the status line at the foot of the screen.
#pragma once

#include <cstdint>

#include "gfx/sprite.h"

namespace play {

// The gun's post at the start of a round and after each respawn.
constexpr int16_t kGunPostX = 257;
constexpr int16_t kGunPostY = -33;

// Top-left corners closer than 7/8 of the size in force on both axes.
int16_t spritesCollide(const gfx::Sprite& a, const gfx::Sprite& b);

// Out of play: erased, moved to (0, 0) and its background saved there, at
// the size in force.
void parkSprite(gfx::Sprite& sprite);

// score >= highScore, compared without sign.
bool scoreHasReachedHighScore();

void drawStatusLine();
void drawHighScore();

}  // namespace play

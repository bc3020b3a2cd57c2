/*
 * Decides collisions, parks sprites and draws the numbers at the foot of the screen. Collision and
 * parking go by the shared sprite size, so a caller must set it first. The number drawing also
 * keeps the high score level with the score once it has been reached.
 */
#include "play/playfield.h"

#include <cstdio>

#include "gfx/bitmap_text.h"
#include "play/wrapping.h"
#include "state/game_state.h"

namespace play {

namespace {

using state::game;
using state::textBuffer;

constexpr int16_t kStatusRow = 191;
constexpr int16_t kOpaque = 0;
constexpr int16_t kStatusColour = 33;
constexpr int16_t kRecordColour = 39;

void drawNumber(int16_t x, int16_t colour, const char* format, long value) {
    std::snprintf(textBuffer, sizeof textBuffer, format, value);
    gfx::drawTextBuffer(x, kStatusRow, colour, textBuffer, kOpaque);
}

}  // namespace

int16_t spritesCollide(const gfx::Sprite& a, const gfx::Sprite& b) {
    // At size 24 the limit is 24 - 3 = 21, so corners 20 apart can touch and 21 apart cannot; at
    // size 16 it is 14.
    const auto tx = static_cast<uint16_t>(gfx::spriteWidth - gfx::spriteWidth / 8);
    const auto ty = static_cast<uint16_t>(gfx::spriteHeight - gfx::spriteHeight / 8);
    return tx > distance16(a.x, b.x) && ty > distance16(a.y, b.y) ? 1 : 0;
}

void parkSprite(gfx::Sprite& sprite) {
    // Must come before the move, as the background belongs to the old position.
    gfx::restoreUnder(sprite);
    sprite.x = 0;
    sprite.y = 0;
    gfx::saveUnder(sprite);
}

bool scoreHasReachedHighScore() {
    // A negative score compares as a very large one: -1 counts as 4294967295.
    return static_cast<uint32_t>(game.score) >= static_cast<uint32_t>(game.highScore);
}

void drawStatusLine() {
    drawNumber(110, kStatusColour, "%2ld", game.lives);
    if (scoreHasReachedHighScore() || game.highScoreReached == 1) {
        // From here the score is shown in the record's place only; the digits
        // last drawn at x = 12 stay until the background is copied in again.
        game.highScoreReached = 1;
        game.highScore = game.score;
        drawNumber(220, kRecordColour, "%ld", game.highScore);
    } else {
        drawNumber(12, kStatusColour, "%ld", game.score);
    }
}

void drawHighScore() {
    int16_t colour = kStatusColour;
    // Unlike drawStatusLine, this leaves highScoreReached as it is.
    if (scoreHasReachedHighScore()) {
        game.highScore = game.score;
        colour = kRecordColour;
    }
    drawNumber(220, colour, "%ld", game.highScore);
}

}  // namespace play

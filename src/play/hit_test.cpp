/*
 * Tests the shot against a list of targets and applies each hit to the score, the kill count and
 * the target's own state. The search goes on after a hit, with later targets tested from the
 * shot's new place.
 */
#include "play/hit_test.h"

#include "play/explosions.h"
#include "play/gun.h"
#include "play/playfield.h"
#include "play/wrapping.h"
#include "state/game_state.h"

namespace play {

void testShotAgainst(const HitTarget* targets, size_t count) {
    using state::game;
    for (size_t i = 0; i < count; ++i) {
        const HitTarget& target = targets[i];
        gfx::Sprite& sprite = *target.sprite;
        if (!spritesCollide(shot, sprite)) {
            continue;
        }
        // Recorded before parkSprite zeroes the position, since showHitExplosion needs it.
        hitX = sprite.x;
        hitY = sprite.y;
        game.score = wrapAdd32(game.score, target.points);
        if (target.kill) {
            game.kills = wrapAdd(game.kills, 1);
        }
        gfx::setSpriteSize16();
        // Must run before the parking: clearShotCarrierPlane, for one, reads the sprite's
        // position.
        if (target.alsoOnHit != nullptr) {
            target.alsoOnHit();
        }
        for (int16_t* word : target.cleared) {
            if (word != nullptr) {
                *word = 0;
            }
        }
        parkSprite(sprite);
        gfx::setSpriteSize24();
        gfx::restoreUnder(shot);
        showHitExplosion();
    }
}

}  // namespace play

/*
 * Flies the plane that carries the bonus item from left to right, one flight at a time. The first
 * update of a flight places the plane, and later ones only move it until it leaves or is shot.
 */
#include "rounds/carrier_plane.h"

#include "play/bonus_life.h"
#include "play/playfield.h"
#include "play/wrapping.h"
#include "rounds/round5_enemies.h"

namespace rounds {

CarrierPlane carrierPlane{};
int16_t carrierClock = 0;
int16_t carrierHeightStep = 0;

namespace {

constexpr int16_t kHeights[] = {-155, -155, -115, -145, -175};
constexpr int16_t kLastHeightStep = 4;

void takeOutOfPlay() {
    carrierPlane.active = 0;
    carrierPlane.started = 0;
}

}  // namespace

void updateCarrierPlane() {
    gfx::Sprite& sprite = carrierPlane.sprite;
    gfx::setSpriteSize16();
    if (carrierPlane.started == 0) {
        sprite.currentFrame = 0;
        sprite.x = 70;
        sprite.y = kHeights[carrierHeightStep];
        carrierHeightStep = play::wrapAdd(carrierHeightStep, 1);
        // The step is used before it is raised, so it stays within 0 to 4 and the sixth flight
        // takes the first height again.
        if (carrierHeightStep > kLastHeightStep) {
            carrierHeightStep = 0;
        }
        carrierPlane.started = 1;
        carrierPlane.active = 1;
    }
    sprite.x = play::wrapAdd(sprite.x, 3);
    gfx::saveUnder(sprite);
    // From 70 in steps of 3, the 99th update reaches 367 and ends the flight.
    if (sprite.x >= 365) {
        takeOutOfPlay();
        play::parkSprite(sprite);
        carrierClock = 0;
    }
    gfx::setSpriteSize24();
}

void clearShotCarrierPlane() {
    // Reads the plane's position, so it must come before the hit test parks the sprite.
    play::releaseBonusLife(carrierPlane.sprite);
    takeOutOfPlay();
    carrierClock = 0;
}

void resetCarrierPlane() {
    takeOutOfPlay();
    play::parkSprite(carrierPlane.sprite);
}

}  // namespace rounds

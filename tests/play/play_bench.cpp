/*
 * Runs the play engine on a small made-up round, so that a test can set globals, run single frames
 * and look at what came of them. The PlayBench constructor powers the machine, resets the state
 * and builds the sprites; runFrames then hands fixtureRound to the engine, which calls back into
 * the fixture functions here. The update, reset, reload and win callbacks note their names in
 * `calls`, and the host notes the blocking steps. Targets, counters and engine state are globals
 * shared by all tests, so anything new added to them has to be put back in the constructor as
 * well.
 */
#include "play/play_bench.h"

#include <cstring>
#include <iterator>

#include "gfx/picture.h"
#include "gfx/video.h"
#include "machine/machine.h"
#include "machine/rom_font.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "play/bonus_life.h"
#include "play/explosions.h"
#include "play/frame_cycle.h"
#include "play/gun.h"
#include "play/hit_test.h"
#include "play/playfield.h"
#include "sound/sound_slots.h"
#include "state/game_state.h"
#include "state/random_numbers.h"

namespace playtest {

// These live at namespace scope because the constant tables below store their addresses.
FixtureTarget targetA{};
FixtureTarget targetB{};
std::vector<std::string> calls;
int hazardsThisFrame = 0;
play::DeathCounters fixtureDeath{};
int16_t fixtureRestTimer = 0;

namespace {

const play::ListedSprite kFixtureList[] = {
    {&targetA.sprite, &targetA.active},
    {&targetB.sprite, &targetB.active},
    {&play::bonusLife, &play::bonusLifeActive},
};

// Each entry gives the sprite, its points, whether it counts as a kill, and the flags that go with
// it. A is a kill worth 50; B gives 25 points and no kill.
const play::HitTarget kFixtureTargets[] = {
    {&targetA.sprite, 50, true, {&targetA.active}, nullptr},
    {&targetB.sprite, 25, false, {&targetB.active}, nullptr},
};

void fixtureHitTest() {
    play::testShotAgainst(kFixtureTargets, std::size(kFixtureTargets));
}

// The name is noted before the gun is destroyed, so "update" stands ahead of the "reset" that a
// death brings in the same frame. The count is used up here, so a test's hazards strike in one
// frame and not in the next.
void fixtureUpdate() {
    calls.push_back("update");
    for (; hazardsThisFrame > 0; --hazardsThisFrame) {
        play::destroyGun();
    }
}

// Each glyph is 8 bytes, one per row, with the leftmost pixel in the top bit. The second letter of
// a text at (110, 191) starts at 191 * 320 + 118 = 61238. Without `opaque`, clear pixels are not
// looked at, so a space matches anything. Nothing checks the bounds: the text must fit into the
// picture.
bool textMatches(const uint8_t* pixels, int x, int y, int colour, const char* text, bool opaque) {
    for (int i = 0; text[i] != '\0'; ++i) {
        const uint8_t* glyph = machine::romFont + 8 * (text[i] & 0x7F);
        for (int r = 0; r < 8; ++r) {
            for (int j = 0; j < 8; ++j) {
                const uint8_t pixel = pixels[(y + r) * 320 + x + 8 * i + j];
                const bool set = glyph[r] & (0x80 >> j);
                if ((set && pixel != colour) || (!set && opaque && pixel != 0)) {
                    return false;
                }
            }
        }
    }
    return true;
}

void fixtureReset() {
    calls.push_back("reset");
    gfx::setSpriteSize16();
    targetA.active = 0;
    targetB.active = 0;
    play::parkSprite(targetA.sprite);
    play::parkSprite(targetB.sprite);
}

// The fixture's background is a plain colour, so a reload shows as one.
void fixtureReload() {
    calls.push_back("reload");
    std::memset(gfx::backBuffer, 7, gfx::kPicturePixels);
}

// runFrames does not look at roundOver, so a test can go on running frames after a win.
void fixtureWin() {
    calls.push_back("win");
    state::game.roundOver = 1;
}

}  // namespace

// The fields are filled by position, so their order must follow play::Round. The table is
// constant; the rest timer and death counters it points to are what changes.
const play::Round fixtureRound = {
    1,
    &sound::heliSound,
    &sound::heli2Sound,
    0,
    kFixtureList,
    std::size(kFixtureList),
    fixtureUpdate,
    fixtureHitTest,
    2,
    &fixtureRestTimer,
    &fixtureDeath,
    fixtureReset,
    fixtureReload,
    2,
    fixtureWin,
};

// The screen is copied, as later drawing overwrites it. steps[i] and screens[i] belong together
// until a test clears one of the two alone.
void StepRecorder::stepBegun(const char* name) {
    steps.push_back(name);
    screens.emplace_back(gfx::screen(), gfx::screen() + gfx::kPicturePixels);
}

bool textInBackBuffer(int x, int y, int colour, const char* text, bool opaque) {
    return textMatches(gfx::backBuffer, x, y, colour, text, opaque);
}

bool textOnScreen(int x, int y, int colour, const char* text) {
    return textMatches(gfx::screen(), x, y, colour, text, false);
}

bool textInPicture(const uint8_t* pixels, int x, int y, int colour, const char* text) {
    return textMatches(pixels, x, y, colour, text, false);
}

void PlayBench::pressLater(uint8_t code, int afterMs) {
    const uint64_t due = machine::now() + uint64_t(afterMs) * machine::kPitHz / 1000;
    machine::queueScanCode(code, due);
    machine::queueScanCode(static_cast<uint8_t>(code | 0x80), due + machine::kPitHz / 10);
}

// The sheet is one shared picture, allocated and freed within the call. The sprite size is a
// global, and the constructor sets it before each group of calls: 24 for gun and shot, 16 for the
// rest.
void buildSolidSprite(gfx::Sprite& sprite, int16_t x, int16_t y, int frames, uint8_t colour) {
    gfx::allocPicture(gfx::sheetPicture);
    std::memset(gfx::sheetPicture.pixels, colour, gfx::kPictureBlockBytes);
    gfx::initSprite(sprite, x, y, 0, 0, 0, 0);
    for (int16_t slot = 0; slot < frames; ++slot) {
        gfx::grabFrame(gfx::sheetPicture, sprite, slot, slot, 0);
    }
    gfx::freePicture(gfx::sheetPicture);
}

PlayBench::PlayBench() {
    machine::powerOn(host, {12, 0, 0, 0});
    state::resetGameState();
    state::resetRandomNumbers();
    gfx::allocBackBuffer(200);
    platform::installKeyboard();
    platform::installTickHandler();
    calls.clear();
    hazardsThisFrame = 0;
    fixtureDeath = {};
    fixtureRestTimer = 0;
    // High enough for held fire to shoot in the very first frame.
    play::fireDelay = 5;
    play::playedFrames = 0;
    play::bonusLifeActive = 0;
    play::bonusLifeStarted = 0;
    gfx::setSpriteSize24();
    buildSolidSprite(play::playerGun, play::kGunPostX, play::kGunPostY, 2, 10);
    buildSolidSprite(play::shot, 0, 0, 3, 11);
    gfx::setSpriteSize16();
    buildSolidSprite(targetA.sprite, 0, 0, 1, 12);
    buildSolidSprite(targetB.sprite, 0, 0, 1, 13);
    buildSolidSprite(play::bonusLife, 0, 0, 1, 14);
    targetA.active = 0;
    targetB.active = 0;
    gfx::setSpriteSize24();
    state::game.lives = 3;
    // The sound log outlives a single test, so reading starts from the present count.
    soundsSeen_ = sound::playLog.calls;
}

PlayBench::~PlayBench() {
    gfx::freeBackBuffer();
}

void PlayBench::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        play::runFrame(fixtureRound);
    }
}

// soundsSeen_ is a running total and the log a ring, hence the remainder. Each call uses up what
// it returns. After more than kPlayLogSize sounds without a call the oldest places have been
// written over, so long runs need calls in between.
std::vector<std::string> PlayBench::soundsPlayed() {
    std::vector<std::string> names;
    for (; soundsSeen_ < sound::playLog.calls; ++soundsSeen_) {
        const sound::SoundSlot* slot = sound::playLog.slots[soundsSeen_ % sound::kPlayLogSize];
        for (const sound::SoundSlotEntry& entry : sound::soundSlots) {
            if (entry.slot == slot) {
                names.push_back(entry.fileName);
                break;
            }
        }
    }
    return names;
}

}  // namespace playtest

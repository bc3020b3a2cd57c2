// A bench for the play engine: a powered machine with its back buffer, the
// gun and shot built from a small sheet, and a fixture round of two 16 x 16
// targets with the engine's own frame cycle.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/sprite.h"
#include "host/headless/headless_host.h"
#include "play/round.h"

namespace playtest {

struct FixtureTarget {
    gfx::Sprite sprite;
    int16_t active;
};

extern FixtureTarget targetA;
extern FixtureTarget targetB;
// What the fixture round's procedures were asked to do, in order.
extern std::vector<std::string> calls;
extern play::DeathCounters fixtureDeath;
extern int16_t fixtureRestTimer;
extern const play::Round fixtureRound;

// Records the blocking steps the game announces, and the screen as each began.
class StepRecorder : public host::HeadlessHost {
  public:
    void stepBegun(const char* name) override;
    std::vector<std::string> steps;
    std::vector<std::vector<uint8_t>> screens;
};

// Enemies the fixture round's update destroys the gun with, this frame.
extern int hazardsThisFrame;

class PlayBench : public testing::Test {
  protected:
    PlayBench();
    ~PlayBench() override;

    // One frame of the fixture round, as a round driver runs it.
    void runFrames(int count);
    // The sounds played since the last call, by slot name.
    std::vector<std::string> soundsPlayed();

    // A key press (and its release) that arrives `afterMs` from now.
    void pressLater(uint8_t code, int afterMs);

    StepRecorder host;

  private:
    uint64_t soundsSeen_ = 0;
};

// Sprite frames of a solid colour: every cell of the bench's sheet is
// filled with `colour`.
// The 8 x 8 cells of `text` at (x, y) of the back buffer: set pixels in
// `colour`, clear ones 0 when the text was drawn opaque.
bool textInBackBuffer(int x, int y, int colour, const char* text, bool opaque);
// The same on the screen, or in a 320 x 200 picture of it, set pixels only.
bool textOnScreen(int x, int y, int colour, const char* text);
bool textInPicture(const uint8_t* pixels, int x, int y, int colour, const char* text);

void buildSolidSprite(gfx::Sprite& sprite, int16_t x, int16_t y, int frames, uint8_t colour);

}  // namespace playtest

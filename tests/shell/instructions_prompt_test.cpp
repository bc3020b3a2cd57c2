// The instructions question with its story and the round 1 intro, from the
// title picture as the program flow leaves it to the intro's last dissolve.
#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "game_directory.h"
#include "gfx/picture.h"
#include "gfx/video.h"
#include "machine/rom_font.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "shell/flow_prompts.h"

namespace {

constexpr uint64_t kMs = machine::kPitHz / 1000;
constexpr uint8_t kYReleased = 0x95;

// A pixel that "Press a key!" sets: one of its "P".
size_t pressAKeyPixel() {
    for (int row = 0; row < 8; ++row) {
        for (int bit = 0; bit < 8; ++bit) {
            if (machine::romFont['P' * 8 + row] & (0x80 >> bit)) {
                return static_cast<size_t>((190 + row) * 320 + 220 + bit);
            }
        }
    }
    return 0;
}

// Looks on at every yield and at every wait the prompt announces.
class PromptWatcher : public host::HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;

    void pollInput() override {
        const uint8_t pixel = machine::videoSegment()[pressAKeyPixel()];
        if (pixelHistory.empty() || pixelHistory.back() != pixel) {
            pixelHistory.push_back(pixel);
        }
        HeadlessHost::pollInput();
    }

    void inputWaitStarted(const char* what) override {
        screens.emplace_back(machine::videoSegment(), machine::videoSegment() + 64000);
        memoryInUse.push_back(machine::farMemoryInUse());
        if (atWait) {
            atWait(screens.size());
        }
        HeadlessHost::inputWaitStarted(what);
    }

    std::vector<uint8_t> pixelHistory;  // each value the "P" pixel took, in turn
    std::vector<std::vector<uint8_t>> screens;
    std::vector<size_t> memoryInUse;
    std::function<void(size_t wait)> atWait;
};

// What a picture file shows.
std::vector<uint8_t> pictureOnScreen(const char* fileName) {
    gfx::allocPicture(gfx::workPicture);
    gfx::loadPicture(fileName, gfx::workPicture, 0);
    std::vector<uint8_t> pixels(gfx::workPicture.pixels, gfx::workPicture.pixels + 64000);
    gfx::freePicture(gfx::workPicture);
    return pixels;
}

class InstructionsPrompt : public InGameDirectory {
  protected:
    // Keys pressed at the waits in turn, each released 100 ms later.
    void start(std::initializer_list<const char*> waitKeys) {
        host::HeadlessOptions options;
        for (const char* key : waitKeys) {
            options.script.waitKeys.push_back(*host::scriptKeyNamed(key));
        }
        start(std::move(options));
    }

    void start(host::HeadlessOptions options) {
        auto watcher = std::make_unique<PromptWatcher>(std::move(options));
        watcher_ = watcher.get();
        host_ = std::move(watcher);
        machine::powerOn(*host_, start_);
        platform::resetTiming();
        platform::installKeyboard();
        gfx::setVideoMode(machine::kGraphicsMode);
        platform::installTickHandler();
        memoryBeforeTitle_ = machine::farMemoryInUse();
        gfx::loadAndShowPicture("vanrel.afg");
    }

    void run() {
        shell::instructionsPrompt();
        finishedAt_ = machine::now();
    }

    PromptWatcher& watcher() { return *watcher_; }

    PromptWatcher* watcher_ = nullptr;
    size_t memoryBeforeTitle_ = 0;
    uint64_t finishedAt_ = 0;
};

TEST_F(InstructionsPrompt, ATappedYShowsTheStoryUntilTheNextKey) {
    start({"Y", "Space", "Space"});
    run();
    // Y's release came while the blast picture loaded and was cleared after.
    ASSERT_EQ(watcher().screens.size(), 3u) << "question, story text, intro";
    EXPECT_EQ(watcher().screens[1], pictureOnScreen("sty.dat"));
    // The two loads and the six ticks between them, the first of which can
    // be nearly over when the wait begins.
    const uint64_t storyShownAfter = host().waitTimes()[1] - host().waitTimes()[0];
    const uint64_t loads = loadCounts("bl.dat") + loadCounts("sty.dat");
    EXPECT_GT(storyShownAfter, loads + 5 * 65536);
    EXPECT_LE(storyShownAfter, loads + 6 * 65536);
}

TEST_F(InstructionsPrompt, AYReleasedAfterTheClearingEndsTheStoryTextAtOnce) {
    host::HeadlessOptions options;
    options.script.waitKeys.push_back({{platform::kScanY}, {}});  // held
    options.script.waitKeys.push_back(*host::scriptKeyNamed("Space"));
    start(std::move(options));
    // Let go of Y while the six ticks after the blast picture run.
    watcher().atWait = [](size_t wait) {
        if (wait == 1) {
            machine::queueScanCode(kYReleased, machine::now() + loadCounts("bl.dat") + 150 * kMs);
        }
    };
    run();
    ASSERT_EQ(watcher().screens.size(), 2u) << "the story text's wait never began";
    EXPECT_EQ(watcher().screens[1][pressAKeyPixel()], 33) << "the intro was next";
}

// Counts the dissolves by the random numbers they draw, two each.
TEST_F(InstructionsPrompt, NDissolvesTwiceAndAnyOtherKeySkipsTheStoryWithOneDissolve) {
    struct Case {
        const char* key;
        int dissolves;  // before the intro and after it
    };
    for (const Case& c : {Case{"N", 3}, Case{"Space", 2}, Case{"Esc", 2}}) {
        SCOPED_TRACE(c.key);
        TearDown();
        SetUp();
        start({c.key, "Space"});
        run();
        const int16_t next = state::randomNumber();
        state::resetRandomNumbers();
        int16_t expected = 0;
        for (int draw = 0; draw <= 2 * c.dissolves; ++draw) {
            expected = state::randomNumber();
        }
        EXPECT_EQ(next, expected);
        EXPECT_EQ(watcher().screens.size(), 2u) << "question and intro only";
    }
}

TEST_F(InstructionsPrompt, TheQuestionIsOpaqueAt50By65InColour39AndTheTitleBlockGoes) {
    start({"N", "Space"});
    std::memset(machine::videoSegment(), 5, 64000);  // something to be opaque over
    run();
    const std::vector<uint8_t>& screen = watcher().screens[0];
    const char* question = "Read Instructions/story y/n?";
    for (int i = 0; question[i] != '\0'; ++i) {
        for (int row = 0; row < 8; ++row) {
            for (int bit = 0; bit < 8; ++bit) {
                const bool set = machine::romFont[question[i] * 8 + row] & (0x80 >> bit);
                ASSERT_EQ(screen[(65 + row) * 320 + 50 + i * 8 + bit], set ? 39 : 0)
                    << "character " << i << " row " << row << " bit " << bit;
            }
        }
    }
    EXPECT_EQ(screen[65 * 320 + 49], 5) << "left of the text";
    EXPECT_EQ(screen[64 * 320 + 50], 5) << "above it";
    EXPECT_EQ(screen[65 * 320 + 50 + 28 * 8], 5) << "right of it";
    EXPECT_EQ(watcher().memoryInUse[0], memoryBeforeTitle_) << "the title's block is released";
    EXPECT_EQ(machine::farMemoryInUse(), memoryBeforeTitle_) << "and so is the intro's";
}

TEST_F(InstructionsPrompt, PressAKeyCyclesThroughColours33To101OneATick) {
    host::HeadlessOptions options;
    options.script.waitKeys.push_back(*host::scriptKeyNamed("N"));
    // Long enough for the cycle to come round once more.
    options.script.timedKeys.push_back({15000, true, *host::scriptKeyNamed("Space")});
    options.script.timedKeys.push_back({15100, false, *host::scriptKeyNamed("Space")});
    start(std::move(options));
    run();
    std::vector<uint8_t> drawn = watcher().pixelHistory;
    drawn.erase(drawn.begin(), std::find(drawn.begin(), drawn.end(), 33));
    ASSERT_GE(drawn.size(), 72u);
    for (int i = 0; i < 71; ++i) {
        ASSERT_EQ(drawn[i], 33 + i % 69) << "colour " << i;
    }
    const uint64_t cycled = finishedAt_ - host().waitTimes()[1];
    EXPECT_GT(cycled, 69 * 65536u);
}

// A key that comes while the intro loads, after its clearing, ends the wait
// as soon as the intro is shown.
TEST_F(InstructionsPrompt, AKeyWhileTheIntroLoadsEndsTheWaitBeforePressAKeyIsDrawn) {
    start({"N", "Space"});
    run();
    const uint64_t introShown = host().waitTimes()[1] - 65536;  // within a tick
    TearDown();
    SetUp();
    host::HeadlessOptions options;
    options.script.waitKeys.push_back(*host::scriptKeyNamed("N"));
    options.script.timedKeys.push_back(
        {static_cast<uint32_t>((introShown - loadCounts("r1i.dat") / 2) / kMs), false,
         *host::scriptKeyNamed("Space")});
    start(std::move(options));
    run();
    EXPECT_EQ(watcher().screens.size(), 1u) << "no wait on the intro";
    EXPECT_EQ(std::count(watcher().pixelHistory.begin(), watcher().pixelHistory.end(), 33), 0)
        << "\"Press a key!\" was never drawn";
}

}  // namespace

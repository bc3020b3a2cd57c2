// Whole games in-process over the game's data: the continues, the answers
// that end a game early, and what the screen shows at each question.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "host/headless/input_script.h"
#include "machine/machine.h"
#include "play/play_bench.h"
#include "rounds/round_bench.h"
#include "shell/program_flow.h"
#include "state/game_state.h"

namespace {

using state::game;

class Flow : public roundtest::RoundBench {
  protected:
    // Plays a whole game with these keys at its waits and these frame keys.
    int play(std::initializer_list<const char*> waitKeys,
             std::vector<host::FrameKey> frameKeys = {}) {
        host::HeadlessOptions options;
        options.script.name = "Tester";
        for (const char* key : waitKeys) {
            options.script.waitKeys.push_back(*host::scriptKeyNamed(key));
        }
        options.script.frameKeys = std::move(frameKeys);
        player_ = std::make_unique<Player>(std::move(options));
        machine::powerOn(*player_, {12, 0, 0, 0});
        state::resetGameState();
        return shell::runProgram();
    }

    // A scripted player that keeps the steps, and the screen at every wait.
    struct Player : host::HeadlessHost {
        explicit Player(host::HeadlessOptions options) : HeadlessHost(std::move(options)) {}
        void stepBegun(const char* name) override {
            steps.push_back(name);
            HeadlessHost::stepBegun(name);
        }
        void inputWaitStarted(const char* what) override {
            HeadlessHost::inputWaitStarted(what);
            waitScreens.push_back(screenAtLastWait());
        }
        std::vector<std::string> steps;
        std::vector<std::vector<uint8_t>> waitScreens;
    };

    int count(const char* step) const {
        return static_cast<int>(std::count(player_->steps.begin(), player_->steps.end(), step));
    }

    std::unique_ptr<Player> player_;
};

// Nobody plays: each attempt is lost, the question counts down the
// continues, and the fourth loss goes to the ending without a question.
TEST_F(Flow, FourLostAttemptsOfferThreeThenTwoThenOneContinue) {
    ASSERT_EQ(play({"Space", "N", "Space", "Space", "Y", "Space", "Y", "Space", "Y", "Space",
                    "Space", "Space"}),
              0);
    EXPECT_EQ(count("continuePrompt"), 3);
    EXPECT_EQ(count("restartRound1"), 3);
    EXPECT_EQ(count("gameOverSummary"), 4);
    EXPECT_EQ(player_->steps.back(), "endingSequence");
    const std::vector<std::vector<uint8_t>>& screens = player_->waitScreens;
    ASSERT_EQ(screens.size(), 12u);
    EXPECT_TRUE(playtest::textInPicture(screens[4].data(), 95, 80, 33, "(3) Continue? y/n"));
    EXPECT_TRUE(playtest::textInPicture(screens[6].data(), 95, 80, 33, "(2) Continue? y/n"));
    EXPECT_TRUE(playtest::textInPicture(screens[8].data(), 95, 80, 33, "(1) Continue? y/n"));
    EXPECT_EQ(game.continuesLeft, 0);
}

TEST_F(Flow, NAtTheFirstQuestionGoesToTheEndingWithTheContinuesLeft) {
    ASSERT_EQ(play({"Space", "N", "Space", "Space", "N", "Space", "Space"}), 0);
    EXPECT_EQ(count("continuePrompt"), 1);
    EXPECT_EQ(count("restartRound1"), 0);
    EXPECT_EQ(game.continuesLeft, 3);
    EXPECT_EQ(player_->steps.back(), "endingSequence");
}

TEST_F(Flow, DesertingSkipsTheSummaryAndTheQuestion) {
    const host::ScriptKey esc = *host::scriptKeyNamed("Esc");
    ASSERT_EQ(
        play({"Space", "N", "Space", "Y", "Space", "Space"}, {{20, true, esc}, {21, false, esc}}),
        0);
    EXPECT_EQ(count("desertPrompt"), 1);
    EXPECT_EQ(count("gameOverSummary"), 0);
    EXPECT_EQ(count("continuePrompt"), 0);
    EXPECT_EQ(game.continuesLeft, 0);
    EXPECT_TRUE(playtest::textInPicture(player_->waitScreens[3].data(), 50, 75, 34,
                                        "Deserting the battle?. y/n"));
}

}  // namespace

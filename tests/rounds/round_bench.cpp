/*
 * Gives each round test its own copy of the data files as working directory and puts the rounds'
 * global records back to zero. Both are done before a derived fixture's constructor sets up its
 * round, and the destructor restores the old directory. Frames run through the play module, with
 * the round passed in.
 */
#include "rounds/round_bench.h"

#include <cstdlib>
#include <string>

#include "play/frame_cycle.h"
#include "rounds/round1.h"
#include "rounds/round1_enemies.h"
#include "rounds/round5.h"
#include "rounds/round5_enemies.h"

namespace roundtest {

namespace fs = std::filesystem;

RoundBench::RoundBench() : previous_(fs::current_path()) {
    // mkdtemp fills in the six X's in place, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "round_test_XXXXXX").string();
    scratch_ = mkdtemp(pattern.data());
    for (const auto& file : fs::directory_iterator(KESTROVANE_DATA_DIR)) {
        fs::copy_file(file.path(), scratch_ / file.path().filename());
    }
    fs::current_path(scratch_);
    // The rounds' records start from zero in every test, as in a new run.
    for (rounds::Helicopter* heli : {&rounds::missileHeli, &rounds::trooperHeli}) {
        *heli = {};
    }
    for (rounds::Bomber* bomber : {&rounds::bomberHeli, &rounds::leftBomber}) {
        *bomber = {};
    }
    for (rounds::Payload* payload :
         {&rounds::missile, &rounds::paratrooper, &rounds::heliBomb, &rounds::bomberBomb}) {
        *payload = {};
    }
    for (int k = 0; k < rounds::kTroopPlanes; ++k) {
        rounds::troopPlanes[k] = {};
        rounds::troopers[k] = {};
    }
    rounds::carrierPlane = {};
    rounds::carrierClock = 0;
    rounds::carrierHeightStep = 0;
    rounds::bonusCarrierCount = 0;
    rounds::round1Death = {};
    rounds::round5Death = {};
}

RoundBench::~RoundBench() {
    // Step out first, as the scratch directory is still the working directory.
    fs::current_path(previous_);
    fs::remove_all(scratch_);
}

void RoundBench::runRoundFrames(const play::Round& round, int count) {
    for (int i = 0; i < count; ++i) {
        play::runFrame(round);
    }
}

}  // namespace roundtest

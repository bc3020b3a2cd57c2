/*
 * Picks the game's record on a higher score, or when the stored score and name are both unchanged.
 */
#include "shell/record_rule.h"

namespace shell {

bool gameRecordWins(const ScoreRecord& readAtStart, const ScoreRecord& storedNow,
                    int32_t gameScore) {
    return gameScore > storedNow.score || storedNow == readAtStart;
}

}  // namespace shell

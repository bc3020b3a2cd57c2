// Which record stays when games that share their score files end: the rule
// the score files here follow, and the page's own save with them.
#pragma once

#include <cstdint>
#include <string>

namespace shell {

// A best score and its holder's name, as read from the score files.
struct ScoreRecord {
    int32_t score = 0;
    std::string name;
    bool operator==(const ScoreRecord&) const = default;
};

// Whether a game's end writes its record, of `gameScore`, over the record
// stored now: when it beats it, or when the stored record is still the one
// the game read at its start (on a tie the game then writes that record
// back). A record another game stored meanwhile stays on a tie.
bool gameRecordWins(const ScoreRecord& readAtStart, const ScoreRecord& storedNow,
                    int32_t gameScore);

}  // namespace shell

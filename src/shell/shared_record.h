// The score files when several games share the game directory: what a game
// changes there, it changes under the directory's lock, so that two games
// ending together keep the better record with its holder, and a game
// starting never takes what another is writing for what a kill left.
#pragma once

#include <cstdint>
#include <string>

#include "shell/pending_record.h"
#include "shell/record_rule.h"

namespace shell {

// The lock's file, beside the score files while a game holds it.
inline constexpr char kGameDirectoryLock[] = ".kestrovane-lock";

// At start-up, when no other game holds the lock: removes the temporary
// files of a write that a kill cut short and settles a pending record.
void settleInterruptedRecord();

// At a game's end: waits for the lock, settles a pending record, reads the
// record stored now and writes the game's own, `texts` of `gameScore`, when
// it wins against that (gameRecordWins). False, with `failure` as
// writeRecordPair gives it, when it was to be written and is not.
bool keepBestRecord(const RecordTexts& texts, int32_t gameScore, const ScoreRecord& readAtStart,
                    std::string& failure);

}  // namespace shell

// Reading the best score and its holder's name from the two score files.
#pragma once

#include "shell/record_rule.h"

namespace shell {

inline constexpr char kHighScoreFile[] = "score.dat";
inline constexpr char kHighNameFile[] = "name.dat";

// What the files hold: a score file without a number holds 0, and a missing
// one 0 too; a number beyond the signed 32-bit range stands at its limit.
// The name is the name file's first word, cut at 13 characters: none when
// the file holds no word, nine x's when it is missing. Anything but a
// regular file in a file's place counts as missing.
ScoreRecord readStoredRecord();

}  // namespace shell

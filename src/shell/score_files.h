// The best score and its holder's name, kept between runs in two text files.
#pragma once

namespace shell {

void readHighScoreFiles();
// Both files are replaced together or neither is; when one cannot be
// written, a warning line goes to the error stream and both keep the old
// record.
void writeHighScoreFiles();
// The name that goes with the high score: the player's once the record
// was beaten in this run, the stored holder's otherwise.
const char* highScoreHolder();

}  // namespace shell

// The best score and its holder's name, kept between runs in two text files.
#pragma once

namespace shell {

void readHighScoreFiles();
// Each file is replaced whole or not at all; one that cannot be written gets
// a warning line on the error stream and keeps its old content.
void writeHighScoreFiles();
// The name that goes with the high score: the player's once the record
// was beaten in this run, the stored holder's otherwise.
const char* highScoreHolder();

}  // namespace shell

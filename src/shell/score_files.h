// The best score and its holder's name, kept between runs in two text files.
#pragma once

namespace shell {

void readHighScoreFiles();
// Each file is replaced whole or not at all; one that cannot be written gets
// a warning line on the error stream and keeps its old content.
void writeHighScoreFiles();

}  // namespace shell

// The best score and its holder's name, kept between runs in two text files.
#pragma once

namespace shell {

void readHighScoreFiles();
// Both files are replaced together or neither is; when one cannot be
// written, a warning line goes to the error stream and both keep the old
// record. A better record that another game stored since this one read the
// files stays, with its holder.
void writeHighScoreFiles();

}  // namespace shell

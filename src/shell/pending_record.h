// The best score and its holder's name change together: the two new files
// are written in full beside the old ones, a small pending record of both is
// put down, and only then are the two renamed into place. A kill before the
// pending record leaves the old pair; one after it leaves the pending record,
// which the next start completes.
#pragma once

#include <string>

namespace shell {

inline constexpr char kHighScoreFile[] = "score.dat";
inline constexpr char kHighNameFile[] = "name.dat";
inline constexpr char kPendingRecordFile[] = "record.new";

// The two files' new contents, in their own formats.
struct RecordTexts {
    std::string score;
    std::string name;
};

// Both files get their new content, or neither changes: false then, with
// `failure` saying which file, why and what became of the record, as
// "name.dat not written (Permission denied); the old record is left as it
// was".
bool writeRecordPair(const RecordTexts& texts, std::string& failure);

// At start-up: removes the temporary files of a write that a kill cut
// short, and completes a pending record (or drops one that is not ours to
// read). A pending record that still cannot be put in place is kept for the
// next start, with a warning on the error stream.
void settleInterruptedRecord();

}  // namespace shell

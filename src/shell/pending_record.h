// The best score and its holder's name change together: the two new files
// are written in full beside the old ones, a small pending record of both is
// put down, and only then are the two renamed into place, the name first. A
// kill before the pending record leaves the old pair; one after it leaves
// the pending record, which the next game to take the directory's lock
// completes.
#pragma once

#include <optional>
#include <string>

#include "shell/stored_record.h"

namespace shell {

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

// What a pending record's text holds, when it is what writeRecordPair puts
// down: a signed 32-bit number in plain digits on the first line, then a
// name of at most 13 characters.
std::optional<RecordTexts> parsePendingRecord(const std::string& text);

// Completes the pending record a killed game left, when it beats the record
// stored now (a kill between the two renames leaves the old score, which it
// beats), and drops it otherwise or when it is not ours to read. One that is
// not a readable regular file is cleared from its place with a warning, so
// that records can be kept again. One that cannot be put in place is kept,
// with a warning on the error stream. For a holder of the directory's lock.
void settlePendingRecord();

}  // namespace shell

#include "shell/shared_record.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "os/file_lock.h"
#include "os/file_replace.h"
#include "shell/stored_record.h"

namespace shell {

namespace {

// Tests meet two games' ends here: the environment can widen the moment
// between reading the stored record and writing the new one.
void pauseForTests() {
    if (const char* milliseconds = std::getenv("KESTROVANE_TEST_RECORD_PAUSE_MS")) {
        const int pause = std::clamp(std::atoi(milliseconds), 0, 1000);
        ::usleep(static_cast<useconds_t>(pause) * 1000);
    }
}

}  // namespace

void settleInterruptedRecord() {
    std::string reason;
    const os::FileLock lock(kGameDirectoryLock, false, reason);
    if (!lock.held()) {
        return;  // a game that holds it is writing; what it leaves is its own to finish
    }
    for (const char* name : {kHighScoreFile, kHighNameFile, kPendingRecordFile}) {
        os::removeLeftoverTemporaries(name);
    }
    settlePendingRecord();
}

bool keepBestRecord(const RecordTexts& texts, int32_t gameScore, const ScoreRecord& readAtStart,
                    std::string& failure) {
    std::string reason;
    const os::FileLock lock(kGameDirectoryLock, true, reason);
    if (!lock.held()) {
        failure = std::string(kGameDirectoryLock) + " not made (" + reason +
                  "); the old record is left as it was";
        return false;
    }
    settlePendingRecord();
    const ScoreRecord storedNow = readStoredRecord();
    pauseForTests();
    return !gameRecordWins(readAtStart, storedNow, gameScore) || writeRecordPair(texts, failure);
}

}  // namespace shell

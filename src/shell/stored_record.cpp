#include "shell/stored_record.h"

#include <algorithm>
#include <cstdio>

#include "machine/dos_files.h"

namespace shell {

ScoreRecord readStoredRecord() {
    ScoreRecord record;
    std::string reason;
    if (std::FILE* file = machine::openRegularFile(kHighScoreFile, reason)) {
        // 64 bits wherever `long` has only 32, so that the clamp sees the number.
        long long value = 0;
        if (std::fscanf(file, "%lld", &value) == 1) {
            record.score = static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
        }
        std::fclose(file);
    }
    if (std::FILE* file = machine::openRegularFile(kHighNameFile, reason)) {
        // At most 13 characters: a longer word is cut, never overruns the field.
        char name[14] = {};
        if (std::fscanf(file, "%13s", name) == 1) {
            record.name = name;
        }
        std::fclose(file);
    } else {
        record.name = "xxxxxxxxx";
    }
    return record;
}

}  // namespace shell

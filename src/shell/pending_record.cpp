/*
 * Changes the score file and the name file as one pair, using a third file that holds both texts
 * as the fallback. A game's end prepares both files, puts the pending file down and then moves the
 * two into place. The settling path reads that pending file back, checks its form and its score,
 * and goes through the same prepare and move steps. The two paths share no variables, only the
 * files on disk, so the order in which those change is what must be kept.
 */
#include "shell/pending_record.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

#include "machine/dos_files.h"
#include "os/file_place.h"
#include "os/file_replace.h"

namespace shell {

namespace {

// The score on the first line, the name on the rest, as the files hold them.
std::string pendingText(const RecordTexts& texts) {
    // The first newline is the separator parsePendingRecord splits at, so the score must not hold
    // one.
    return texts.score + "\n" + texts.name;
}

std::optional<std::string> readPending() {
    if (const auto cleared = os::clearFilePlace(kPendingRecordFile)) {
        std::cerr << "warning: " << kPendingRecordFile << " was " << *cleared
                  << ", so that the record can be kept again\n";
    }
    std::string reason;
    std::FILE* file = machine::openRegularFile(kPendingRecordFile, reason);
    if (file == nullptr) {
        return std::nullopt;
    }
    char buffer[64];  // far more than a pending record holds
    // A valid text has at most 11 + 1 + 13 = 25 bytes, so a longer file cut here at 64 is still
    // refused by parsePendingRecord.
    const size_t got = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    return std::string(buffer, got);
}

// Score is 0 and name is 1; `contents`, both `prepared` arrays and the {1, 0} order below rely on
// it.
constexpr const char* kRecordFiles[2] = {kHighScoreFile, kHighNameFile};

// Both new files written in full, or neither left behind.
bool prepareBoth(const RecordTexts& texts, std::optional<os::PreparedFile> (&prepared)[2],
                 std::string& failure) {
    const std::string* const contents[2] = {&texts.score, &texts.name};
    for (int i = 0; i < 2; ++i) {
        std::string reason;
        prepared[i] =
            os::prepareFile(kRecordFiles[i], contents[i]->data(), contents[i]->size(), reason);
        if (!prepared[i]) {
            failure = std::string(kRecordFiles[i]) + " not written (" + reason + ")";
            if (i == 1) {
                os::discard(*prepared[0]);
            }
            return false;
        }
    }
    return true;
}

// The name goes first, so that a kill between the two leaves the old score,
// which the pending record beats. The pending record goes once both are in
// place; until then it stays for the next holder of the lock to complete.
bool putBothInPlace(std::optional<os::PreparedFile> (&prepared)[2], std::string& failure) {
    for (const int i : {1, 0}) {
        std::string reason;
        if (!os::putInPlace(*prepared[i], reason)) {
            failure = std::string(kRecordFiles[i]) + " not put in place (" + reason + ")";
            // If the name fails, the score's prepared file is still unused and is discarded. If
            // the score fails, the name is already new, and the pending record is left to finish
            // the pair.
            if (i == 1) {
                os::discard(*prepared[0]);
            }
            return false;
        }
    }
    ::unlink(kPendingRecordFile);
    return true;
}

}  // namespace

bool writeRecordPair(const RecordTexts& texts, std::string& failure) {
    std::optional<os::PreparedFile> prepared[2];
    if (!prepareBoth(texts, prepared, failure)) {
        failure += "; the old record is left as it was";
        return false;
    }
    const std::string pending = pendingText(texts);
    std::string reason;
    // This is the turning point: a failure up to here discards both prepared files and keeps the
    // old pair, a later one is left for settlePendingRecord.
    if (!os::replaceFile(kPendingRecordFile, pending.data(), pending.size(), reason)) {
        failure = std::string(kPendingRecordFile) + " not written (" + reason +
                  "); the old record is left as it was";
        os::discard(*prepared[0]);
        os::discard(*prepared[1]);
        return false;
    }
    if (!putBothInPlace(prepared, failure)) {
        failure += "; the new record is completed at the next start";
        return false;
    }
    return true;
}

std::optional<RecordTexts> parsePendingRecord(const std::string& text) {
    constexpr size_t kLongestName = 13;
    const size_t lineEnd = text.find('\n');
    if (lineEnd == std::string::npos) {
        return std::nullopt;
    }
    RecordTexts texts{text.substr(0, lineEnd), text.substr(lineEnd + 1)};
    // Skips a leading minus, so that "" (0 == 0) and "-" (1 == 1) are both refused as having no
    // digits.
    const size_t firstDigit = !texts.score.empty() && texts.score[0] == '-' ? 1 : 0;
    if (texts.score.size() == firstDigit || texts.score.size() > 11 ||
        texts.score.find_first_not_of("0123456789", firstDigit) != std::string::npos ||
        texts.name.size() > kLongestName || texts.name.find('\n') != std::string::npos) {
        return std::nullopt;
    }
    const long long value = std::strtoll(texts.score.c_str(), nullptr, 10);
    // Eleven characters are enough for "-2147483648" but also let "99999999999" through, which is
    // refused here.
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return texts;
}

void settlePendingRecord() {
    const std::optional<std::string> text = readPending();
    if (!text) {
        return;
    }
    const std::optional<RecordTexts> texts = parsePendingRecord(*text);
    // An equal score is dropped as well: a kill after both renames but before the unlink leaves
    // just that, with nothing more to complete.
    if (!texts || std::strtol(texts->score.c_str(), nullptr, 10) <= readStoredRecord().score) {
        ::unlink(kPendingRecordFile);
        return;
    }
    std::optional<os::PreparedFile> prepared[2];
    std::string failure;
    // The || matters: putBothInPlace dereferences both entries, so it may run only after
    // prepareBoth has filled them.
    if (!prepareBoth(*texts, prepared, failure) || !putBothInPlace(prepared, failure)) {
        std::cerr << "warning: the last game's record is not in place yet (" << failure
                  << "); it is tried again at the next start\n";
    }
}

}  // namespace shell

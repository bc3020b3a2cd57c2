/*
 * Brings the player's copies of the game data up to date while leaving alone what the player has
 * changed. Each file is judged by three fingerprints: that of the installed file, that of the
 * copy, and the one recorded when it was last copied. The record is read, compared and written
 * back under one lock on the game directory. A lost or unreadable record errs towards the player:
 * a copy that differs from the installed file is then kept.
 */
#include "app/copied_data.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

#include "os/file_lock.h"
#include "os/file_place.h"
#include "os/file_replace.h"
#include "os/regular_file.h"
#include "shell/game_files.h"
#include "shell/shared_record.h"

namespace app {

namespace fs = std::filesystem;

namespace {

using Fingerprints = std::map<std::string, std::string>;

std::optional<std::string> readWhole(const fs::path& path) {
    std::error_code error;
    // Tested before opening, since opening a pipe that stands there could block.
    if (!fs::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    if (!file) {
        return std::nullopt;
    }
    return bytes.str();
}

// FNV-1a over the bytes: enough to tell one version of a file from another.
std::string fingerprint(const std::string& bytes) {
    uint64_t hash = 14695981039346656037u;
    for (const char byte : bytes) {
        // The cast keeps a negative char from being sign-extended over the upper bits of the hash.
        // The product wraps at 64 bits, as unsigned arithmetic does.
        hash = (hash ^ static_cast<uint8_t>(byte)) * 1099511628211u;
    }
    // Sixteen hex digits, zeros in front included, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// Far more than a line for each data file needs.
constexpr size_t kLongestRecord = 64 * 1024;

// Read without waiting on what stands in its place; anything but a regular
// file there is cleared away first, so that the record can be written anew.
Fingerprints readRecord(const fs::path& path) {
    if (const auto cleared = os::clearFilePlace(path.c_str())) {
        std::cerr << "warning: " << path.string() << " was " << *cleared
                  << "; the data files there are taken for the player's own\n";
    }
    Fingerprints record;
    std::string reason;
    std::FILE* file = os::openRegularFile(path.c_str(), reason);
    if (file == nullptr) {
        return record;
    }
    // One byte more than the limit, so that a record of exactly 65536 bytes is accepted and a
    // longer one shows itself without being read to its end.
    std::string text(kLongestRecord + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    if (text.size() > kLongestRecord) {
        std::cerr << "warning: " << path.string()
                  << " is too long to be the game's; the data files there are taken for the "
                     "player's own\n";
        return record;
    }
    std::istringstream lines(text);
    std::string name, print;
    // Name and fingerprint are split at white space, so a data file's name must hold none. A last
    // name without a fingerprint is dropped.
    while (lines >> name >> print) {
        record[name] = print;
    }
    return record;
}

bool writeRecord(const fs::path& path, const Fingerprints& record, std::string& reason) {
    std::string text;
    for (const auto& [name, print] : record) {
        text += name + " " + print + "\n";
    }
    return os::replaceFile(path.c_str(), text.data(), text.size(), reason);
}

}  // namespace

// Say the record holds A and the installed file is now B. A copy that is still A is replaced and
// recorded as B; a copy that is already B is only recorded; a copy that is C is the player's and
// stays, with A left in the record.
bool refreshGameData(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code failure;
    fs::create_directories(to, failure);
    // A game starting beside takes what a refresh writes for what a kill
    // left, unless the refresh holds the directory's lock.
    std::string reason;
    const os::FileLock lock((to / shell::kGameDirectoryLock).string(), true, reason);
    if (!lock.held()) {
        error = "cannot work in " + to.string() + ": " + reason;
        return false;
    }
    const fs::path recordPath = to / kCopiedDataRecord;
    Fingerprints record = readRecord(recordPath);
    const Fingerprints before = record;
    std::string playersOwn;
    for (const std::string& name : shell::gameDataFileNames()) {
        const auto installed = readWhole(from / name);
        if (!installed) {
            continue;  // the game's own check names what is missing
        }
        const std::string installedPrint = fingerprint(*installed);
        const fs::path copy = to / name;
        const bool present = fs::exists(copy, failure);
        const auto copied = present ? readWhole(copy) : std::nullopt;
        // No recorded fingerprint is empty, so a copy that exists but cannot be read matches
        // nothing and is treated as the player's own.
        const std::string copyPrint = copied ? fingerprint(*copied) : "";
        const auto recorded = record.find(name);
        const bool asCopied = recorded != record.end() && recorded->second == copyPrint;
        // This also mends the record after a run that ended between copying a file and writing the
        // record: the copy is recognised by its content.
        if (present && copyPrint == installedPrint) {
            record[name] = installedPrint;
            continue;
        }
        if (present && !asCopied) {
            playersOwn += (playersOwn.empty() ? "" : " ") + name;
            continue;
        }
        if (!os::replaceFile(copy.c_str(), installed->data(), installed->size(), reason)) {
            error = "cannot copy " + (from / name).string() + " to " + to.string() + ": " + reason;
            return false;
        }
        // Set only once the copy is in place, so that the record never claims content that was not
        // written.
        record[name] = installedPrint;
    }
    if (record != before && !writeRecord(recordPath, record, reason)) {
        error = "cannot write " + recordPath.string() + ": " + reason;
        return false;
    }
    if (!playersOwn.empty()) {
        std::cerr << "kestrovane: playing your own " << playersOwn << " from " << to.string()
                  << " (remove one to have the installed file back)\n";
    }
    return true;
}

}  // namespace app

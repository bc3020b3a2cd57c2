// Any bytes as the pending record a killed game left, or nothing, a
// directory or a FIFO in its place, beside a stored record: the parser must
// take only what a game writes, and settling must end with the pending
// record gone and the pair either as it was or the pending one, never a mix.
//
// Input: one byte of kinds (bits 0-1 for "record.new", bits 2-3 choosing the
// stored score), then record.new's content.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_files.h"
#include "shell/pending_record.h"
#include "shell/shared_record.h"

namespace {

namespace fs = std::filesystem;

std::string contentOf(const char* name) {
    std::ifstream file(name, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzfiles::runInScratchDirectory("pending_record_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    static constexpr const char* kStoredScores[4] = {"100", "-5", "2147483647", ""};
    const auto kind = static_cast<fuzzfiles::Kind>(data[0] & 3);
    const std::string storedScore = kStoredScores[data[0] >> 2 & 3];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    for (const auto& entry : fs::directory_iterator(".")) {
        fs::remove_all(entry.path());
    }
    std::ofstream("score.dat", std::ios::binary) << storedScore;
    std::ofstream("name.dat", std::ios::binary) << "Oldname";
    fuzzfiles::place("record.new", kind, data + 1, size - 1, size - 1);

    const auto parsed = shell::parsePendingRecord(text);
    if (parsed && parsed->score + "\n" + parsed->name != text) {
        std::abort();  // taken for more or less than it holds
    }
    shell::settleInterruptedRecord();
    if (fs::exists(fs::symlink_status("record.new"))) {
        std::abort();  // left to block the next record
    }
    const std::string pair = contentOf("score.dat") + "\n" + contentOf("name.dat");
    const bool completes = kind == fuzzfiles::Kind::regular && parsed &&
                           std::atoll(parsed->score.c_str()) > std::atoll(storedScore.c_str());
    if (pair != (completes ? text : storedScore + "\nOldname")) {
        std::abort();  // a record lost, or a mix of two
    }
    size_t others = 0;
    for (const auto& entry : fs::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        others += name != "score.dat" && name != "name.dat" &&
                  !(kind == fuzzfiles::Kind::directory && name.rfind("record.new.aside-", 0) == 0);
    }
    if (others != 0) {
        std::abort();  // a temporary file or the lock left behind
    }
    return 0;
}

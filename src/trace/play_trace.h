// The play trace: one JSON object a line, a frame line for every played
// frame right after its present and an event line as each blocking step
// begins. It only reads the game's records, so a traced run is the same run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "machine/host_relay.h"
#include "machine/machine.h"
#include "trace/json_line.h"

namespace trace {

class PlayTrace : public machine::HostRelay {
  public:
    // Writes to `path`; ok() is false when it cannot be opened.
    PlayTrace(machine::Host& inner, const std::string& path);
    ~PlayTrace() override;
    bool ok() const { return file_ != nullptr; }
    // Flushes and closes; false when a line could not be written.
    bool finish();

    void framePresented(uint32_t frame) override;
    void stepBegun(const char* name) override;

  private:
    void writeLine(std::string_view line, bool flush);

    std::FILE* file_;
    // Kept from line to line, so that a line costs no allocation.
    JsonLine line_;
    bool failed_ = false;
    int round_ = 0;
    uint32_t lastFrame_ = 0;
    uint64_t soundsSeen_ = 0;
    static constexpr uint64_t kFlushCounts = machine::kPitHz / 10;
    uint64_t lastFlush_ = 0;
};

}  // namespace trace

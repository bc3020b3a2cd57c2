// The player's input written down as a headless script as it happens: the
// typed name, keys during play anchored to the frame that first sees them,
// other keys at their moment of virtual time. `--headless --script` then
// plays the same game again.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "machine/machine.h"

namespace host {

class InputRecorder {
  public:
    // Writes to `path` the input of a run that starts at `start`; ok() is
    // false when the file cannot be created.
    InputRecorder(const std::string& path, machine::TimeOfDay start);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool ok() const { return file_ != nullptr; }

    // A character of the name line as the program reads it; -1 or a line
    // feed ends the line.
    void nameCharacter(int c);
    // The bytes of one key event, queued at virtual time `now`.
    void keyBytes(const std::vector<uint8_t>& bytes, uint64_t now);

    void frameKeysRead(uint32_t frame);
    void frameUpdated(uint32_t frame);
    void stepBegun(const char* name);

    // Closes the file; false when a line could not be written. A failed
    // write is said on the error stream at once, and only once.
    bool finish();

  private:
    void writeLine(const std::string& line);
    void reportFailure();
    std::string when(uint64_t now) const;

    std::string path_;
    std::FILE* file_;
    bool failed_ = false;
    bool nameDone_ = false;
    std::string name_;
    // From a frame's updates to the next blocking step other than "Ready!",
    // keys belong to a frame to come: the first that reads them.
    bool playing_ = false;
    uint32_t keysFrame_ = 1;
};

}  // namespace host

// What the window's title says: the game's name, and a word on what the
// window is doing when the player could not tell otherwise.
#pragma once

#include <cstdint>
#include <string>

namespace host {

class WindowTitle {
  public:
    // How long a note stays in the title.
    static constexpr uint32_t kNoteMs = 2000;

    // The game stands still until the window is in front again.
    void setWaiting(bool waiting) { waiting_ = waiting; }
    // `note` in the title from `nowMs` on, for kNoteMs.
    void showNote(const std::string& note, uint32_t nowMs);
    // The title at `nowMs` (SDL's milliseconds, which wrap).
    std::string at(uint32_t nowMs) const;

  private:
    bool waiting_ = false;
    std::string note_;
    uint32_t noteFrom_ = 0;
};

}  // namespace host

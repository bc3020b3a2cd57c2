/*
 * Composes the title afresh on each call; waiting outranks a note, which expires by comparison.
 */
#include "host/desktop/window_title.h"

namespace host {

namespace {

constexpr char kName[] = "Kestrovane";

}  // namespace

void WindowTitle::showNote(const std::string& note, uint32_t nowMs) {
    note_ = note;
    noteFrom_ = nowMs;
}

std::string WindowTitle::at(uint32_t nowMs) const {
    if (waiting_) {
        return std::string(kName) + " - paused: waiting for this window to come back to the front";
    }
    // Unsigned subtraction survives the wrap: from 4294967000 to 408 is 704 ms.
    if (!note_.empty() && static_cast<uint32_t>(nowMs - noteFrom_) < kNoteMs) {
        return std::string(kName) + " - " + note_;
    }
    return kName;
}

}  // namespace host

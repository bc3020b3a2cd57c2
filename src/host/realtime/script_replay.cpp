/*
 * Forwards the game's progress to a headless host that exists only when there is a script, and
 * tracks yes-or-no waits in either case.
 */
#include "host/realtime/script_replay.h"

#include <cstring>

namespace host {

namespace {

// The name the game gives its yes-or-no waits.
constexpr char kAnswerWait[] = "an answer";

}  // namespace

ScriptReplay::ScriptReplay(const std::optional<InputScript>& script, bool sound) {
    if (script) {
        host_.emplace(HeadlessOptions{*script, "", "", "", sound});
    }
}

void ScriptReplay::inputWaitStarted(const char* what) {
    // Compares the text, not the pointer, so what must not be null. Any other wait clears the
    // flag, even if the last one was never ended.
    answering_ = std::strcmp(what, kAnswerWait) == 0;
    if (host_) {
        host_->inputWaitStarted(what);
    }
}

void ScriptReplay::inputWaitEnded() {
    answering_ = false;
    if (host_) {
        host_->inputWaitEnded();
    }
}

void ScriptReplay::frameUpdated(uint32_t frame) {
    if (host_) {
        host_->frameUpdated(frame);
    }
}

void ScriptReplay::stepBegun(const char* name) {
    if (host_) {
        host_->stepBegun(name);
    }
}

}  // namespace host

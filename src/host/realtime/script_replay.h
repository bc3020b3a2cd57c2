// A script played in a real-time host instead of the player, through a
// headless host of its own; and which kind of wait the game is in, which the
// real-time hosts need for the pads' answers whether replaying or not.
#pragma once

#include <cstdint>
#include <optional>

#include "host/headless/headless_host.h"
#include "host/headless/input_script.h"

namespace host {

class ScriptReplay {
  public:
    // No script: the player plays, and every forwarding call does nothing.
    ScriptReplay(const std::optional<InputScript>& script, bool sound);

    explicit operator bool() const { return host_.has_value(); }
    HeadlessHost* operator->() { return &*host_; }

    // Whether the wait under way is one for Y or N.
    bool answering() const { return answering_; }

    void inputWaitStarted(const char* what);
    void inputWaitEnded();
    void frameUpdated(uint32_t frame);
    void stepBegun(const char* name);

  private:
    std::optional<HeadlessHost> host_;
    bool answering_ = false;
};

}  // namespace host

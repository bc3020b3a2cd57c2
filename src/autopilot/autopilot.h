// A player at the keyboard: after each frame's updates it reads the game's
// records, decides which keys to hold for the next frame and presses and
// releases them through the emulated keyboard, like any player. It answers
// the prompts as a script would. Deterministic: the same run every time.
#pragma once

#include <cstdint>
#include <string>

#include "autopilot/battlefield.h"
#include "autopilot/plan.h"
#include "machine/host_relay.h"

namespace autopilot {

class Autopilot : public machine::HostRelay {
  public:
    explicit Autopilot(machine::Host& inner);

    int readInputChar() override;
    void discardInput() override;
    void inputWaitStarted(const char* what) override;
    void frameUpdated(uint32_t frame) override;
    void stepBegun(const char* name) override;

  private:
    static void hold(bool wanted, volatile uint16_t& shown, uint8_t code, bool grey);

    std::string nameLine_ = "Autopilot\n";
    size_t nameRead_ = 0;
    int round_ = 0;
    std::string lastStep_;
    BattlefieldReader reader_;
};

}  // namespace autopilot

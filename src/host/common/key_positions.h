// PC keyboard scan codes (set 1) for the physical key positions that hosts
// get from their platforms: USB HID usage numbers (which SDL's scancodes
// are) and the names a web page's key events give them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace host {

// The bytes one key event sends: the E0h prefix for the grey keys, then the
// key's code, with bit 7 set on release.
struct SetOneBytes {
    uint8_t count = 0;
    uint8_t bytes[2] = {};
};

// USB HID usages of the keyboard page run below this.
constexpr uint16_t kKeyUsages = 512;

// Empty for a key the PC keyboard does not have, and for the keys that the
// hosts and the desktop keep for their shortcuts.
SetOneBytes setOneBytesOfUsage(uint16_t usage, bool pressed);

// The USB usage of the key a web page names (`KeyboardEvent.code`), or 0
// for a key the PC keyboard does not have.
uint16_t usageOfKeyName(std::string_view name);

// What a key is labelled with, as far as the questions care: its letter in
// lower case ('a' to 'z'), any other character for another label, and this
// when the platform cannot tell.
constexpr char32_t kLabelUnknown = 0;

// The key a key event stands for, so that the questions are answered by the
// label: a key labelled Y or N is Y or N wherever it sits; the key in Y's
// or N's place labelled with another letter is that letter, and one
// labelled with no letter is no key (0); every other key is itself.
uint16_t usageByLabel(uint16_t usage, char32_t label);

// Which keys are down and what each sent, so that each is let go as it went
// down, and every one of them when the host loses the keyboard.
class PressedKeys {
  public:
    // The key at USB usage `key` sends the key at `sent` (a key the player
    // gave to an action sends the action's). Auto-repeat comes here too and
    // repeats what the first press sent.
    SetOneBytes press(uint16_t key, uint16_t sent);
    SetOneBytes press(uint16_t key) { return press(key, key); }
    // The release of what the press sent; empty for a key that was not seen
    // going down.
    SetOneBytes release(uint16_t key);
    std::vector<SetOneBytes> releaseAll();

  private:
    // What each held key sent; 0 for a key not held.
    std::array<uint16_t, kKeyUsages> sentAs_{};
};

}  // namespace host

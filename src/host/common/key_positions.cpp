/*
 * Converts USB key usages to set 1 scan code bytes through one table, and remembers what each held
 * key sent. A host can turn a web key name into a usage, adjust that usage by the key's label, and
 * pass the result to PressedKeys as the key to send. The press records that usage under the
 * physical key, and the release reads it back, so the two match even if the label or the
 * assignment changes in between.
 */
#include "host/common/key_positions.h"

#include "host/common/usb_keys.h"

namespace host {

namespace {

constexpr uint8_t kExtendedPrefix = 0xE0;
constexpr uint8_t kReleaseBit = 0x80;

// The usage identifies a row; the code alone does not, since Home and Numpad7 share 0x47 and
// differ only in `extended`, and usages 49 and 50 both send 0x2B.
struct KeyPosition {
    uint16_t usage;
    const char* webName;  // null where a web page has no name of its own for it
    uint8_t code;
    bool extended;
};

// Print Screen and Pause send longer sequences that nothing here needs.
// Ctrl, Alt and the logo keys are left out: the game never reads them, and
// the hosts' and the desktop's shortcuts (Alt+Enter, Alt+Tab, ...) must not
// end a wait. So are F7, F8, F9, F11 and F12, the hosts' own keys.
constexpr KeyPosition kKeyPositions[] = {
    {41, "Escape", 0x01, false},
    {30, "Digit1", 0x02, false},
    {31, "Digit2", 0x03, false},
    {32, "Digit3", 0x04, false},
    {33, "Digit4", 0x05, false},
    {34, "Digit5", 0x06, false},
    {35, "Digit6", 0x07, false},
    {36, "Digit7", 0x08, false},
    {37, "Digit8", 0x09, false},
    {38, "Digit9", 0x0A, false},
    {39, "Digit0", 0x0B, false},
    {45, "Minus", 0x0C, false},
    {46, "Equal", 0x0D, false},
    {42, "Backspace", 0x0E, false},
    {43, "Tab", 0x0F, false},
    {20, "KeyQ", 0x10, false},
    {26, "KeyW", 0x11, false},
    {8, "KeyE", 0x12, false},
    {21, "KeyR", 0x13, false},
    {23, "KeyT", 0x14, false},
    {28, "KeyY", 0x15, false},
    {24, "KeyU", 0x16, false},
    {12, "KeyI", 0x17, false},
    {18, "KeyO", 0x18, false},
    {19, "KeyP", 0x19, false},
    {47, "BracketLeft", 0x1A, false},
    {48, "BracketRight", 0x1B, false},
    {40, "Enter", 0x1C, false},
    {4, "KeyA", 0x1E, false},
    {22, "KeyS", 0x1F, false},
    {7, "KeyD", 0x20, false},
    {9, "KeyF", 0x21, false},
    {10, "KeyG", 0x22, false},
    {11, "KeyH", 0x23, false},
    {13, "KeyJ", 0x24, false},
    {14, "KeyK", 0x25, false},
    {15, "KeyL", 0x26, false},
    {51, "Semicolon", 0x27, false},
    {52, "Quote", 0x28, false},
    {53, "Backquote", 0x29, false},
    {225, "ShiftLeft", 0x2A, false},
    {49, "Backslash", 0x2B, false},
    {50, nullptr, 0x2B, false},
    {29, "KeyZ", 0x2C, false},
    {27, "KeyX", 0x2D, false},
    {6, "KeyC", 0x2E, false},
    {25, "KeyV", 0x2F, false},
    {5, "KeyB", 0x30, false},
    {17, "KeyN", 0x31, false},
    {16, "KeyM", 0x32, false},
    {54, "Comma", 0x33, false},
    {55, "Period", 0x34, false},
    {56, "Slash", 0x35, false},
    {229, "ShiftRight", 0x36, false},
    {85, "NumpadMultiply", 0x37, false},
    {44, "Space", 0x39, false},
    {57, "CapsLock", 0x3A, false},
    {58, "F1", 0x3B, false},
    {59, "F2", 0x3C, false},
    {60, "F3", 0x3D, false},
    {61, "F4", 0x3E, false},
    {62, "F5", 0x3F, false},
    {63, "F6", 0x40, false},
    {67, "F10", 0x44, false},
    {83, "NumLock", 0x45, false},
    {71, "ScrollLock", 0x46, false},
    {95, "Numpad7", 0x47, false},
    {96, "Numpad8", 0x48, false},
    {97, "Numpad9", 0x49, false},
    {86, "NumpadSubtract", 0x4A, false},
    {92, "Numpad4", 0x4B, false},
    {93, "Numpad5", 0x4C, false},
    {94, "Numpad6", 0x4D, false},
    {87, "NumpadAdd", 0x4E, false},
    {89, "Numpad1", 0x4F, false},
    {90, "Numpad2", 0x50, false},
    {91, "Numpad3", 0x51, false},
    {98, "Numpad0", 0x52, false},
    {99, "NumpadDecimal", 0x53, false},
    {100, "IntlBackslash", 0x56, false},
    {88, "NumpadEnter", 0x1C, true},
    {84, "NumpadDivide", 0x35, true},
    {74, "Home", 0x47, true},
    {82, "ArrowUp", 0x48, true},
    {75, "PageUp", 0x49, true},
    {80, "ArrowLeft", 0x4B, true},
    {79, "ArrowRight", 0x4D, true},
    {77, "End", 0x4F, true},
    {81, "ArrowDown", 0x50, true},
    {78, "PageDown", 0x51, true},
    {73, "Insert", 0x52, true},
    {76, "Delete", 0x53, true},
    {101, "ContextMenu", 0x5D, true},
};

// Usage 0 has no row, which lets 0 mean "no key" in the functions below.
const KeyPosition* positionOfUsage(uint16_t usage) {
    for (const KeyPosition& entry : kKeyPositions) {
        if (entry.usage == usage) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

// ArrowUp, usage 82, gives E0 48 when pressed and E0 C8 when released; Escape gives 01 and 81. An
// unlisted usage keeps the count at 0.
SetOneBytes setOneBytesOfUsage(uint16_t usage, bool pressed) {
    SetOneBytes result;
    const KeyPosition* entry = positionOfUsage(usage);
    if (entry == nullptr) {
        return result;
    }
    if (entry->extended) {
        result.bytes[result.count++] = kExtendedPrefix;
    }
    result.bytes[result.count++] =
        pressed ? entry->code : static_cast<uint8_t>(entry->code | kReleaseBit);
    return result;
}

uint16_t usageOfKeyName(std::string_view name) {
    for (const KeyPosition& entry : kKeyPositions) {
        // A null name must be skipped first, as comparing a string_view with a null pointer is
        // undefined.
        if (entry.webName != nullptr && name == entry.webName) {
            return entry.usage;
        }
    }
    return 0;
}

// On a German layout the key at usage 29 is labelled y and becomes 28, and the key at 28 is
// labelled z and becomes 4 + 25 = 29.
uint16_t usageByLabel(uint16_t usage, char32_t label) {
    if (label == U'y') {
        return kUsageY;
    }
    if (label == U'n') {
        return kUsageN;
    }
    // Only the places of Y and N are relabelled here; other keys keep their position whatever
    // their label. The letter usages run from 4 to 29 without gaps, so the offset from 'a'
    // suffices.
    if ((usage == kUsageY || usage == kUsageN) && label != kLabelUnknown) {
        return label >= U'a' && label <= U'z' ? static_cast<uint16_t>(kUsageA + (label - U'a')) : 0;
    }
    return usage;
}

SetOneBytes PressedKeys::press(uint16_t key, uint16_t sent) {
    if (key >= kKeyUsages) {
        return {};
    }
    // A repeat repeats what the first press sent, even if the layout changed.
    if (sentAs_[key] != 0) {
        sent = sentAs_[key];
    }
    SetOneBytes bytes = setOneBytesOfUsage(sent, true);
    // A key that sends nothing is not recorded, so its release stays empty too.
    if (bytes.count > 0) {
        sentAs_[key] = sent;
    }
    return bytes;
}

SetOneBytes PressedKeys::release(uint16_t key) {
    if (key >= kKeyUsages || sentAs_[key] == 0) {
        return {};
    }
    // Read before the slot is cleared; if key 26 was pressed as 82, this yields E0 C8 and not the
    // release of key 26.
    const uint16_t sent = sentAs_[key];
    sentAs_[key] = 0;
    return setOneBytesOfUsage(sent, false);
}

// release() clears each slot as it goes, so a second call returns an empty list. Keys come out in
// order of usage, not of pressing.
std::vector<SetOneBytes> PressedKeys::releaseAll() {
    std::vector<SetOneBytes> released;
    for (uint16_t key = 0; key < kKeyUsages; ++key) {
        if (sentAs_[key] != 0) {
            released.push_back(release(key));
        }
    }
    return released;
}

}  // namespace host

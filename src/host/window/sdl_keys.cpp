/*
 * Translates physical keys into PC set 1 scan-code bytes and remembers what is held. keySent()
 * picks the key the game should see from the bindings and the layout's symbol, and setOneBytes()
 * looks that key up in a table and builds its bytes. HeldKeys joins the two: press() records under
 * the physical key what was sent, and release() reads that record instead of working the key out
 * again. A change of layout between the two thus cannot leave a key stuck down.
 */
#include "host/window/sdl_keys.h"

namespace machine {

namespace {

// Sent before the code of the keys marked extended, on press and release alike.
constexpr uint8_t kExtendedPrefix = 0xE0;
// The codes in the table stay below 0x80, so this bit is free to mark a release.
constexpr uint8_t kReleaseBit = 0x80;

// The code alone does not identify a key: keypad 8 and the grey Up arrow are both 0x48 and differ
// only in extended.
struct KeyCode {
    SDL_Scancode key;
    uint8_t code;
    bool extended;
};

// Print Screen and Pause send longer sequences that nothing here needs.
// Ctrl, Alt and the logo keys are left out: the game never reads them, and
// the window's and the desktop's shortcuts (Alt+Enter, Alt+Tab, ...) must not
// end a wait. So are F7, F8, F9, F11 and F12, the window's own keys.
constexpr KeyCode kKeyCodes[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, false},
    {SDL_SCANCODE_1, 0x02, false},
    {SDL_SCANCODE_2, 0x03, false},
    {SDL_SCANCODE_3, 0x04, false},
    {SDL_SCANCODE_4, 0x05, false},
    {SDL_SCANCODE_5, 0x06, false},
    {SDL_SCANCODE_6, 0x07, false},
    {SDL_SCANCODE_7, 0x08, false},
    {SDL_SCANCODE_8, 0x09, false},
    {SDL_SCANCODE_9, 0x0A, false},
    {SDL_SCANCODE_0, 0x0B, false},
    {SDL_SCANCODE_MINUS, 0x0C, false},
    {SDL_SCANCODE_EQUALS, 0x0D, false},
    {SDL_SCANCODE_BACKSPACE, 0x0E, false},
    {SDL_SCANCODE_TAB, 0x0F, false},
    {SDL_SCANCODE_Q, 0x10, false},
    {SDL_SCANCODE_W, 0x11, false},
    {SDL_SCANCODE_E, 0x12, false},
    {SDL_SCANCODE_R, 0x13, false},
    {SDL_SCANCODE_T, 0x14, false},
    {SDL_SCANCODE_Y, 0x15, false},
    {SDL_SCANCODE_U, 0x16, false},
    {SDL_SCANCODE_I, 0x17, false},
    {SDL_SCANCODE_O, 0x18, false},
    {SDL_SCANCODE_P, 0x19, false},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, false},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, false},
    {SDL_SCANCODE_RETURN, 0x1C, false},
    {SDL_SCANCODE_A, 0x1E, false},
    {SDL_SCANCODE_S, 0x1F, false},
    {SDL_SCANCODE_D, 0x20, false},
    {SDL_SCANCODE_F, 0x21, false},
    {SDL_SCANCODE_G, 0x22, false},
    {SDL_SCANCODE_H, 0x23, false},
    {SDL_SCANCODE_J, 0x24, false},
    {SDL_SCANCODE_K, 0x25, false},
    {SDL_SCANCODE_L, 0x26, false},
    {SDL_SCANCODE_SEMICOLON, 0x27, false},
    {SDL_SCANCODE_APOSTROPHE, 0x28, false},
    {SDL_SCANCODE_GRAVE, 0x29, false},
    {SDL_SCANCODE_LSHIFT, 0x2A, false},
    {SDL_SCANCODE_BACKSLASH, 0x2B, false},
    {SDL_SCANCODE_NONUSHASH, 0x2B, false},
    {SDL_SCANCODE_Z, 0x2C, false},
    {SDL_SCANCODE_X, 0x2D, false},
    {SDL_SCANCODE_C, 0x2E, false},
    {SDL_SCANCODE_V, 0x2F, false},
    {SDL_SCANCODE_B, 0x30, false},
    {SDL_SCANCODE_N, 0x31, false},
    {SDL_SCANCODE_M, 0x32, false},
    {SDL_SCANCODE_COMMA, 0x33, false},
    {SDL_SCANCODE_PERIOD, 0x34, false},
    {SDL_SCANCODE_SLASH, 0x35, false},
    {SDL_SCANCODE_RSHIFT, 0x36, false},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, false},
    {SDL_SCANCODE_SPACE, 0x39, false},
    {SDL_SCANCODE_CAPSLOCK, 0x3A, false},
    {SDL_SCANCODE_F1, 0x3B, false},
    {SDL_SCANCODE_F2, 0x3C, false},
    {SDL_SCANCODE_F3, 0x3D, false},
    {SDL_SCANCODE_F4, 0x3E, false},
    {SDL_SCANCODE_F5, 0x3F, false},
    {SDL_SCANCODE_F6, 0x40, false},
    {SDL_SCANCODE_F10, 0x44, false},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, false},
    {SDL_SCANCODE_SCROLLLOCK, 0x46, false},
    {SDL_SCANCODE_KP_7, 0x47, false},
    {SDL_SCANCODE_KP_8, 0x48, false},
    {SDL_SCANCODE_KP_9, 0x49, false},
    {SDL_SCANCODE_KP_MINUS, 0x4A, false},
    {SDL_SCANCODE_KP_4, 0x4B, false},
    {SDL_SCANCODE_KP_5, 0x4C, false},
    {SDL_SCANCODE_KP_6, 0x4D, false},
    {SDL_SCANCODE_KP_PLUS, 0x4E, false},
    {SDL_SCANCODE_KP_1, 0x4F, false},
    {SDL_SCANCODE_KP_2, 0x50, false},
    {SDL_SCANCODE_KP_3, 0x51, false},
    {SDL_SCANCODE_KP_0, 0x52, false},
    {SDL_SCANCODE_KP_PERIOD, 0x53, false},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, false},
    {SDL_SCANCODE_KP_ENTER, 0x1C, true},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, true},
    {SDL_SCANCODE_HOME, 0x47, true},
    {SDL_SCANCODE_UP, 0x48, true},
    {SDL_SCANCODE_PAGEUP, 0x49, true},
    {SDL_SCANCODE_LEFT, 0x4B, true},
    {SDL_SCANCODE_RIGHT, 0x4D, true},
    {SDL_SCANCODE_END, 0x4F, true},
    {SDL_SCANCODE_DOWN, 0x50, true},
    {SDL_SCANCODE_PAGEDOWN, 0x51, true},
    {SDL_SCANCODE_INSERT, 0x52, true},
    {SDL_SCANCODE_DELETE, 0x53, true},
    {SDL_SCANCODE_APPLICATION, 0x5D, true},
};

// An SDL_Scancode can hold numbers outside the enumeration, so this is checked before a key is
// used as an array index.
bool inRange(SDL_Scancode key) {
    return key >= 0 && key < SDL_NUM_SCANCODES;
}

}  // namespace

// Up gives E0 48 when pressed and E0 C8 when released, as 0x48 | 0x80 is 0xC8; Escape gives 01 and
// 81. A key missing from the table adds no bytes, which press() takes as a key the game does not
// know.
SetOneBytes setOneBytes(SDL_Scancode key, bool pressed) {
    SetOneBytes result;
    for (const KeyCode& entry : kKeyCodes) {
        if (entry.key != key) {
            continue;
        }
        if (entry.extended) {
            result.bytes[result.count++] = kExtendedPrefix;
        }
        result.bytes[result.count++] =
            pressed ? entry.code : static_cast<uint8_t>(entry.code | kReleaseBit);
        break;
    }
    return result;
}

// The order of the tests is the order of precedence: a binding first, then a symbol of y or n
// wherever the layout puts it, then the physical Y and N positions, and last the key itself.
SDL_Scancode keySent(SDL_Scancode key, SDL_Keycode symbol, const KeyBindings& bindings) {
    if (!inRange(key)) {
        return key;
    }
    // An unknown entry means the key is not bound. A bound key ignores the layout altogether.
    if (bindings[key] != SDL_SCANCODE_UNKNOWN) {
        return bindings[key];
    }
    if (symbol == SDLK_y) {
        return SDL_SCANCODE_Y;
    }
    if (symbol == SDLK_n) {
        return SDL_SCANCODE_N;
    }
    // A layout that puts another letter or sign here answers nothing with it.
    if ((key == SDL_SCANCODE_Y || key == SDL_SCANCODE_N) && symbol != SDLK_UNKNOWN) {
        // On a German layout the key at the Y position types z, so SDL_SCANCODE_A + 25 gives
        // SDL_SCANCODE_Z, while the key at the Z position has already returned Y above. This
        // relies on both SDL's letter keycodes and its letter scancodes running in unbroken order.
        // A symbol that is not a letter gives the unknown key.
        return symbol >= SDLK_a && symbol <= SDLK_z
                   ? static_cast<SDL_Scancode>(SDL_SCANCODE_A + (symbol - SDLK_a))
                   : SDL_SCANCODE_UNKNOWN;
    }
    return key;
}

SetOneBytes HeldKeys::press(SDL_Scancode key, SDL_Keycode symbol) {
    if (!inRange(key)) {
        return {};
    }
    // A repeat repeats what the first press sent, even if the layout changed.
    const SDL_Scancode sent =
        sentAs_[key] != SDL_SCANCODE_UNKNOWN ? sentAs_[key] : keySent(key, symbol, bindings_);
    SetOneBytes bytes = setOneBytes(sent, true);
    // Only a key that really sent something counts as held, so that release() does not answer a
    // press the game never got.
    if (bytes.count > 0) {
        sentAs_[key] = sent;
    }
    return bytes;
}

SetOneBytes HeldKeys::release(SDL_Scancode key) {
    // Also reached by keys that sent nothing when pressed and by keys releaseAll() has already let
    // go.
    if (!inRange(key) || sentAs_[key] == SDL_SCANCODE_UNKNOWN) {
        return {};
    }
    // Copied before the entry is cleared, because the release bytes are built from it.
    const SDL_Scancode sent = sentAs_[key];
    sentAs_[key] = SDL_SCANCODE_UNKNOWN;
    return setOneBytes(sent, false);
}

std::vector<SetOneBytes> HeldKeys::releaseAll() {
    std::vector<SetOneBytes> released;
    // Goes by physical key, as sentAs_ does. release() clears each entry it sends, so the real
    // key-up that follows later sends nothing more.
    for (int key = 0; key < SDL_NUM_SCANCODES; ++key) {
        if (sentAs_[key] != SDL_SCANCODE_UNKNOWN) {
            released.push_back(release(static_cast<SDL_Scancode>(key)));
        }
    }
    return released;
}

}  // namespace machine

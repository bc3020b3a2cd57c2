/*
 * Checks how keys become the set-1 bytes the game reads. The first tests hold one table against
 * both routes, SDL's scancode and the page's key name, and name the keys that must stay silent.
 * The PressedKeys tests cover the memory of what is held: a press stores what it sent, and a
 * release or releaseAll gives back the matching bytes once. The KeySent tests put the settings and
 * the keyboard layout in front of that, where keySent picks the key to send and PressedKeys
 * remembers it against the key that was really pressed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/common/key_positions.h"
#include "host/sdl/sdl_keys.h"
#include "host/sdl/settings.h"

namespace host {
namespace {

// Copies just the count bytes in use, so that results can be compared with plain vectors and a
// silent key gives an empty one.
std::vector<uint8_t> bytesOf(const SetOneBytes& bytes) {
    return {bytes.bytes, bytes.bytes + bytes.count};
}

// Each key as SDL's scancode and as the page's key name
// (KeyboardEvent.code) calls it, and the set-1 bytes of its press.
struct KeyPair {
    SDL_Scancode scancode;
    const char* pageName;
    // Empty for a key that sends nothing. The release is not listed, as the test derives it from
    // these bytes.
    std::vector<uint8_t> press;
};

// The prefix is all that separates some keys: Numpad6 is 0x4D and ArrowRight is 0xE0 0x4D. Both
// must have their own row, or a lost prefix would go unnoticed.
const KeyPair kKeyPairs[] = {
    {SDL_SCANCODE_ESCAPE, "Escape", {0x01}},
    {SDL_SCANCODE_1, "Digit1", {0x02}},
    {SDL_SCANCODE_2, "Digit2", {0x03}},
    {SDL_SCANCODE_3, "Digit3", {0x04}},
    {SDL_SCANCODE_4, "Digit4", {0x05}},
    {SDL_SCANCODE_5, "Digit5", {0x06}},
    {SDL_SCANCODE_6, "Digit6", {0x07}},
    {SDL_SCANCODE_7, "Digit7", {0x08}},
    {SDL_SCANCODE_8, "Digit8", {0x09}},
    {SDL_SCANCODE_9, "Digit9", {0x0A}},
    {SDL_SCANCODE_0, "Digit0", {0x0B}},
    {SDL_SCANCODE_MINUS, "Minus", {0x0C}},
    {SDL_SCANCODE_EQUALS, "Equal", {0x0D}},
    {SDL_SCANCODE_BACKSPACE, "Backspace", {0x0E}},
    {SDL_SCANCODE_TAB, "Tab", {0x0F}},
    {SDL_SCANCODE_Q, "KeyQ", {0x10}},
    {SDL_SCANCODE_W, "KeyW", {0x11}},
    {SDL_SCANCODE_E, "KeyE", {0x12}},
    {SDL_SCANCODE_R, "KeyR", {0x13}},
    {SDL_SCANCODE_T, "KeyT", {0x14}},
    {SDL_SCANCODE_Y, "KeyY", {0x15}},
    {SDL_SCANCODE_U, "KeyU", {0x16}},
    {SDL_SCANCODE_I, "KeyI", {0x17}},
    {SDL_SCANCODE_O, "KeyO", {0x18}},
    {SDL_SCANCODE_P, "KeyP", {0x19}},
    {SDL_SCANCODE_LEFTBRACKET, "BracketLeft", {0x1A}},
    {SDL_SCANCODE_RIGHTBRACKET, "BracketRight", {0x1B}},
    {SDL_SCANCODE_RETURN, "Enter", {0x1C}},
    {SDL_SCANCODE_A, "KeyA", {0x1E}},
    {SDL_SCANCODE_S, "KeyS", {0x1F}},
    {SDL_SCANCODE_D, "KeyD", {0x20}},
    {SDL_SCANCODE_F, "KeyF", {0x21}},
    {SDL_SCANCODE_G, "KeyG", {0x22}},
    {SDL_SCANCODE_H, "KeyH", {0x23}},
    {SDL_SCANCODE_J, "KeyJ", {0x24}},
    {SDL_SCANCODE_K, "KeyK", {0x25}},
    {SDL_SCANCODE_L, "KeyL", {0x26}},
    {SDL_SCANCODE_SEMICOLON, "Semicolon", {0x27}},
    {SDL_SCANCODE_APOSTROPHE, "Quote", {0x28}},
    {SDL_SCANCODE_GRAVE, "Backquote", {0x29}},
    {SDL_SCANCODE_LSHIFT, "ShiftLeft", {0x2A}},
    {SDL_SCANCODE_BACKSLASH, "Backslash", {0x2B}},
    // The ISO key beside Enter: the page names it as the US backslash key.
    {SDL_SCANCODE_NONUSHASH, "Backslash", {0x2B}},
    {SDL_SCANCODE_Z, "KeyZ", {0x2C}},
    {SDL_SCANCODE_X, "KeyX", {0x2D}},
    {SDL_SCANCODE_C, "KeyC", {0x2E}},
    {SDL_SCANCODE_V, "KeyV", {0x2F}},
    {SDL_SCANCODE_B, "KeyB", {0x30}},
    {SDL_SCANCODE_N, "KeyN", {0x31}},
    {SDL_SCANCODE_M, "KeyM", {0x32}},
    {SDL_SCANCODE_COMMA, "Comma", {0x33}},
    {SDL_SCANCODE_PERIOD, "Period", {0x34}},
    {SDL_SCANCODE_SLASH, "Slash", {0x35}},
    {SDL_SCANCODE_RSHIFT, "ShiftRight", {0x36}},
    {SDL_SCANCODE_KP_MULTIPLY, "NumpadMultiply", {0x37}},
    {SDL_SCANCODE_SPACE, "Space", {0x39}},
    {SDL_SCANCODE_CAPSLOCK, "CapsLock", {0x3A}},
    {SDL_SCANCODE_F1, "F1", {0x3B}},
    {SDL_SCANCODE_F2, "F2", {0x3C}},
    {SDL_SCANCODE_F3, "F3", {0x3D}},
    {SDL_SCANCODE_F4, "F4", {0x3E}},
    {SDL_SCANCODE_F5, "F5", {0x3F}},
    {SDL_SCANCODE_F6, "F6", {0x40}},
    {SDL_SCANCODE_F10, "F10", {0x44}},
    {SDL_SCANCODE_NUMLOCKCLEAR, "NumLock", {0x45}},
    {SDL_SCANCODE_SCROLLLOCK, "ScrollLock", {0x46}},
    {SDL_SCANCODE_KP_7, "Numpad7", {0x47}},
    {SDL_SCANCODE_KP_8, "Numpad8", {0x48}},
    {SDL_SCANCODE_KP_9, "Numpad9", {0x49}},
    {SDL_SCANCODE_KP_MINUS, "NumpadSubtract", {0x4A}},
    {SDL_SCANCODE_KP_4, "Numpad4", {0x4B}},
    {SDL_SCANCODE_KP_5, "Numpad5", {0x4C}},
    {SDL_SCANCODE_KP_6, "Numpad6", {0x4D}},
    {SDL_SCANCODE_KP_PLUS, "NumpadAdd", {0x4E}},
    {SDL_SCANCODE_KP_1, "Numpad1", {0x4F}},
    {SDL_SCANCODE_KP_2, "Numpad2", {0x50}},
    {SDL_SCANCODE_KP_3, "Numpad3", {0x51}},
    {SDL_SCANCODE_KP_0, "Numpad0", {0x52}},
    {SDL_SCANCODE_KP_PERIOD, "NumpadDecimal", {0x53}},
    {SDL_SCANCODE_NONUSBACKSLASH, "IntlBackslash", {0x56}},
    // The grey keys, after their E0h prefix.
    {SDL_SCANCODE_KP_ENTER, "NumpadEnter", {0xE0, 0x1C}},
    {SDL_SCANCODE_KP_DIVIDE, "NumpadDivide", {0xE0, 0x35}},
    {SDL_SCANCODE_HOME, "Home", {0xE0, 0x47}},
    {SDL_SCANCODE_UP, "ArrowUp", {0xE0, 0x48}},
    {SDL_SCANCODE_PAGEUP, "PageUp", {0xE0, 0x49}},
    {SDL_SCANCODE_LEFT, "ArrowLeft", {0xE0, 0x4B}},
    {SDL_SCANCODE_RIGHT, "ArrowRight", {0xE0, 0x4D}},
    {SDL_SCANCODE_END, "End", {0xE0, 0x4F}},
    {SDL_SCANCODE_DOWN, "ArrowDown", {0xE0, 0x50}},
    {SDL_SCANCODE_PAGEDOWN, "PageDown", {0xE0, 0x51}},
    {SDL_SCANCODE_INSERT, "Insert", {0xE0, 0x52}},
    {SDL_SCANCODE_DELETE, "Delete", {0xE0, 0x53}},
    {SDL_SCANCODE_APPLICATION, "ContextMenu", {0xE0, 0x5D}},
    // The hosts' own keys, the shortcuts' keys, and the two whose longer
    // sequences nothing needs, send nothing.
    {SDL_SCANCODE_F7, "F7", {}},
    {SDL_SCANCODE_F8, "F8", {}},
    {SDL_SCANCODE_F9, "F9", {}},
    {SDL_SCANCODE_F11, "F11", {}},
    {SDL_SCANCODE_F12, "F12", {}},
    {SDL_SCANCODE_LCTRL, "ControlLeft", {}},
    {SDL_SCANCODE_RCTRL, "ControlRight", {}},
    {SDL_SCANCODE_LALT, "AltLeft", {}},
    {SDL_SCANCODE_RALT, "AltRight", {}},
    {SDL_SCANCODE_LGUI, "MetaLeft", {}},
    {SDL_SCANCODE_RGUI, "MetaRight", {}},
    {SDL_SCANCODE_PRINTSCREEN, "PrintScreen", {}},
    {SDL_SCANCODE_PAUSE, "Pause", {}},
};

// The window reads SDL's scancodes, the page its key names: a name mapped to
// another key than SDL's would play another key in the page.
TEST(SetOneBytes, TheWindowAndThePageSendTheSameBytesForEveryKey) {
    for (const KeyPair& key : kKeyPairs) {
        for (const bool pressed : {true, false}) {
            std::vector<uint8_t> expected = key.press;
            // A release is the press with the top bit set in its last byte: 0xE0 0x4D becomes 0xE0
            // 0xCD, and 0x39 becomes 0xB9. A silent key has no last byte, and calling back() on an
            // empty vector is undefined.
            if (!pressed && !expected.empty()) {
                expected.back() |= 0x80;
            }
            const SetOneBytes window = setOneBytes(key.scancode, pressed);
            // The page's name is first turned into a usage number and then into bytes, so a
            // mistake in either table shows up here. The two checks below print the scancode or
            // the name, which tells which side is wrong.
            const SetOneBytes page = setOneBytesOfUsage(usageOfKeyName(key.pageName), pressed);
            EXPECT_EQ(bytesOf(window), expected) << "scancode " << int{key.scancode};
            EXPECT_EQ(bytesOf(page), expected) << key.pageName;
        }
    }
}

// The shortcuts of the window and the desktop never reach the game, not
// even as a press that would end a wait.
TEST(SetOneBytes, LeavesOutCtrlAltTheLogoKeysAndTheWindowsOwnKeys) {
    PressedKeys keys;
    for (SDL_Scancode key :
         {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL, SDL_SCANCODE_LALT, SDL_SCANCODE_RALT,
          SDL_SCANCODE_LGUI, SDL_SCANCODE_RGUI, SDL_SCANCODE_F7, SDL_SCANCODE_F8, SDL_SCANCODE_F9,
          SDL_SCANCODE_F11, SDL_SCANCODE_F12}) {
        EXPECT_EQ(setOneBytes(key, true).count, 0) << "scancode " << int{key};
        EXPECT_EQ(setOneBytes(key, false).count, 0) << "scancode " << int{key};
        // The lookup alone is not enough: a press that sends nothing must not be stored as held
        // either, or releaseAll below would have something to let go.
        EXPECT_EQ(keys.press(key).count, 0) << "scancode " << int{key};
    }
    EXPECT_TRUE(keys.releaseAll().empty());
}

// The machine sees a held key as the same press over and over and then one release, as a real
// keyboard sends it. PressedKeys therefore answers a second press with the same bytes, but a
// second release with none.
TEST(PressedKeys, RepeatRepeatsThePressAndOnlyHeldKeysRelease) {
    PressedKeys keys;
    EXPECT_EQ(bytesOf(keys.press(SDL_SCANCODE_RIGHT)), (std::vector<uint8_t>{0xE0, 0x4D}));
    EXPECT_EQ(bytesOf(keys.press(SDL_SCANCODE_RIGHT)), (std::vector<uint8_t>{0xE0, 0x4D}));
    EXPECT_EQ(bytesOf(keys.release(SDL_SCANCODE_RIGHT)), (std::vector<uint8_t>{0xE0, 0xCD}));
    // A key that went down elsewhere, or a second release, sends nothing.
    EXPECT_EQ(keys.release(SDL_SCANCODE_RIGHT).count, 0);
    EXPECT_EQ(keys.release(SDL_SCANCODE_SPACE).count, 0);
    // SDL_NUM_SCANCODES is one past the last scancode and 0xFFFF the largest number the type
    // holds. Neither can have been pressed, and both must give an empty answer and not read past
    // what is stored.
    EXPECT_EQ(keys.release(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)).count, 0);
    EXPECT_EQ(keys.release(uint16_t{0xFFFF}).count, 0);
}

TEST(PressedKeys, ReleaseAllLetsGoOfEveryHeldKeyOnce) {
    PressedKeys keys;
    keys.press(SDL_SCANCODE_SPACE);
    keys.press(SDL_SCANCODE_LEFT);
    keys.press(SDL_SCANCODE_PRINTSCREEN);  // sends nothing, so is not held
    keys.press(SDL_SCANCODE_TAB);
    // Tab is let go before the end, so it must not be released a second time below.
    keys.release(SDL_SCANCODE_TAB);

    std::vector<std::vector<uint8_t>> released;
    for (const SetOneBytes& bytes : keys.releaseAll()) {
        released.push_back(bytesOf(bytes));
    }
    // Space and Left are what is left. The order they come in is not part of this test, so each is
    // looked for by its bytes.
    EXPECT_EQ(released.size(), 2u);
    EXPECT_NE(std::find(released.begin(), released.end(), std::vector<uint8_t>{0xB9}),
              released.end());
    EXPECT_NE(std::find(released.begin(), released.end(), std::vector<uint8_t>{0xE0, 0xCB}),
              released.end());

    // releaseAll must also forget the keys. If Space were still stored, its real release, coming
    // later, would reach the game a second time.
    EXPECT_TRUE(keys.releaseAll().empty());
    EXPECT_EQ(keys.release(SDL_SCANCODE_SPACE).count, 0);
}

// The player's keys stand for their actions' keys; the answer letters go by
// the label; the game's own keys, and every other, by their place.
TEST(KeySent, SendsTheActionsKeyForAChosenKeyAndAnswersByTheLabel) {
    SettingsWarnings warnings;
    // Fire gets two keys, one of which sends nothing by itself and one of which has a code of its
    // own. Left gets a letter, and desert a key that is otherwise left to the desktop.
    const Settings settings = parseSettings(
        "key_fire = Left Ctrl, Keypad 0\nkey_left = A\nkey_desert = Left Alt\n", warnings);
    // A line the parser refused would leave its action without the chosen key, and the rows below
    // would then fail for the wrong reason.
    ASSERT_TRUE(warnings.shown.empty());
    // One physical key, given by its place (key) and by the label the layout puts on it (symbol),
    // with the bytes expected when it goes down and up.
    struct Case {
        const char* what;
        SDL_Scancode key;
        SDL_Keycode symbol;
        std::vector<uint8_t> down;
        std::vector<uint8_t> up;
    };
    // A chosen key wins over all else, and is known by its place. After that the label counts
    // where the label or the place is Y or N: the German Y at Z's place sends 0x15, and the German
    // Z at Y's place sends 0x2C. A comma at N's place sends nothing, so it can't answer no by
    // mistake. With no label known, the place decides. Other letters go by place, as the French A
    // at Q's place shows with 0x10.
    const Case cases[] = {
        {"chosen fire key", SDL_SCANCODE_LCTRL, SDLK_LCTRL, {0x39}, {0xB9}},
        {"second fire key", SDL_SCANCODE_KP_0, SDLK_KP_0, {0x39}, {0xB9}},
        {"the game's fire key", SDL_SCANCODE_SPACE, SDLK_SPACE, {0x39}, {0xB9}},
        {"chosen left key, any layout", SDL_SCANCODE_A, SDLK_q, {0xE0, 0x4B}, {0xE0, 0xCB}},
        {"the game's left key", SDL_SCANCODE_LEFT, SDLK_LEFT, {0xE0, 0x4B}, {0xE0, 0xCB}},
        {"chosen desert key", SDL_SCANCODE_LALT, SDLK_LALT, {0x01}, {0x81}},
        {"Right Ctrl, not chosen", SDL_SCANCODE_RCTRL, SDLK_RCTRL, {}, {}},
        {"US Y", SDL_SCANCODE_Y, SDLK_y, {0x15}, {0x95}},
        {"German Y, in Z's place", SDL_SCANCODE_Z, SDLK_y, {0x15}, {0x95}},
        {"German Z, in Y's place", SDL_SCANCODE_Y, SDLK_z, {0x2C}, {0xAC}},
        {"Dvorak N, in L's place", SDL_SCANCODE_L, SDLK_n, {0x31}, {0xB1}},
        {"Dvorak B, in N's place", SDL_SCANCODE_N, SDLK_b, {0x30}, {0xB0}},
        {"no letter in N's place", SDL_SCANCODE_N, SDLK_COMMA, {}, {}},
        {"N's place, no label known", SDL_SCANCODE_N, SDLK_UNKNOWN, {0x31}, {0xB1}},
        {"French A, in Q's place: by place", SDL_SCANCODE_Q, SDLK_a, {0x10}, {0x90}},
        {"French Q, in A's place, chosen for left",
         SDL_SCANCODE_A,
         SDLK_q,
         {0xE0, 0x4B},
         {0xE0, 0xCB}},
    };
    for (const Case& c : cases) {
        // A new one for each row, because several rows press the same place and a key still held
        // would answer with its earlier bytes.
        PressedKeys keys;
        EXPECT_EQ(bytesOf(keys.press(c.key, keySent(c.key, c.symbol, settings.keys))), c.down)
            << c.what;
        // The release is given the place alone, with no label and no settings, so its bytes can
        // only come from what the press stored.
        EXPECT_EQ(bytesOf(keys.release(c.key)), c.up) << c.what;
    }
}

// A key's release is that of what its press sent, and the chosen keys are
// let go with the others.
TEST(KeySent, ReleasesWhatThePressSent) {
    SettingsWarnings warnings;
    const KeyBindings bindings = parseSettings("key_fire = Left Ctrl\n", warnings).keys;
    PressedKeys keys;
    // Works out the key to send anew at every press, as if the layout were asked each time. What
    // is held must still win over that answer.
    const auto press = [&](SDL_Scancode key, SDL_Keycode symbol) {
        return bytesOf(keys.press(key, keySent(key, symbol, bindings)));
    };
    EXPECT_EQ(press(SDL_SCANCODE_Z, SDLK_y), (std::vector<uint8_t>{0x15}));
    // The layout changed while the key was held: its repeat and release stay Y's.
    EXPECT_EQ(press(SDL_SCANCODE_Z, SDLK_z), (std::vector<uint8_t>{0x15}));
    // Left Ctrl sends Space's bytes here, so releaseAll has to give Space's release, 0xB9.
    press(SDL_SCANCODE_LCTRL, SDLK_LCTRL);
    std::vector<std::vector<uint8_t>> released;
    for (const SetOneBytes& bytes : keys.releaseAll()) {
        released.push_back(bytesOf(bytes));
    }
    // Compared in order, unlike the test above: Z's place comes before Left Ctrl both in the order
    // pressed and by scancode number.
    EXPECT_EQ(released, (std::vector<std::vector<uint8_t>>{{0x95}, {0xB9}}));
}

}  // namespace
}  // namespace host

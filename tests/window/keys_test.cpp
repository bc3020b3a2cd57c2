#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "host/sdl/sdl_keys.h"
#include "host/sdl/settings.h"

namespace host {
namespace {

std::vector<uint8_t> bytesOf(const SetOneBytes& bytes) {
    return {bytes.bytes, bytes.bytes + bytes.count};
}

struct KeyCase {
    SDL_Scancode key;
    bool pressed;
    std::vector<uint8_t> expected;
};

TEST(SetOneBytes, MapsPositionsToCodesWithPrefixForGreyKeys) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_ESCAPE, true, {0x01}},
        {SDL_SCANCODE_ESCAPE, false, {0x81}},
        {SDL_SCANCODE_TAB, true, {0x0F}},
        {SDL_SCANCODE_SPACE, false, {0xB9}},
        {SDL_SCANCODE_Y, true, {0x15}},
        {SDL_SCANCODE_N, true, {0x31}},
        {SDL_SCANCODE_RETURN, true, {0x1C}},
        {SDL_SCANCODE_LEFT, true, {0xE0, 0x4B}},
        {SDL_SCANCODE_RIGHT, true, {0xE0, 0x4D}},
        {SDL_SCANCODE_LEFT, false, {0xE0, 0xCB}},
        {SDL_SCANCODE_RIGHT, false, {0xE0, 0xCD}},
        {SDL_SCANCODE_KP_4, true, {0x4B}},
        {SDL_SCANCODE_KP_6, false, {0xCD}},
        {SDL_SCANCODE_KP_ENTER, false, {0xE0, 0x9C}},
        {SDL_SCANCODE_KP_DIVIDE, true, {0xE0, 0x35}},
        {SDL_SCANCODE_DELETE, true, {0xE0, 0x53}},
        {SDL_SCANCODE_PAGEDOWN, true, {0xE0, 0x51}},
        {SDL_SCANCODE_F10, true, {0x44}},
        {SDL_SCANCODE_LSHIFT, true, {0x2A}},
        {SDL_SCANCODE_PRINTSCREEN, true, {}},
        {SDL_SCANCODE_AUDIOPLAY, false, {}},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(bytesOf(setOneBytes(c.key, c.pressed)), c.expected)
            << "scancode " << int{c.key} << (c.pressed ? " down" : " up");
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
        EXPECT_EQ(keys.press(key).count, 0) << "scancode " << int{key};
    }
    EXPECT_TRUE(keys.releaseAll().empty());
}

TEST(PressedKeys, RepeatRepeatsThePressAndOnlyHeldKeysRelease) {
    PressedKeys keys;
    EXPECT_EQ(bytesOf(keys.press(SDL_SCANCODE_RIGHT)), (std::vector<uint8_t>{0xE0, 0x4D}));
    EXPECT_EQ(bytesOf(keys.press(SDL_SCANCODE_RIGHT)), (std::vector<uint8_t>{0xE0, 0x4D}));
    EXPECT_EQ(bytesOf(keys.release(SDL_SCANCODE_RIGHT)), (std::vector<uint8_t>{0xE0, 0xCD}));
    // A key that went down elsewhere, or a second release, sends nothing.
    EXPECT_EQ(keys.release(SDL_SCANCODE_RIGHT).count, 0);
    EXPECT_EQ(keys.release(SDL_SCANCODE_SPACE).count, 0);
    EXPECT_EQ(keys.release(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)).count, 0);
    EXPECT_EQ(keys.release(uint16_t{0xFFFF}).count, 0);
}

TEST(PressedKeys, ReleaseAllLetsGoOfEveryHeldKeyOnce) {
    PressedKeys keys;
    keys.press(SDL_SCANCODE_SPACE);
    keys.press(SDL_SCANCODE_LEFT);
    keys.press(SDL_SCANCODE_PRINTSCREEN);  // sends nothing, so is not held
    keys.press(SDL_SCANCODE_TAB);
    keys.release(SDL_SCANCODE_TAB);

    std::vector<std::vector<uint8_t>> released;
    for (const SetOneBytes& bytes : keys.releaseAll()) {
        released.push_back(bytesOf(bytes));
    }
    EXPECT_EQ(released.size(), 2u);
    EXPECT_NE(std::find(released.begin(), released.end(), std::vector<uint8_t>{0xB9}),
              released.end());
    EXPECT_NE(std::find(released.begin(), released.end(), std::vector<uint8_t>{0xE0, 0xCB}),
              released.end());

    EXPECT_TRUE(keys.releaseAll().empty());
    EXPECT_EQ(keys.release(SDL_SCANCODE_SPACE).count, 0);
}

// The player's keys stand for their actions' keys; the answer letters go by
// the label; the game's own keys, and every other, by their place.
TEST(KeySent, SendsTheActionsKeyForAChosenKeyAndAnswersByTheLabel) {
    std::vector<SettingsWarning> warnings;
    const Settings settings = parseSettings(
        "key_fire = Left Ctrl, Keypad 0\nkey_left = A\nkey_desert = Left Alt\n", warnings);
    ASSERT_TRUE(warnings.empty());
    struct Case {
        const char* what;
        SDL_Scancode key;
        SDL_Keycode symbol;
        std::vector<uint8_t> down;
        std::vector<uint8_t> up;
    };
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
        PressedKeys keys;
        EXPECT_EQ(bytesOf(keys.press(c.key, keySent(c.key, c.symbol, settings.keys))), c.down)
            << c.what;
        EXPECT_EQ(bytesOf(keys.release(c.key)), c.up) << c.what;
    }
}

// A key's release is that of what its press sent, and the chosen keys are
// let go with the others.
TEST(KeySent, ReleasesWhatThePressSent) {
    std::vector<SettingsWarning> warnings;
    const KeyBindings bindings = parseSettings("key_fire = Left Ctrl\n", warnings).keys;
    PressedKeys keys;
    const auto press = [&](SDL_Scancode key, SDL_Keycode symbol) {
        return bytesOf(keys.press(key, keySent(key, symbol, bindings)));
    };
    EXPECT_EQ(press(SDL_SCANCODE_Z, SDLK_y), (std::vector<uint8_t>{0x15}));
    // The layout changed while the key was held: its repeat and release stay Y's.
    EXPECT_EQ(press(SDL_SCANCODE_Z, SDLK_z), (std::vector<uint8_t>{0x15}));
    press(SDL_SCANCODE_LCTRL, SDLK_LCTRL);
    std::vector<std::vector<uint8_t>> released;
    for (const SetOneBytes& bytes : keys.releaseAll()) {
        released.push_back(bytesOf(bytes));
    }
    EXPECT_EQ(released, (std::vector<std::vector<uint8_t>>{{0x95}, {0xB9}}));
}

}  // namespace
}  // namespace host

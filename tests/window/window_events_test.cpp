/*
 * Builds SDL events by hand, with neither SDL started nor a window opened, and checks which of
 * them the predicates claim for the window and which they refuse.
 */
#include "host/sdl/window_events.h"

#include <gtest/gtest.h>

namespace host {
namespace {

SDL_Event keyDown(SDL_Scancode key, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = key;
    event.key.keysym.mod = mod;
    return event;
}

TEST(WindowEvents, TheWindowsOwnKeysAndEvents) {
    EXPECT_TRUE(isFullscreenToggle(keyDown(SDL_SCANCODE_F11).key));
    EXPECT_TRUE(isFullscreenToggle(keyDown(SDL_SCANCODE_RETURN, KMOD_LALT).key));
    EXPECT_FALSE(isFullscreenToggle(keyDown(SDL_SCANCODE_RETURN).key));

    EXPECT_TRUE(isModifier(keyDown(SDL_SCANCODE_LSHIFT).key));
    EXPECT_TRUE(isModifier(keyDown(SDL_SCANCODE_RGUI).key));
    // Held Alt makes even Tab count as a modifier. Num Lock and Caps Lock sit in the same mod bits
    // but must not count, or a lock left on would turn Space into a modifier.
    EXPECT_TRUE(isModifier(keyDown(SDL_SCANCODE_TAB, KMOD_LALT).key));
    EXPECT_FALSE(isModifier(keyDown(SDL_SCANCODE_SPACE, KMOD_NUM | KMOD_CAPS).key));

    for (SDL_Scancode key :
         {SDL_SCANCODE_F7, SDL_SCANCODE_F8, SDL_SCANCODE_F9, SDL_SCANCODE_F11, SDL_SCANCODE_F12}) {
        EXPECT_TRUE(isWindowBusiness(keyDown(key))) << key;
    }
    EXPECT_TRUE(isSoundLevelKey(keyDown(SDL_SCANCODE_F9).key));
    EXPECT_FALSE(isSoundLevelKey(keyDown(SDL_SCANCODE_F10).key));
    EXPECT_FALSE(isWindowBusiness(keyDown(SDL_SCANCODE_SPACE)));
    // F10 lies between two claimed keys, so a plain range test from F7 to F12 would fail here.
    EXPECT_FALSE(isWindowBusiness(keyDown(SDL_SCANCODE_F10)));
    for (Uint32 type :
         {SDL_QUIT, SDL_WINDOWEVENT, SDL_CONTROLLERDEVICEADDED, SDL_CONTROLLERDEVICEREMOVED}) {
        // All but the type stays zero, so the type alone has to decide.
        SDL_Event event{};
        event.type = type;
        EXPECT_TRUE(isWindowBusiness(event)) << type;
    }
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    EXPECT_FALSE(isWindowBusiness(button));
}

}  // namespace
}  // namespace host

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
    EXPECT_TRUE(isModifier(keyDown(SDL_SCANCODE_TAB, KMOD_LALT).key));
    EXPECT_FALSE(isModifier(keyDown(SDL_SCANCODE_SPACE, KMOD_NUM | KMOD_CAPS).key));

    EXPECT_TRUE(isWindowBusiness(keyDown(SDL_SCANCODE_F11)));
    EXPECT_FALSE(isWindowBusiness(keyDown(SDL_SCANCODE_SPACE)));
    for (Uint32 type :
         {SDL_QUIT, SDL_WINDOWEVENT, SDL_CONTROLLERDEVICEADDED, SDL_CONTROLLERDEVICEREMOVED}) {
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

// The SDL backend's pure part: keys as virtual-key codes.
#include "sdl_keys.h"

#include <gtest/gtest.h>

namespace {

// Runs a table of SDL keycode and scancode pairs through wb::virtualKeyFor and compares each
// result with the expected virtual key, 0 meaning that the key has none. The rows where the two
// inputs disagree matter most: ampersand on the 1 position gives '1' from the scancode, while
// SDLK_a on the Q position gives 'A' from the keycode.
TEST(SdlKeys, TheGamesKeysMapToTheirCodes)
{
    struct Case {
        SDL_Keycode key;
        SDL_Scancode scancode;
        UINT virtualKey;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, VK_ESCAPE},
        {SDLK_F1, SDL_SCANCODE_F1, VK_F1},
        {SDLK_F9, SDL_SCANCODE_F9, VK_F9},
        {SDLK_F12, SDL_SCANCODE_F12, VK_F12},
        {SDLK_1, SDL_SCANCODE_1, '1'},
        {SDLK_AMPERSAND, SDL_SCANCODE_1, '1'}, // the top row of a French keyboard
        {SDLK_0, SDL_SCANCODE_0, '0'},
        {SDLK_KP_4, SDL_SCANCODE_KP_4, '4'},
        {SDLK_t, SDL_SCANCODE_T, 'T'},
        {SDLK_a, SDL_SCANCODE_Q, 'A'}, // letters follow the layout
        {SDLK_LEFT, SDL_SCANCODE_LEFT, VK_LEFT},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, VK_DOWN},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, VK_RETURN},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, VK_RETURN},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, VK_SHIFT},
        {SDLK_LALT, SDL_SCANCODE_LALT, VK_MENU},
        {SDLK_F13, SDL_SCANCODE_F13, 0},
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 0},
    };
    for (const Case& c : cases) {
        // Names the key in a failure, since all rows share one expectation.
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        EXPECT_EQ(wb::virtualKeyFor(c.key, c.scancode), c.virtualKey);
    }
}

} // namespace

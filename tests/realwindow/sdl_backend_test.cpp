// The SDL backend's pure parts: keys as virtual-key codes, and positions
// on a scaled full-screen picture as positions in the image.
#include "sdl_keys.h"
#include "sdl_picture.h"

#include <gtest/gtest.h>

namespace {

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
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        EXPECT_EQ(wb::virtualKeyFor(c.key, c.scancode), c.virtualKey);
    }
}

} // namespace

TEST(SdlPicture, PositionsOnTheScaledPictureAreImagePixels)
{
    // 640x480 on a 1280x1024 screen: doubled, with bars of 32 above and below.
    wb::SdlPicture picture;
    picture.width = 640;
    picture.height = 480;
    picture.shown = SDL_Rect{0, 32, 1280, 960};
    struct Case {
        int x, y, imageX, imageY;
    };
    const Case cases[] = {
        {0, 32, 0, 0},         {1, 33, 0, 0},        {2, 34, 1, 1},
        {1279, 991, 639, 479}, {640, 512, 320, 240}, {640, 31, 320, -1}, // on the upper bar: outside
        {640, 992, 320, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        int x = c.x, y = c.y;
        wb::windowToImage(picture, &x, &y);
        EXPECT_EQ(x, c.imageX);
        EXPECT_EQ(y, c.imageY);
    }
}

// SDL's keys as the platform's virtual-key codes.
#pragma once

#include <SDL.h>

#include <windows.h>

namespace wb {

// 0 for a key the game's platform has no code for. Letters follow the
// keyboard's layout; the top row's digits follow their position, as the
// platform's codes do; the keypad's digits count as digits.
UINT virtualKeyFor(SDL_Keycode key, SDL_Scancode scancode);

} // namespace wb

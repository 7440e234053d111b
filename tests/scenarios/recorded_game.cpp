/*
 * Holds the input script as one table from frame number to action, so a test can look up the frame
 * at hand and run what it finds there.
 */
#include "recorded_game.h"

#include "abuse/session.h"
#include "app/program_run.h"

namespace scenarios {

const std::map<int, std::function<void()>>& recordedInput()
{
    using abuse::shootAtASheep;
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. A frame holds one action: of two entries with the same number the map would
    // keep only one.
    static const std::map<int, std::function<void()>> input = {
        {1, [] { headless::pressKey(VK_ESCAPE); }},
        {2, [] { headless::pressKey(VK_F2); }},
        {280, [] { headless::typeChar('2'); }},
        {300, shootAtASheep},
        {320, [] { headless::typeChar('3'); }},
        {340, shootAtASheep},
        {360, [] { headless::typeChar('4'); }},
        {380, shootAtASheep},
        {400, [] { headless::typeChar('1'); }},
        {420, shootAtASheep},
        {430, [] { headless::pressKey(VK_F6); }},
        {450, [] { headless::typeChar('t'); }},
        {460, [] { headless::pressKey(VK_F7); }},
        {470, [] { headless::pressKey(VK_F8); }},
        {500, shootAtASheep},
        {540, shootAtASheep},
        {580, [] { headless::pressKey(VK_F3); }},
        {700, [] { headless::pressKey(VK_F2); }},
        {800, shootAtASheep},
        {850, [] { headless::pressKey(VK_ESCAPE); }},
    };
    return input;
}

} // namespace scenarios

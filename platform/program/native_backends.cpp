// The shipped program's backends: SDL for play, headless for runs with no
// display.
#include "program/backend_table.h"

#include "headless/headless_program.h"
#include "sdl/sdl_backend.h"

namespace wb {

std::span<const Backend> builtBackends()
{
    static const Backend backends[] = {
        {"sdl", sdl::runsHere, sdl::make, sdl::finish},
        {"headless", headless::runsHere, headless::makeForProgram, headless::finishProgram},
    };
    return backends;
}

} // namespace wb

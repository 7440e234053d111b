#include "program/backend_table.h"

#include "headless/headless_program.h"
#include "sdl/sdl_backend.h"

#include <cstring>

namespace wb {
namespace {

const Backend backends[] = {
    {"sdl", sdl::runsHere, sdl::make, sdl::finish},
    {"headless", headless::runsHere, headless::makeForProgram, headless::finishProgram},
};

} // namespace

const char* const defaultBackend = "sdl";

const Backend* findBackend(const char* name)
{
    for (const Backend& backend : backends) {
        if (std::strcmp(backend.name, name) == 0)
            return &backend;
    }
    return nullptr;
}

const char* backendNames()
{
    return "sdl, headless";
}

} // namespace wb

// The backends the program can run on, by name, the way SDL's own video
// drivers are listed: each says whether it can run here and makes itself.
#pragma once

#include <span>
#include <string>

namespace wb {

struct Backend {
    const char* name;
    // False when it cannot run here; it has said why on standard error.
    bool (*runsHere)();
    // Installs its video and audio beneath the layer.
    void (*make)();
    // After the game has ended, before the program does.
    void (*finish)();
};

// The backends this program was built with, the default first: the native
// program's list (native_backends.cpp) or the page's (web_backends.cpp).
std::span<const Backend> builtBackends();

// The backend used when none is asked for.
const char* defaultBackend();

// The table's entry called `name`; null for a name it does not hold.
const Backend* findBackend(const char* name);

// The names in the table, for a message: "sdl, headless".
std::string backendNames();

} // namespace wb

// The backends the program can run on, by name, the way SDL's own video
// drivers are listed: each says whether it can run here and makes itself.
#pragma once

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

// The backend used when none is asked for: the table's first.
extern const char* const defaultBackend;

// The table's entry called `name`; null for a name it does not hold.
const Backend* findBackend(const char* name);

// The names in the table, for a message: "sdl, headless".
const char* backendNames();

} // namespace wb

// A long session of random input on the headless backend: clicks anywhere,
// every key and menu command, size changes with Super Size!, the focus lost
// and regained, the window dragged, the about screen in and out, games
// started and ended, and now and then a quit and a fresh start. The game's
// invariants are looked at after every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace abuse {

struct RandomSessionReport {
    int frames = 0;
    int starts = 0;
    int actions = 0;
    int gamesStarted = 0;
    int aboutScreens = 0;
    int superSizes = 0;
    std::string broken; // the first fault seen, with its frame; "" for none
    // Heap in use once the first run has ended (every cache warm), and at
    // the end of the last run, in bytes.
    size_t heapAfterFirstRun = 0;
    size_t heapAtEnd = 0;
};

struct RandomSessionOptions {
    // Now and then every surface is lost, as when another program takes the display.
    bool losesSurfaces = false;
    // Runs after every picture any window presents.
    std::function<void()> everyPicture;
};

RandomSessionReport runRandomSession(uint32_t seed, int frames, const RandomSessionOptions& options = {});

// Bytes of heap in use now (the sanitizer's count in a sanitizer build).
size_t heapInUse();

} // namespace abuse

// Plays the whole program on the headless backend with a fixed calendar seed,
// in a fresh current directory, calling the test back after every frame, and
// reads what a player would aim at, see and hear.
#pragma once

#include "app/temp_folder.h"
#include "game/actor.h"
#include "headless.h"
#include "headless_audio.h"
#include "state/globals.h"

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace play {

class PlayRun {
  public:
    PlayRun();
    PlayRun(const PlayRun&) = delete;
    PlayRun& operator=(const PlayRun&) = delete;

    // Called once a frame has been presented, with its number (1 for the
    // first); returning false closes the window. Input posted here is
    // handled before the next frame.
    void everyFrame(std::function<bool(int frame)> check) { check_ = std::move(check); }
    // Runs `look` once the input posted so far has been handled, before the
    // next frame: the moment just after a click or a key.
    static void afterInput(std::function<void()> look);
    // WinMain's exit code; the program gets at most `limitMs` of clock time.
    int run(uint32_t limitMs = 900000);

  private:
    // The settings of a run without a file of its own stay in the folder.
    app_test::TempFolder folder_;
    std::function<bool(int)> check_;
    uint32_t lastFrameTime_ = 0;
    int frames_ = 0;
};

// Esc on the first frame skips the intro, F2 on the second asks for a game.
void skipIntroAndStart(int frame);

// The main window's menu item state.
bool menuGrayed(UINT commandId);
bool menuChecked(UINT commandId);

// ---- Sound ----
// Lines of the sound log so far: a mark to read the plays after.
size_t soundMark();
// The game screen's sound names played since the mark, in order.
std::vector<std::string> soundsSince(size_t mark);
int countOf(const std::vector<std::string>& sounds, const std::string& name);

// ---- Aiming ----
// A point of the scene where sheep i shows pure white wool from its current
// frame, which the point weapons can hit: inside its hit box, no other sheep
// claims it and the back buffer shows the wool there. The one nearest the
// middle of the picture.
std::optional<POINT> woolPoint(int i);
// A point inside sheep i's hit box where its frame is transparent and the
// back buffer is neither pure black nor pure white, claimed by no other sheep.
std::optional<POINT> clearPoint(int i);
// True while the sheep walks, runs or stands on its ground line with its
// whole picture on the screen.
bool onThePasture(const Actor& s);

// ---- Seeing ----
// Whether the picture shows every opaque pixel of the sprite's frame where
// the sprite is drawn (the part inside the scene); the count of those pixels
// comes back in `opaque`.
bool pictureShows(const headless::Picture& picture, const Sprite& sprite, int* opaque = nullptr);

} // namespace play

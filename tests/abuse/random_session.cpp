/*
 * Plays seeded random input against the whole program, one start after another, until the
 * requested frames have run or a fault is found. runRandomSession keeps one Player and one report
 * for all starts, and runOnce gives each start its own folder and settings. In each counted frame
 * the invariants are looked at before the Player acts, so the effect of an input is judged from
 * the next frame on. What a start leaves behind is checked after it ends, and the first fault
 * stored in the report stops the session.
 */
#include "random_session.h"

#include "app/program_run.h"
#include "gfx/controls.h"
#include "invariants.h"
#include "res/resource_ids.h"
#include "state/globals.h"
#include "temporary_folder.h"

#include <malloc.h>

#include <random>
#include <sstream>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the bytes its allocator hands out.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace abuse {
namespace {

// IDM_EXIT is left out because it ends the program; quit() chooses it, so that act() can return
// false.
const UINT menuCommands[] = {
    IDM_START_GAME,  IDM_END_GAME,     IDM_ABOUT,        IDM_SOUND_EFFECTS, IDM_ANNOYING_MUSIC, IDM_TARGETING_COMPUTER,
    IDM_LOW_GRAVITY, IDM_RUBBER_SHEEP, IDM_SNIPER_RIFLE, IDM_SHOTGUN,       IDM_RAILGUN,        IDM_ROCKET_LAUNCHER,
    IDM_SUPER_SIZE,  IDM_MEDIUM,       IDM_LARGE,        IDM_SMALL,         IDM_CONTENTS,       IDM_WINDOWS_HELP,
};
// Esc is among them only where it does not end the program.
const UINT keys[] = {VK_F1, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_SPACE, 'A', VK_RETURN};
// The last index drawn is sizeof - 2, which skips the terminating null: 8 characters, sizeof 9,
// indexes 0 to 7.
const char characters[] = "1234tTx ";

// Holds references to the options and the report, so both must outlive it.
class Player {
  public:
    Player(uint32_t seed, const RandomSessionOptions& options, RandomSessionReport& report)
        : random_(seed), options_(options), report_(report)
    {
    }

    // One frame's worth of input: mostly nothing, sometimes one action.
    // False when the action ends the program.
    bool act()
    {
        if (chance(1, 2500))
            return quit();
        if (options_.losesSurfaces && chance(1, 300)) {
            wb::loseSurfaces();
            return true;
        }
        if (!chance(3, 10))
            return true;
        ++report_.actions;
        const int pick = between(0, 99);
        // The bounds are cumulative percentages: a pick of 60 fails < 52 and passes < 64, so it
        // presses a key, which gets 12 picks in 100. Left clicks and moves may fall outside 640 x
        // 480, right clicks may not.
        if (pick < 35)
            headless::click(between(-20, 660), between(-30, 500));
        else if (pick < 42)
            headless::rightClick(between(0, 639), between(0, 479));
        else if (pick < 52)
            headless::moveMouse(between(-20, 660), between(-30, 500));
        else if (pick < 64)
            pressKey();
        else if (pick < 72)
            headless::typeChar(characters[between(0, sizeof characters - 2)]);
        else if (pick < 92)
            chooseMenuItem();
        else if (pick < 96)
            loseFocus();
        else
            headless::dragWindow(between(-700, 2600), between(-500, 1600));
        return true;
    }

  private:
    bool chance(int in, int outOf) { return between(1, outOf) <= in; }
    // Both ends are included, so chance(3, 10) draws 1 to 10 and holds for 1, 2 and 3.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void pressKey()
    {
        if (introState >= 1 && introState <= 25 && chance(1, 5)) {
            headless::pressKey(VK_ESCAPE);
            return;
        }
        const UINT key = keys[between(0, sizeof keys / sizeof keys[0] - 1)];
        // Counted before the key is sent, since the press itself can change gameRunning and
        // aboutState.
        report_.gamesStarted += key == VK_F2 && gameRunning == 0;
        report_.aboutScreens += key == VK_F9 && aboutState == 0;
        headless::pressKey(key);
    }

    void chooseMenuItem()
    {
        const UINT command = menuCommands[between(0, sizeof menuCommands / sizeof menuCommands[0] - 1)];
        // Read before the command, which may start a game; a command that cannot be chosen counts
        // for nothing.
        const bool startable = gameRunning == 0;
        if (!headless::chooseMenuItem(command))
            return;
        report_.gamesStarted += command == IDM_START_GAME && startable;
        report_.aboutScreens += command == IDM_ABOUT;
        report_.superSizes += command == IDM_SUPER_SIZE && sizeMode != SuperSize;
    }

    void loseFocus()
    {
        headless::setActive(false);
        headless::schedule(headless::now() + static_cast<uint32_t>(between(50, 3000)),
                           [] { headless::setActive(true); });
    }

    // True when the way drawn is not open just now, and play goes on; false once the program has
    // been told to end.
    bool quit()
    {
        switch (between(0, 2)) {
        case 0:
            if (introState != 0)
                return true;
            headless::pressKey(VK_ESCAPE);
            break;
        case 1:
            if (!headless::chooseMenuItem(IDM_EXIT))
                return true;
            break;
        default:
            headless::closeWindow();
            break;
        }
        return false;
    }

    std::mt19937 random_;
    const RandomSessionOptions& options_;
    RandomSessionReport& report_;
};

// One start of the program, until it quits or the frames run out.
void runOnce(Player& player, int frames, const RandomSessionOptions& options, RandomSessionReport& report)
{
    app_test::ProgramRun program;
    if (options.everyPicture)
        headless::onPresent([&options](int) { options.everyPicture(); });
    TemporaryFolder temporary(program.folder().path() / "tmp");
    placeStartingSettings(program.folder());
    bool quitting = false;
    program.everyFrame([&](int) {
        // After a quit the remaining frames pass without checks, input or counting while the
        // program closes.
        if (quitting)
            return true;
        ++report.frames;
        const std::string broken = brokenInvariant();
        if (!broken.empty()) {
            std::ostringstream where;
            where << "frame " << report.frames << ": " << broken;
            report.broken = where.str();
            return false;
        }
        if (report.frames >= frames)
            return false;
        quitting = !player.act();
        return true;
    });
    // The time limit grows with the frames still to play: 3000 left gives 3000 * 100 + 600000 =
    // 900000.
    const int exitCode = program.run(static_cast<uint32_t>(frames - report.frames) * 100 + 600000);
    ++report.starts;
    std::ostringstream broken;
    if (exitCode != 0)
        broken << "exit code " << exitCode;
    if (!headless::messageBoxes().empty())
        broken << "a message: " << headless::messageBoxes()[0].text;
    if (!temporary.files().empty())
        broken << "left in the temporary folder: " << temporary.files()[0];
    if (!wholeSettings(app_test::readFile(program.folder().xdgSettings().string())))
        broken << "the settings file is not whole";
    if (!strayInSettingsFolder(program.folder()).empty())
        broken << "left in the settings folder: " << strayInSettingsFolder(program.folder())[0];
    // A fault seen during a frame is kept over those found after the end, which may only follow
    // from it.
    if (report.broken.empty() && broken.tellp() != 0)
        report.broken = "start " + std::to_string(report.starts) + ": " + broken.str();
}

} // namespace

size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

RandomSessionReport runRandomSession(uint32_t seed, int frames, const RandomSessionOptions& options)
{
    RandomSessionReport report;
    // Made once, outside the loop: a new Player with the same seed would replay the same input at
    // every start.
    Player player(seed, options, report);
    while (report.frames < frames && report.broken.empty()) {
        runOnce(player, frames, options, report);
        if (report.starts == 1)
            report.heapAfterFirstRun = heapInUse();
    }
    report.heapAtEnd = heapInUse();
    return report;
}

} // namespace abuse

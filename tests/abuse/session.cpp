/*
 * Turns play into a list of steps, each an input and a goal, and feeds them to the running program
 * one frame at a time. shortSession builds the list from choose, shot and mishap, and
 * Session::onFrame walks it, moving on when a goal holds and repeating the input while it does
 * not. The goals read the game's global state and the headless backend, so a step succeeds by its
 * effect and not by its input having been sent.
 */
#include "session.h"

#include "game/actor.h"
#include "gfx/controls.h"
#include "headless.h"
#include "res/resource_ids.h"
#include "sound/sound_control.h"
#include "state/globals.h"

#include <memory>

namespace abuse {
namespace {

// A player tries again after two seconds, and gives up on a step after
// twenty.
constexpr int retryFrames = 40;
constexpr int stepFrames = 400;

bool introRunning()
{
    return introState >= 1 && introState <= 25;
}

bool onGameScreen()
{
    return introState == 0 && aboutState == 0 && phaseCounter >= 480;
}

SessionStep choose(const char* name, UINT command, std::function<bool()> done)
{
    return {name, [command] { headless::chooseMenuItem(command); }, std::move(done)};
}

// A shot with the weapon chosen by its digit key: done once the cooldown
// shows that the shot was fired.
SessionStep shot(char digit)
{
    // Weapons count from 0 and the digit keys from 1, so '3' gives 2.
    const uint16_t chosen = static_cast<uint16_t>(digit - '1');
    return {std::string("shot with weapon ") + digit,
            [digit] {
                headless::typeChar(digit);
                if (shotCooldown == 0)
                    shootAtASheep();
            },
            [chosen] { return weapon == chosen && shotCooldown > 0; }};
}

// The platform takes something away; done once two more pictures were shown.
SessionStep mishap(const char* name, std::function<void()> happen)
{
    // act and done are separate function objects that must see the same number, hence the shared
    // pointer. If act runs at a count of 10, the goal holds from 12 on; a repeated act starts the
    // wait again.
    auto shownAt = std::make_shared<int>(0);
    return {name,
            [happen, shownAt] {
                happen();
                *shownAt = headless::presentCount();
            },
            [shownAt] { return headless::presentCount() >= *shownAt + 2; }};
}

} // namespace

void shootAtASheep()
{
    for (const Actor& s : sheep) {
        if (s.state == Absent || (s.state >= Tumble1 && s.state <= Tumble3))
            continue;
        // A mirrored sheep is drawn mirrorOffsetX away from x, so the click has to follow it. Half
        // the source rectangle's size then leads to the middle: for a width of 80, 40 to the
        // right.
        int x = (s.mirrored ? s.x + s.mirrorOffsetX : s.x) + (s.srcRight - s.srcLeft) / 2;
        int y = s.y + s.offsetY + (s.srcBottom - s.srcTop) / 2;
        // A sheep whose middle lies outside the 640 by 480 scene is passed over, even if part of
        // it shows.
        if (x >= 0 && x < 640 && y >= 0 && y < 480) {
            headless::click(x, y);
            return;
        }
    }
    headless::click(320, 240);
}

std::vector<SessionStep> shortSession()
{
    auto focusBackAt = std::make_shared<uint32_t>(0);
    return {
        {"intro skipped",
         [] {
             // A repeat must not press Esc after the intro has gone, because Esc on the game
             // screen ends the program.
             if (introRunning())
                 headless::pressKey(VK_ESCAPE);
         },
         onGameScreen},
        choose("game started", IDM_START_GAME, [] { return gameRunning == 1; }),
        shot('1'),
        shot('2'),
        shot('3'),
        shot('4'),
        mishap("surfaces lost", wb::loseSurfaces),
        mishap("blitter busy", [] { wb::answerBusy(3); }),
        mishap("sound buffers lost", wb::loseSoundBuffers),
        shot('1'),
        choose("Medium", IDM_MEDIUM, [] { return sizeMode == Medium; }),
        choose("Super Size!", IDM_SUPER_SIZE, [] { return sizeMode == SuperSize; }),
        {"back to Large", [] { headless::rightClick(100, 100); }, [] { return sizeMode == Large; }},
        choose("about screen", IDM_ABOUT, [] { return aboutState >= 4; }),
        {"about screen closed",
         [] {
             // Keeps a repeat from clicking when the about screen has closed but phaseCounter has
             // not yet reached 480.
             if (aboutState != 0)
                 headless::click(320, 240);
         },
         onGameScreen},
        {"help", [] { headless::pressKey(VK_F1); }, [] { return !headless::openedDocuments().empty(); }},
        {"focus lost and regained",
         [focusBackAt] {
             headless::setActive(false);
             *focusBackAt = headless::now() + 2000;
             headless::schedule(*focusBackAt, [] { headless::setActive(true); });
         },
         [focusBackAt] { return appActive != 0 && headless::now() >= *focusBackAt; }},
        {"game started again", [] { headless::pressKey(VK_F2); }, [] { return gameRunning == 1; }},
        {"game ended", [] { headless::pressKey(VK_F3); }, [] { return gameRunning == 0; }},
        choose("quit", IDM_EXIT, [] { return false; }),
    };
}

bool Session::onFrame()
{
    // A goal counts only after the step's own input, so a state that already held does not skip
    // the step. The next step then acts in this same frame.
    if (acted_ && steps_[next_].done()) {
        ++next_;
        acted_ = false;
    }
    if (next_ == steps_.size())
        return false;
    // The input goes out on the step's first frame and again after 40, 80 and so on up to 360
    // frames, ten tries before the count reaches 400 and the step is given up.
    if (!acted_ || framesInStep_ % retryFrames == 0) {
        if (!acted_)
            framesInStep_ = 0;
        steps_[next_].act();
        acted_ = true;
    }
    gaveUp_ = ++framesInStep_ >= stepFrames;
    return !gaveUp_;
}

} // namespace abuse

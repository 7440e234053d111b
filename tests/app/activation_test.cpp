// Activation and the sequencer's notices reach the music through the window
// procedure: the tune pauses while another application is active, resumes
// where it stopped, and loops only while it plays.
#include "app/window_proc.h"
#include "headless_audio.h"
#include "media/music.h"
#include "program_run.h"
#include "res/resource_ids.h"
#include "script.h"

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Counts whole lines that match exactly; a line that merely contains the text does not count.
int count(const std::vector<std::string>& log, const std::string& line)
{
    return static_cast<int>(std::count(log.begin(), log.end(), line));
}

TEST(ActivationTest, TheTunePausesAndResumesWithTheApplication)
{
    app_test::ProgramRun program;
    // The music log keeps growing through the run, so the steps compare with a count taken earlier
    // instead of a fixed number.
    int restartsBefore = 0;
    // A step's last function, where given, is a condition to wait for before its input and checks.
    app_test::Script script({
        {"a game with its tune", [] { headless::pressKey(VK_F2); }, nullptr},
        {"playing", nullptr,
         [&] {
             EXPECT_EQ(musicState, OnPlaying);
             restartsBefore = count(headless::musicLog(), "play from start");
         },
         [] { return gameRunning == 1; }},
        {"the tune's end starts it again", [] { PostMessageA(mainWindow, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, 0); },
         [&] { EXPECT_EQ(count(headless::musicLog(), "play from start"), restartsBefore + 1); }},
        {"a moment away and back within one look at the queue",
         [] {
             // Both changes happen before the queue is looked at again, so the notice caused by
             // the stop arrives when the tune is already playing once more.
             headless::setActive(false);
             headless::setActive(true);
         },
         [] { EXPECT_EQ(musicState, OnPlaying); }},
        // Without ignoring superseded notices the queue never empties here.
        {"the stale notice of that stop does not keep the queue busy", nullptr,
         [] { EXPECT_EQ(musicState, OnPlaying); }},
        {"another application active",
         [&] {
             // Taken afresh, since the steps before this one have already restarted the tune.
             restartsBefore = count(headless::musicLog(), "play from start");
             headless::setActive(false);
             // setActive has taken effect by the time it returns, which is why the checks can
             // follow at once, without waiting for a frame.
             EXPECT_EQ(appActive, 0);
             EXPECT_EQ(musicState, OnPaused);
             EXPECT_EQ(headless::musicLog().back(), "stop");
             // A notice while paused changes nothing.
             SendMessageA(mainWindow, MM_MCINOTIFY, MCI_NOTIFY_ABORTED, 0);
             // The notice above was sent, not posted, so the window procedure has already handled
             // it by this line.
             EXPECT_EQ(count(headless::musicLog(), "play from start"), restartsBefore);
             headless::setActive(true);
             EXPECT_EQ(appActive, 1);
             EXPECT_EQ(musicState, OnPlaying);
             // Coming back must not show as "play from start", which would mean the tune had lost
             // its place.
             EXPECT_EQ(headless::musicLog().back(), "play resume") << "from where it stopped";
             PostMessageA(mainWindow, WM_COMMAND, IDM_EXIT, 0);
         },
         nullptr},
    });
    program.everyFrame([&](int) { return script.onFrame(); });
    EXPECT_EQ(program.run(), 0);
    // An exit code of 0 alone would not show that every step was played.
    EXPECT_TRUE(script.finished()) << "stuck at " << script.stuckAt();
}

} // namespace

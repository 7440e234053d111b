// What the sound tests share: a fresh platform (the layer's headless backend
// installed anew), a window of the test's own that notes every MM_MCINOTIFY
// it is sent, and a message pump.
#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <gtest/gtest.h>

#include <vector>

namespace soundtest {

struct Notice {
    HWND window;
    WPARAM outcome;
    LPARAM device;
};

// The notices the test window received, oldest first.
std::vector<Notice>& notices();
// When set, the window passes each MM_MCINOTIFY on as the game does.
void forwardNoticesToMusic(bool forward);
// What the window calls for each MM_MCINOTIFY it notes: nothing, or the
// game's music as set above.
void passNoticeOn();
// What the layer and Windows each do to start a test afresh.
void freshSoundPlatform();

HWND makeTestWindow();
// Dispatches every waiting message, as the main loop does between frames.
void pump();

class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    HWND window = nullptr;
};

} // namespace soundtest

// The program's activation: the game runs frames only while it is active,
// so every gain and loss must reach it, and stale news must not.
#include "user_fixture.h"

#include "headless.h"
#include "input.h"

namespace {

class Activation : public UserTest {
  protected:
    std::vector<WPARAM> activations()
    {
        std::vector<WPARAM> values;
        for (const Received& entry : receivedOf(WM_ACTIVATEAPP))
            values.push_back(entry.wParam);
        return values;
    }
};

TEST_F(Activation, ShowingTheFirstWindowActivatesTheProgramOnce)
{
    HWND window = makeWindow(640, 480, nullptr, false);
    EXPECT_TRUE(activations().empty());
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);
    EXPECT_EQ(activations(), std::vector<WPARAM>{TRUE});
}

TEST_F(Activation, TheDesktopsFocusChangesReachTheProgram)
{
    makeWindow();
    headless::setActive(false);
    headless::setActive(false);
    headless::setActive(true);
    EXPECT_EQ(activations(), (std::vector<WPARAM>{TRUE, FALSE, TRUE}));
}

TEST_F(Activation, ReplacingTheActiveWindowEndsActive)
{
    HWND old = makeWindow();
    const int oldId = headless::mainWindowState().exists ? 1 : 0;
    received.clear();
    DestroyWindow(old);
    HWND replacement = makeWindow(320, 240, nullptr, false);
    ShowWindow(replacement, SW_SHOW);
    SetForegroundWindow(replacement);
    // The old window's focus loss arrives late, after it has gone.
    wb::focusChanged(oldId, false);
    const auto values = activations();
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), static_cast<WPARAM>(TRUE));
    EXPECT_EQ(receivedOf(WM_ACTIVATEAPP).back().window, replacement);
}

TEST_F(Activation, HiddenWindowsCannotBeBroughtForward)
{
    HWND window = makeWindow(640, 480, nullptr, false);
    EXPECT_FALSE(SetForegroundWindow(window));
    EXPECT_TRUE(activations().empty());
}

} // namespace

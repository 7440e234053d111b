/*
 * Creates the window that receives MM_MCINOTIFY and keeps what arrives in one list shared by the
 * whole process. SetUp empties that list before making the window, and pump carries waiting
 * messages to the window procedure, which appends to it.
 */
#include "sound/sound_fixture.h"

namespace soundtest {
namespace {

LRESULT CALLBACK testWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == MM_MCINOTIFY) {
        notices().push_back(Notice{window, wParam, lParam});
        passNoticeOn();
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

} // namespace

std::vector<Notice>& notices()
{
    static std::vector<Notice> received;
    return received;
}

HWND makeTestWindow()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = testWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "WoolblastSoundTest";
    // The result goes unchecked, so a name already registered by an earlier test does not stop the
    // window being made.
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, "WoolblastSoundTest", "sound test", WS_OVERLAPPED | WS_CAPTION, 0, 0, 200, 100, nullptr,
                           nullptr, windowClass.hInstance, nullptr);
}

void pump()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&message);
}

void SoundTest::SetUp()
{
    freshSoundPlatform();
    notices().clear();
    window = makeTestWindow();
    ASSERT_NE(window, nullptr);
}

void SoundTest::TearDown()
{
    // Delivers what is still queued while the window exists to receive it.
    pump();
    // The window is null if SetUp's assertion failed, as TearDown runs even then.
    if (window)
        DestroyWindow(window);
}

} // namespace soundtest

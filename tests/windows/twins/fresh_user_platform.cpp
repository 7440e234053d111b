// The user fixture's Windows side: a test's windows outlive it unless
// destroyed, and the class stays registered with the process.
#include "user/user_fixture.h"

namespace {

BOOL CALLBACK destroyWindow(HWND window, LPARAM)
{
    DestroyWindow(window);
    return TRUE;
}

} // namespace

void freshUserPlatform()
{
    EnumThreadWindows(GetCurrentThreadId(), destroyWindow, 0);
    UnregisterClassA("Test", GetModuleHandleA(nullptr));
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

HMENU smallMenu()
{
    const std::vector<uint8_t> bytes = smallMenuTemplate();
    return LoadMenuIndirectA(bytes.data());
}

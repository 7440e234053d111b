/*
 * Records what the test window's procedure gets and builds the windows and menus the tests use.
 * SetUp starts from a fresh platform and registers recordingProc under the class that makeWindow
 * creates from. Messages that are sent reach the global `received` at once, posted ones after
 * dispatchAll; receivedOf and expectCharacter then read it. The record outlives a single test, so
 * SetUp empties it.
 */
#include "user_fixture.h"

std::vector<Received> received;

LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Recorded before the default handling, which can send further messages from inside this call:
    // WM_CLOSE stands ahead of the WM_DESTROY it leads to.
    received.push_back(Received{window, message, wParam, lParam});
    return DefWindowProcA(window, message, wParam, lParam);
}

std::vector<uint8_t> menuTemplate(const std::vector<TemplateItem>& items)
{
    std::vector<uint8_t> bytes = {0, 0, 0, 0};
    auto word = [&bytes](unsigned value) {
        bytes.push_back(static_cast<uint8_t>(value));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
    };
    for (const TemplateItem& item : items) {
        word(item.flags);
        // A popup has no id field; its items follow it directly.
        if (!(item.flags & MF_POPUP))
            word(item.id);
        for (char16_t unit : item.text)
            word(unit);
        word(0);
    }
    return bytes;
}

std::vector<uint8_t> smallMenuTemplate()
{
    // 0x80 stands on the last item of each level: Exit, Options, Music.
    return menuTemplate({
        {MF_POPUP, 0, u"&Game"},
        {0, 1, u"&Start\tF2"},
        {MF_GRAYED, 2, u"&End"},
        {0, 0, u""},
        {0x80, 3, u"E&xit"},
        {MF_POPUP | 0x80, 0, u"&Options"},
        {MF_CHECKED, 4, u"&Sound\tF4"},
        {0x80, 5, u"&Music"},
    });
}

void UserTest::SetUp()
{
    freshUserPlatform();
    // After the platform is fresh, since ending the last test's windows can record messages too.
    received.clear();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = recordingProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "Test";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
}

HWND UserTest::makeWindow(int clientWidth, int clientHeight, HMENU menu, bool show)
{
    RECT rect{0, 0, clientWidth, clientHeight};
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    AdjustWindowRect(&rect, style, menu != nullptr);
    HWND window = CreateWindowExA(WS_EX_APPWINDOW, "Test", "Test window", style, 100, 50, rect.right - rect.left,
                                  rect.bottom - rect.top, nullptr, menu, GetModuleHandleA(nullptr), nullptr);
    if (window && show)
        ShowWindow(window, SW_SHOW);
    return window;
}

void UserTest::dispatchAll()
{
    MSG msg;
    // TranslateMessage posts the characters, which this same loop then picks up. A WM_QUIT is
    // removed and ends the loop.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

std::vector<Received> UserTest::receivedOf(UINT message) const
{
    std::vector<Received> found;
    for (const Received& entry : received)
        if (entry.message == message)
            found.push_back(entry);
    return found;
}

void UserTest::expectCharacter(WPARAM character) const
{
    const auto characters = receivedOf(WM_CHAR);
    if (character) {
        ASSERT_EQ(characters.size(), 1u);
        EXPECT_EQ(characters[0].wParam, character);
    } else {
        EXPECT_TRUE(characters.empty());
    }
}

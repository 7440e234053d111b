// A window procedure that records what it gets, a class for it, and a small
// menu, on a fresh platform: the layer's headless backend installed anew, or
// Windows with the last test's windows and class gone.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Everything the recording window procedure got, in order.
extern std::vector<Received> received;
LRESULT CALLBACK recordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// One item of a menu template: flags, id (ignored for popups) and text.
struct TemplateItem {
    WORD flags;
    WORD id;
    std::u16string text;
};
std::vector<uint8_t> menuTemplate(const std::vector<TemplateItem>& items);

// "&Game": "&Start\tF2" (1), "&End" (2, grayed), separator, "E&xit" (3);
// "&Options": "&Sound\tF4" (4, checked), "&Music" (5).
std::vector<uint8_t> smallMenuTemplate();
HMENU smallMenu();

// What the layer and Windows each do to start a test afresh.
void freshUserPlatform();

class UserTest : public ::testing::Test {
  protected:
    void SetUp() override;

    // A window of the test class with that client size, in the windowed
    // style, at (100, 50); shown unless asked otherwise.
    HWND makeWindow(int clientWidth = 640, int clientHeight = 480, HMENU menu = nullptr, bool show = true);
    // Translates and dispatches everything waiting.
    void dispatchAll();
    std::vector<Received> receivedOf(UINT message) const;
    // The one WM_CHAR received carries `character`; 0: none came.
    void expectCharacter(WPARAM character) const;
};

// A shown window with the small menu as its menu bar.
class MenuWindowTest : public UserTest {
  protected:
    void SetUp() override
    {
        UserTest::SetUp();
        menu = smallMenu();
        window = makeWindow(640, 480, menu);
    }

    HMENU menu = nullptr;
    HWND window = nullptr;
};

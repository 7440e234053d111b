// The user interface's records: window classes, windows, menus and cursors,
// all plain data owned by the core. Only the window's thread touches them,
// except the message queue, which has its own lock (message_queue.h).
#pragma once

#include <windows.h>

#include "video_backend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace wb::user {

struct Menu;

struct MenuItem {
    std::string text; // as in the template: '&' marks the mnemonic, '\t' the key label
    UINT id = 0;
    UINT state = 0; // MFS_GRAYED, MFS_CHECKED bits
    bool separator = false;
    Menu* popup = nullptr; // owned
};

struct Menu {
    std::vector<MenuItem> items;
};

struct Cursor {
    std::vector<uint32_t> argb; // empty for the system's arrow
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<Cursor> smallerSizes; // an icon's other images, largest first
};

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    LPCSTR menuName = nullptr; // an id (MAKEINTRESOURCE) or points into menuNameText
    std::string menuNameText;
    int windows = 0;
};

// What the menu bar rows of a window's image show, so they are drawn again
// only when one of these changes.
struct DrawnBar {
    struct Title {
        std::string text;
        UINT state = 0;
        bool separator = false;
    };
    bool drawn = false;
    int width = 0;
    int highlighted = -1;
    std::vector<Title> titles;
};

struct Window {
    int id = 0;
    HWND handle = nullptr;
    WindowClass* windowClass = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string title;
    RECT rect{}; // outer: menu bar and client area, desktop coordinates
    int clientWidth = 0;
    int clientHeight = 0;
    HMENU menu = nullptr;
    bool visible = false;
    bool fullScreen = false;
    bool destroying = false;
    // What the backend is shown, 0x00RRGGBB, clientWidth a row: the menu
    // bar's rows, then the client area's pixels, which DirectDraw draws
    // straight into. The image lives in the backend's surface for the
    // window when it has one of the image's size (presenting then copies
    // nothing), else in the window's own memory.
    uint32_t* pixels = nullptr;
    bool onSurface = false;
    std::vector<uint32_t> image;      // own memory, empty while on the surface
    std::vector<uint8_t> changedRows; // image rows drawn since the last present
    uint64_t resets = 0;              // the times the image was cleared, moved or made anew
    int imageTop = 0;                 // rows above the client area in the image
    DrawnBar drawnBar;
    std::vector<uint32_t> withPopup; // the image with the open popup over it
    WindowSurface enlarged;          // the full-screen surface the image was last enlarged into
};

inline constexpr int kMenuBarHeight = 20;

struct State {
    std::map<std::string, std::unique_ptr<WindowClass>> classes; // by lower-case name
    ATOM nextAtom = 0xC000;
    std::map<int, std::unique_ptr<Window>> windows;
    int nextWindowId = 1;
    HWND activeWindow = nullptr;
    HWND focusWindow = nullptr;
    bool appActive = false;
    int displayWidth = 0; // the display mode DirectDraw set; 0 for the desktop's
    int displayHeight = 0;
    HCURSOR currentCursor = nullptr;
};

State& state();

// The windows map changes under this lock, so another thread may ask whether
// a window exists (PostMessageA); the window's thread reads it freely.
std::mutex& windowsLock();
bool windowExists(HWND handle);

Window* findWindow(HWND handle);
Window* findWindowById(int id);
// The window that a terminal's interrupt closes: the active one, else the first shown one.
Window* mainWindow();
bool isMenu(HMENU menu);
Menu* menuOf(HMENU menu);
HMENU handleOf(Menu* menu);
void destroyMenuTree(Menu* menu);

int menuBarHeightOf(const Window& window);
// The window's client area origin in desktop coordinates.
POINT clientOrigin(const Window& window);

// Lays the image out afresh for the client size: a black client area.
void sizeImage(Window& window);
// The client area's pixels in the image, clientWidth a row.
uint32_t* clientPixels(Window& window);
// Image rows first to end were drawn.
void imageChanged(Window& window, int first, int end);
// Brings the window's image up to date (menu bar, open popup) and shows it.
void presentImage(Window& window);
// Gives DirectDraw its way to the windows' client areas (screen.h).
void offerWindowScreen();

// Forgets every record without sending any message, for a fresh run; each
// part of the user interface forgets its own.
void resetState();
void resetQueue();
void resetMenus();
void resetMenuTracking();
void resetCursors();
void resetKeyboard();
void resetInput();

} // namespace wb::user

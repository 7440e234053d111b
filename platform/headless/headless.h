// The headless backend's controls, for tests and benchmarks: a clock the test
// moves, input posted as a real window would get it, captured pictures and
// message boxes, and faults on purpose. Sound and music have their own
// controls in headless_audio.h.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace headless {

// Installs the headless video and audio backends and forgets everything a
// previous run left in the layer (windows, classes, queue, faults, clock,
// captured output). Call before each whole-program run.
void install();

// ---- The clock ----
// Waiting (GetMessageA, WaitMessage, MsgWaitForMultipleObjects) moves the
// clock straight to the end of the wait or to the next scheduled action,
// whichever comes first, so a run takes no real time.
uint32_t now();
void advance(uint32_t milliseconds);
void setCalendarSeconds(int64_t secondsSince1970);
// Runs `action` once the clock reaches `atMs`. This and the time limit take
// readings of the 32-bit clock, as the nearest such time before or after now
// (within 24 days), so they hold across the clock's wrap.
void schedule(uint32_t atMs, std::function<void()> action);
// Runs after every presented picture of any window, with the count so far.
void onPresent(std::function<void(int presentCount)> action);
// Posts WM_CLOSE to every window once the clock passes `ms`, so a scenario
// that goes wrong still ends. A run that waits for
// ever with nothing scheduled and no time limit is stopped with a message.
void setTimeLimit(uint32_t ms);
// Makes waiting cost real time again (for processor-use benchmarks).
void useRealClock(bool real);

// ---- Input, as the outside world gives it to the main window ----
// Client-area coordinates of the main (first visible top-level) window.
void click(int x, int y);      // left button down and up
void rightClick(int x, int y); // right button down and up
void moveMouse(int x, int y);
void pressKey(UINT virtualKey);           // down and up; printable keys also make WM_CHAR
void holdKey(UINT virtualKey, bool down); // one edge, for a key held over others (Alt)
void pressAltKey(UINT virtualKey);        // the key tapped while Alt is held
void typeChar(char character);            // the key for the character, with shift when needed
void closeWindow();                       // the close button
void setActive(bool active);              // the application gains or loses the focus
// Chooses a menu item the way a player would: opens its popup in the menu
// bar and clicks it. False when the item is not there or is grayed.
bool chooseMenuItem(UINT commandId);
// SIGTERM or Ctrl+C in the terminal.
void terminalInterrupt();
// The desktop moves the main window's outer corner there (a player drags it).
void dragWindow(int x, int y);

// ---- What the player saw ----
int presentCount();
// How often the core has asked for a window's own surface (windowSurface).
int surfaceRequestCount();
// The main window's last picture: menu bar (if any) above the client area.
struct Picture {
    int width = 0;
    int height = 0;
    int menuBarHeight = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    // A pixel of the client area.
    uint32_t client(int x, int y) const { return at(x, y + menuBarHeight); }
};
Picture lastPicture();
struct MessageBox {
    std::string title;
    std::string text;
};
std::vector<MessageBox> messageBoxes();
// What the desktop's viewer was asked to open (file URIs), and how often the
// layer closed what it opened.
std::vector<std::string> openedDocuments();
int documentsClosed();
// True while the cursor shown is the system arrow.
bool cursorIsArrow();
int cursorHotX();
int cursorHotY();
// Outer position and size of the window the backend shows, and whether full screen.
struct WindowState {
    bool exists = false;
    bool visible = false;
    bool fullScreen = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string title;
    std::vector<int> iconWidths; // of the images of the icon the window shows, largest first
};
WindowState mainWindowState();
void setDesktopSize(int width, int height); // 1920x1080 by default
// Full-screen windows get a surface of the desktop's size for the core to
// enlarge into (off by default: they are shown as copies).
void giveScreenSurfaces();
// The main window's full-screen surface, desktop-sized, row by row.
const std::vector<uint32_t>& screenPixels();
// The rows the main window last showed of its surface, [first, end) each.
std::vector<std::pair<int, int>> shownBands();

} // namespace headless

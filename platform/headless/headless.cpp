// The headless backend's controls: what a test does as the outside world.
#include "headless.h"

#include "faults.h"
#include "headless_video.h"
#include "input.h"
#include "user/controls.h"

#include "headless_audio.h"

namespace headless {
namespace {

// A client-area row of the main window, as a row of its image.
bool imageRow(int* id, int* y)
{
    *id = video().mainWindowId();
    // No main window: y is left alone and the callers drop their input. Otherwise client row 5
    // under a 20-pixel bar becomes image row 25.
    if (!*id)
        return false;
    *y += wb::menuBarHeight(*id);
    return true;
}

// Moves the pointer to the spot before pressing, as a real mouse would, then releases at the same
// place. Only y needs converting, since the menu bar takes no columns.
void clickWith(wb::MouseButton button, int x, int y)
{
    int id;
    if (!imageRow(&id, &y))
        return;
    wb::mouseMoved(id, x, y);
    wb::mouseButton(id, button, true, x, y);
    wb::mouseButton(id, button, false, x, y);
}

void tapKey(int id, UINT virtualKey, bool shift)
{
    // Shift goes down before the key and up after it, so the key is seen as shifted and Shift does
    // not stay held for later keys.
    if (shift)
        wb::keyEvent(id, VK_SHIFT, true);
    wb::keyEvent(id, virtualKey, true);
    wb::keyEvent(id, virtualKey, false);
    if (shift)
        wb::keyEvent(id, VK_SHIFT, false);
}

// A reading of the 32-bit clock as the time on the backend's own clock
// nearest to now, so that a test may place the clock just before it wraps.
uint64_t onClock(uint32_t reading)
{
    // The signed 32-bit difference picks the nearer side. With the clock at 0xFFFFFFF0, a reading
    // of 0x10 differs by +32 and becomes 0x100000010, past the wrap; with the clock at 100, a
    // reading of 40 differs by -60 and stays 40.
    const uint64_t clock = video().now();
    const int64_t time = static_cast<int64_t>(clock) + static_cast<int32_t>(reading - static_cast<uint32_t>(clock));
    // Just after the start a reading can fall before time zero: clock 0 and reading 0xFFFFFFFF
    // give -1, which becomes 0.
    return time < 0 ? 0 : static_cast<uint64_t>(time);
}

} // namespace

// The backend is reset and installed before the user interface is, so anything that reset asks of
// a backend reaches the fresh one.
void install()
{
    video().reset();
    wb::installVideoBackend(&video());
    wb::resetUserInterface();
    wb::clearFaults();
    installAudio();
}

uint32_t now()
{
    return video().milliseconds();
}

void advance(uint32_t milliseconds)
{
    // Only the number moves; actions that have become due are not run from here.
    video().clock += milliseconds;
}

void setCalendarSeconds(int64_t secondsSince1970)
{
    video().calendar = secondsSince1970;
}

void schedule(uint32_t atMs, std::function<void()> action)
{
    // The reading is turned into a 64-bit time now, at the call, so moving the clock later does
    // not change where the action lies.
    video().actions.emplace(onClock(atMs), std::move(action));
}

void onPresent(std::function<void(int presentCount)> action)
{
    video().presentHooks.push_back(std::move(action));
}

void setTimeLimit(uint32_t ms)
{
    // Zero takes the limit away and is not converted as a reading. Clearing the flag below lets a
    // new limit count even after an earlier one was reached.
    video().timeLimit = ms == 0 ? 0 : onClock(ms);
    video().timeLimitReached = false;
}

void useRealClock(bool real)
{
    video().setRealClock(real);
}

void click(int x, int y)
{
    clickWith(wb::MouseButton::Left, x, y);
}

void rightClick(int x, int y)
{
    clickWith(wb::MouseButton::Right, x, y);
}

void moveMouse(int x, int y)
{
    int id;
    if (imageRow(&id, &y))
        wb::mouseMoved(id, x, y);
}

// Does nothing without a main window, as the other key controls do.
void pressKey(UINT virtualKey)
{
    if (const int id = video().mainWindowId())
        tapKey(id, virtualKey, false);
}

void holdKey(UINT virtualKey, bool down)
{
    if (const int id = video().mainWindowId())
        wb::keyEvent(id, virtualKey, down);
}

// Each of the three steps looks up the main window afresh, so they follow whichever window is the
// main one at that moment.
void pressAltKey(UINT virtualKey)
{
    holdKey(VK_MENU, true);
    pressKey(virtualKey);
    holdKey(VK_MENU, false);
}

// Letters use their upper-case code as the virtual key and differ only in Shift: 'g' taps G alone,
// 'G' taps G with Shift. A character that no branch knows sends nothing.
void typeChar(char character)
{
    const int id = video().mainWindowId();
    if (!id)
        return;
    // The index is the digit whose key gives the sign on a US keyboard: '%' is at index 5, so it
    // becomes Shift+5. The loop below stops at ten, before the string's closing zero.
    static const char shiftedDigits[] = ")!@#$%^&*(";
    if (character >= 'a' && character <= 'z')
        tapKey(id, static_cast<UINT>(character - 'a' + 'A'), false);
    else if (character >= 'A' && character <= 'Z')
        tapKey(id, static_cast<UINT>(character), true);
    else if (character >= '0' && character <= '9')
        tapKey(id, static_cast<UINT>(character), false);
    else if (character == ' ')
        tapKey(id, VK_SPACE, false);
    else
        for (int digit = 0; digit < 10; ++digit)
            if (shiftedDigits[digit] == character)
                tapKey(id, static_cast<UINT>('0' + digit), true);
}

void closeWindow()
{
    // Only passes the request on to the core; the backend's window is not closed here.
    if (const int id = video().mainWindowId())
        wb::closeRequested(id);
}

void setActive(bool active)
{
    if (const int id = video().mainWindowId())
        wb::focusChanged(id, active);
}

void dragWindow(int x, int y)
{
    const int id = video().mainWindowId();
    if (!id)
        return;
    // The backend's own position changes first, so it already agrees if the core asks for it while
    // handling the news.
    video().moveWindow(id, x, y);
    wb::windowMoved(id, x, y);
}

// Finds where the item's title and the item itself lie, then clicks one after the other. The
// points go to the mouse calls as they are, without the menu bar offset that click() adds.
bool chooseMenuItem(UINT commandId)
{
    const int id = video().mainWindowId();
    POINT title, item;
    if (!wb::menuCommandPoints(id, commandId, &title, &item))
        return false;
    // Read before the clicks, because the chosen command may change the menu.
    const bool grayed = GetMenuState(GetMenu(wb::windowOfId(id)), commandId, MF_BYCOMMAND) & MF_GRAYED;
    wb::mouseMoved(id, title.x, title.y);
    wb::mouseButton(id, wb::MouseButton::Left, true, title.x, title.y);
    wb::mouseButton(id, wb::MouseButton::Left, false, title.x, title.y);
    wb::mouseMoved(id, item.x, item.y);
    wb::mouseButton(id, wb::MouseButton::Left, true, item.x, item.y);
    wb::mouseButton(id, wb::MouseButton::Left, false, item.x, item.y);
    // A grayed item refuses the click and the popup stays open: Esc closes
    // the popup, a second Esc the menu.
    if (grayed) {
        tapKey(id, VK_ESCAPE, false);
        tapKey(id, VK_ESCAPE, false);
    }
    return !grayed;
}

// Takes the same two steps as a real signal, setting the flag and then waking the backend, but
// without raising one.
void terminalInterrupt()
{
    wb::requestTermination();
    video().wake();
}

int presentCount()
{
    return video().presents;
}

int surfaceRequestCount()
{
    return video().surfaceRequests;
}

Picture lastPicture()
{
    Picture picture;
    const int id = video().mainWindowId();
    // Uses find so that asking without a window adds no record; the caller then gets an empty
    // picture of size 0x0. Otherwise the pixels are copied, and later presents do not change them.
    auto it = video().windows.find(id);
    if (it == video().windows.end())
        return picture;
    picture.width = it->second.pictureWidth;
    picture.height = it->second.pictureHeight;
    picture.menuBarHeight = wb::menuBarHeight(id);
    picture.pixels = it->second.picture;
    return picture;
}

std::vector<MessageBox> messageBoxes()
{
    return video().boxes;
}

std::vector<std::string> openedDocuments()
{
    return video().documents;
}

int documentsClosed()
{
    return video().documentCloses;
}

bool cursorIsArrow()
{
    return video().arrowCursor;
}

int cursorHotX()
{
    return video().hotX;
}

int cursorHotY()
{
    return video().hotY;
}

// A snapshot of the backend's record, not the core's. Without a main window the defaults are
// returned, with exists false.
WindowState mainWindowState()
{
    WindowState state;
    auto it = video().windows.find(video().mainWindowId());
    if (it == video().windows.end())
        return state;
    const ShownWindow& window = it->second;
    state.exists = true;
    state.visible = window.visible;
    state.fullScreen = window.fullScreen;
    state.x = window.x;
    state.y = window.y;
    state.width = window.width;
    state.height = window.height;
    state.title = window.title;
    state.iconWidths = window.iconWidths;
    return state;
}

// Set this before the program makes its window: CreateWindowExA compares the requested size with
// the screen's at creation to decide on full screen.
void setDesktopSize(int width, int height)
{
    video().desktopWidth = width;
    video().desktopHeight = height;
}

void giveScreenSurfaces()
{
    video().screenSurfaces = true;
}

// Needs a main window. The reference points into that window's record in the backend, so copy
// whatever must outlast the window.
const std::vector<uint32_t>& screenPixels()
{
    return video().windows[video().mainWindowId()].screen;
}

std::vector<std::pair<int, int>> shownBands()
{
    std::vector<std::pair<int, int>> bands;
    for (const wb::RowBand& band : video().windows[video().mainWindowId()].shownBands)
        bands.emplace_back(band.first, band.end);
    return bands;
}

} // namespace headless

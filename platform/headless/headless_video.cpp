/*
 * Keeps windows, pictures, message boxes and the cursor as plain records, and drives the program
 * from a clock that normally stands still until the program waits. A present only queues its
 * number; pumpEvents later hands the queued numbers to the hooks, then runs the actions whose time
 * has come, then applies the time limit. waitEvents moves the clock to the earliest due time, so
 * the next pump finds that work ready. A wake sent before the wait still counts, because
 * wakePending remembers it under wakeLock. With the real clock on, waiting takes real time
 * instead.
 */
#include "headless_video.h"

#include "user/controls.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace headless {
namespace {

constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
// A run that waits for ever with nothing scheduled can only hang: say so.
constexpr auto kHopelessWait = std::chrono::seconds(5);

} // namespace

HeadlessVideo& video()
{
    static HeadlessVideo backend;
    return backend;
}

void HeadlessVideo::reset()
{
    clock = 0;
    calendar = 1'700'000'000;
    actions.clear();
    presentHooks.clear();
    timeLimit = 0;
    timeLimitReached = false;
    windows.clear();
    presents = 0;
    surfaceRequests = 0;
    boxes.clear();
    documents.clear();
    documentCloses = 0;
    arrowCursor = true;
    hotX = hotY = 0;
    desktopWidth = 1920;
    desktopHeight = 1080;
    screenSurfaces = false;
    realClock = false;
    pendingPresents.clear();
    std::lock_guard guard(wakeLock);
    wakePending = false;
}

// With the real clock on, each call refreshes the stored value: a base of 5000 and 250 ms elapsed
// give 5250.
uint64_t HeadlessVideo::now()
{
    if (realClock) {
        const auto elapsed = std::chrono::steady_clock::now() - realStart;
        clock =
            realBase + static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
    return clock;
}

void HeadlessVideo::setRealClock(bool real)
{
    // Brings the clock up to date under the old mode first, so that the switch carries on from the
    // same time without a jump.
    now();
    realClock = real;
    realBase = clock;
    realStart = std::chrono::steady_clock::now();
}

uint32_t HeadlessVideo::milliseconds()
{
    return static_cast<uint32_t>(now());
}

void HeadlessVideo::runPresentHooks()
{
    // Hooks run from the pump, never inside the present itself, so a hook
    // may close the window without pulling it from under DirectDraw.
    while (!pendingPresents.empty()) {
        const int count = pendingPresents.front();
        // Leaves the queue before the hooks run, so a hook that pumps again does not get the same
        // present twice.
        pendingPresents.erase(pendingPresents.begin());
        // The loop runs over a copy, so a hook may add or clear hooks; the change counts from the
        // next present.
        const auto hooks = presentHooks;
        for (const auto& hook : hooks)
            hook(count);
    }
}

void HeadlessVideo::runDueActions()
{
    while (!actions.empty() && actions.begin()->first <= now()) {
        auto action = std::move(actions.begin()->second);
        // Moved out and erased before the call, so the action may itself change the map. Anything
        // it schedules for now or earlier runs in this same pass.
        actions.erase(actions.begin());
        action();
    }
}

void HeadlessVideo::pumpEvents()
{
    runPresentHooks();
    runDueActions();
    if (timeLimit && !timeLimitReached && now() >= timeLimit) {
        // Closes the windows only once. nextDue also drops the limit from here on; otherwise each
        // later wait would return at once and the clock would stand still.
        timeLimitReached = true;
        std::vector<int> ids;
        for (const auto& [id, window] : windows)
            ids.push_back(id);
        for (int id : ids)
            if (HWND window = wb::windowOfId(id))
                PostMessageA(window, WM_CLOSE, 0, 0);
    }
}

// With until 1500, an action at 1200 and a limit of 60000, the answer is 1200. A queued present
// makes it the current clock, so the wait ends at once and the pump can run the hooks.
uint64_t HeadlessVideo::nextDue(uint64_t until) const
{
    uint64_t due = until;
    if (!actions.empty())
        due = std::min(due, actions.begin()->first);
    if (timeLimit && !timeLimitReached)
        due = std::min(due, timeLimit);
    if (!pendingPresents.empty())
        due = std::min(due, clock.load());
    return due;
}

void HeadlessVideo::waitEvents(uint32_t timeoutMs)
{
    std::unique_lock guard(wakeLock);
    if (wakePending) {
        wakePending = false;
        return;
    }
    const uint64_t start = now();
    // Stays kNever only for an endless wait with no action, limit or present outstanding; then
    // only wake() can end it.
    const uint64_t due = nextDue(timeoutMs == INFINITE ? kNever : start + timeoutMs);
    if (due == kNever) {
        if (!wakeSignal.wait_for(guard, kHopelessWait, [this] { return wakePending; })) {
            std::fprintf(stderr, "headless: the program waits for ever and nothing is scheduled\n");
            std::abort();
        }
        wakePending = false;
        return;
    }
    // Work is already due, or the timeout was zero: the clock stays put and the next pump does the
    // work.
    if (due <= start)
        return;
    if (realClock) {
        wakeSignal.wait_for(guard, std::chrono::milliseconds(due - start), [this] { return wakePending; });
        wakePending = false;
        return;
    }
    // Jumps without sleeping: from 1000, a 16 ms timeout and an action at 1010 put the clock at
    // 1010.
    clock = due;
}

void HeadlessVideo::wake()
{
    {
        // Setting the flag under the lock means a waiter cannot miss it between its test and its
        // sleep. The inner scope frees the lock before the notify.
        std::lock_guard guard(wakeLock);
        wakePending = true;
    }
    wakeSignal.notify_all();
}

void HeadlessVideo::desktopSize(int* width, int* height)
{
    *width = desktopWidth;
    *height = desktopHeight;
}

bool HeadlessVideo::openWindow(int id, const wb::WindowSpec& spec)
{
    // An id already present reuses its record, which keeps its visibility and last picture.
    ShownWindow& window = windows[id];
    window.title = spec.title ? spec.title : "";
    window.fullScreen = spec.fullScreen;
    window.x = spec.x;
    window.y = spec.y;
    window.width = spec.width;
    window.height = spec.height;
    return true;
}

void HeadlessVideo::closeWindow(int id)
{
    windows.erase(id);
}

void HeadlessVideo::showWindow(int id, bool shown)
{
    if (auto it = windows.find(id); it != windows.end())
        it->second.visible = shown;
}

void HeadlessVideo::moveWindow(int id, int x, int y)
{
    if (auto it = windows.find(id); it != windows.end()) {
        it->second.x = x;
        it->second.y = y;
    }
}

void HeadlessVideo::windowPosition(int id, int* x, int* y)
{
    if (auto it = windows.find(id); it != windows.end()) {
        *x = it->second.x;
        *y = it->second.y;
    }
}

void HeadlessVideo::presentWindow(int id, const wb::WindowImage& image)
{
    auto it = windows.find(id);
    if (it == windows.end())
        return;
    ShownWindow& window = it->second;
    window.pictureWidth = image.width;
    window.pictureHeight = image.height;
    window.width = image.width;
    window.height = image.height;
    // Copies width times height pixels, so the rows must be packed with no padding. The cast comes
    // before the multiplication to keep it out of int.
    window.picture.assign(image.pixels, image.pixels + static_cast<size_t>(image.width) * image.height);
    pendingPresents.push_back(++presents);
}

bool HeadlessVideo::windowSurface(int id, int width, int height, wb::WindowSurface* surface)
{
    ++surfaceRequests;
    auto it = windows.find(id);
    if (it == windows.end())
        return false;
    ShownWindow& window = it->second;
    if (window.fullScreen) {
        if (!screenSurfaces)
            return false;
        // Ignores the requested size. The pointer handed out lasts until this vector is
        // reallocated or the window is closed.
        window.screen.resize(static_cast<size_t>(desktopWidth) * desktopHeight);
        *surface = wb::WindowSurface{desktopWidth, desktopHeight, desktopWidth, window.screen.data()};
        return true;
    }
    window.pictureWidth = window.width = width;
    window.pictureHeight = window.height = height;
    window.picture.resize(static_cast<size_t>(width) * height);
    *surface = wb::WindowSurface{width, height, width, window.picture.data()};
    return true;
}

void HeadlessVideo::showWindowSurface(int id, const wb::RowBand* bands, int count)
{
    auto it = windows.find(id);
    if (it == windows.end())
        return;
    // No pixels are copied: the caller drew straight into the record's own buffer, so only the
    // bands need keeping.
    it->second.shownBands.assign(bands, bands + count);
    pendingPresents.push_back(++presents);
}

void HeadlessVideo::setWindowIcon(int id, const wb::IconImage* sizes, int count)
{
    auto it = windows.find(id);
    if (it == windows.end())
        return;
    it->second.iconWidths.clear();
    for (int i = 0; i < count; ++i)
        it->second.iconWidths.push_back(sizes[i].width);
}

void HeadlessVideo::setCursorImage(const uint32_t* argb, int, int, int x, int y)
{
    arrowCursor = argb == nullptr;
    hotX = x;
    hotY = y;
}

void HeadlessVideo::messageBox(const char* title, const char* text)
{
    boxes.push_back(MessageBox{title, text});
}

bool HeadlessVideo::openDocument(const char* path)
{
    documents.emplace_back(path);
    return true;
}

int HeadlessVideo::mainWindowId() const
{
    // The map is ordered by id, so the first match is the lowest id.
    for (const auto& [id, window] : windows)
        if (window.visible)
            return id;
    return windows.empty() ? 0 : windows.begin()->first;
}

} // namespace headless

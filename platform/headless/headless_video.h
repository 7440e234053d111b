// The headless video backend: windows, pictures, the cursor and the desktop
// as records, and a clock that only moves when the program waits.
#pragma once

#include "headless.h"
#include "video_backend.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>

namespace headless {

struct ShownWindow {
    std::string title;
    bool visible = false;
    bool fullScreen = false;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
    std::vector<uint32_t> picture;       // also the surface of a window that is not full screen
    std::vector<uint32_t> screen;        // a full-screen window's surface, desktop-sized, when asked for
    std::vector<wb::RowBand> shownBands; // what the last showWindowSurface named
    std::vector<int> iconWidths;
};

class HeadlessVideo final : public wb::VideoBackend {
  public:
    void reset();

    uint32_t milliseconds() override;
    int64_t calendarSeconds() override { return calendar; }
    void pumpEvents() override;
    void waitEvents(uint32_t timeoutMs) override;
    void wake() override;
    void desktopSize(int* width, int* height) override;
    bool openWindow(int id, const wb::WindowSpec& spec) override;
    void closeWindow(int id) override;
    void showWindow(int id, bool shown) override;
    void moveWindow(int id, int x, int y) override;
    void raiseWindow(int) override {}
    void windowPosition(int id, int* x, int* y) override;
    void presentWindow(int id, const wb::WindowImage& image) override;
    bool windowSurface(int id, int width, int height, wb::WindowSurface* surface) override;
    void showWindowSurface(int id, const wb::RowBand* bands, int count) override;
    void setWindowIcon(int id, const wb::IconImage* sizes, int count) override;
    void setCursorImage(const uint32_t* argb, int width, int height, int hotX, int hotY) override;
    void messageBox(const char* title, const char* text) override;
    bool openDocument(const char* path) override;
    void closeDocuments() override { ++documentCloses; }

    // The main window: the first shown one, else the first one; 0 for none.
    int mainWindowId() const;
    void setRealClock(bool real);
    // The clock in full; milliseconds() is its low 32 bits.
    uint64_t now();

    std::atomic<uint64_t> clock{0}; // read by messages posted from other threads
    int64_t calendar = 0;
    std::multimap<uint64_t, std::function<void()>> actions;
    std::vector<std::function<void(int)>> presentHooks;
    uint64_t timeLimit = 0;
    bool timeLimitReached = false;
    std::map<int, ShownWindow> windows;
    int presents = 0;
    // How often the core asked for a window's surface.
    int surfaceRequests = 0;
    std::vector<MessageBox> boxes;
    std::vector<std::string> documents;
    int documentCloses = 0;
    bool arrowCursor = true;
    int hotX = 0;
    int hotY = 0;
    int desktopWidth = 1920;
    int desktopHeight = 1080;
    // Full-screen windows get a surface of the desktop's size, which the
    // core enlarges into; otherwise the core presents them as copies.
    bool screenSurfaces = false;

  private:
    void runPresentHooks();
    void runDueActions();
    // The earliest time something is due: an action or the time limit.
    uint64_t nextDue(uint64_t until) const;

    bool realClock = false;
    uint64_t realBase = 0; // the clock's value when real time started to count
    std::chrono::steady_clock::time_point realStart;
    std::vector<int> pendingPresents;
    std::mutex wakeLock;
    std::condition_variable wakeSignal;
    bool wakePending = false;
};

HeadlessVideo& video();

} // namespace headless

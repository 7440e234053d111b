// The debugger output, which only a developer asks for, and the calendar
// clock as the platform's file time.
#include "video_backend.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// What OutputDebugStringA writes with WOOLBLAST_DEBUG set to `setting`.
std::string debugOutput(const char* setting)
{
    // Null stands for a variable that is not set at all, which is a different case from one set to
    // an empty string.
    if (setting)
        setenv("WOOLBLAST_DEBUG", setting, 1);
    else
        unsetenv("WOOLBLAST_DEBUG");
    // Empties the buffer into the old destination first, so that earlier text does not end up in
    // the capture.
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    // A copy of the real standard error is kept while descriptor 2 points at the temporary file.
    // Working on the descriptor catches output whether it is written through stdio or directly.
    int saved = dup(2);
    dup2(fileno(capture), 2);
    OutputDebugStringA("Palette missing\n");
    // Must happen before descriptor 2 is put back, or text still in the buffer would go to the
    // real standard error and be missed.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    // The writes moved the file position that both descriptors share, so reading has to start over
    // from the beginning.
    std::rewind(capture);
    char text[64] = {};
    size_t length = std::fread(text, 1, sizeof text - 1, capture);
    std::fclose(capture);
    // The variable is left unset, whatever it held before the call.
    unsetenv("WOOLBLAST_DEBUG");
    return std::string(text, length);
}

// Only the calendar matters here; the rest of the backend is never called.
class CalendarOnly : public wb::VideoBackend {
  public:
    int64_t seconds = 0;
    int64_t calendarSeconds() override { return seconds; }
    uint32_t milliseconds() override { return 0; }
    void pumpEvents() override {}
    void waitEvents(uint32_t) override {}
    void wake() override {}
    void desktopSize(int*, int*) override {}
    bool openWindow(int, const wb::WindowSpec&) override { return false; }
    void closeWindow(int) override {}
    void showWindow(int, bool) override {}
    void moveWindow(int, int, int) override {}
    void raiseWindow(int) override {}
    void windowPosition(int, int*, int*) override {}
    void presentWindow(int, const wb::WindowImage&) override {}
    bool windowSurface(int, int, int, wb::WindowSurface*) override { return false; }
    void showWindowSurface(int, const wb::RowBand*, int) override {}
    void setWindowIcon(int, const wb::IconImage*, int) override {}
    void setCursorImage(const uint32_t*, int, int, int, int) override {}
    void messageBox(const char*, const char*) override {}
    bool openDocument(const char*) override { return false; }
    void closeDocuments() override {}
};

} // namespace

TEST(DebugOutput, WrittenOnlyWhenAskedFor)
{
    // Unset and empty both mean silence.
    EXPECT_EQ(debugOutput(nullptr), "");
    EXPECT_EQ(debugOutput(""), "");
    EXPECT_EQ(debugOutput("1"), "Palette missing\n");
}

TEST(Calendar, FileTimeCountsTenthsOfMicrosecondsSince1601)
{
    // The clock is a local object, so it has to be uninstalled before the test ends. The checks
    // are EXPECTs, which let the test run on to that last line.
    CalendarOnly clock;
    wb::installVideoBackend(&clock);
    // Second 0 is the start of 1970, which lies 11644473600 seconds after the start of 1601; ten
    // million ticks a second give the first value. The second case adds 17980000000000000 ticks to
    // it.
    const std::pair<int64_t, uint64_t> cases[] = {
        {0, 116444736000000000ull},
        {1798000000, 116444736000000000ull + 1798000000ull * 10000000ull},
    };
    for (const auto& [seconds, expected] : cases) {
        clock.seconds = seconds;
        FILETIME time;
        GetSystemTimeAsFileTime(&time);
        // The high half is widened before the shift, as shifting a 32-bit value by 32 is
        // undefined.
        EXPECT_EQ((uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime, expected);
    }
    wb::installVideoBackend(nullptr);
}

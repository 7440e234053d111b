// Every cell of the music state's transition table, with the sequencer
// commands each one sends.
#include "media/music.h"
#include "state/globals.h"

#include "headless.h"
#include "headless_audio.h"
#include "sound/sound_fixture.h"

#include <functional>
#include <string>

namespace {

// States are written as numbers, from 0 for OffWaiting to 5 for OnPaused. The music counts as on
// from 3, OnWaiting, upwards.
struct Cell {
    uint16_t to;
    const char* command; // null: nothing is sent
};

struct EventRow {
    const char* event;
    std::function<void()> raise;
    Cell cells[6]; // from OffWaiting .. OnPaused
};

// `resume` goes on from where the tune stopped and `restart` plays it from the beginning; both ask
// for a notice.
constexpr const char* stop = "stop bground";
constexpr const char* resume = "play bground notify";
constexpr const char* restart = "play bground from 0 notify";

// A toggle swaps a state with its partner in the other half: 0 with 3, 1 with 4 and 2 with 5. From
// 4 it goes to 1 and sends `stop`; toggled again, it returns to 4 with `resume`. setMusicOption
// instead lands on 0 or 3 from any state and sends nothing. resetScreenMusic(true) sends its
// `stop` even from states where no tune plays.
const EventRow table[] = {
    {"setMusicOption(on)",
     [] { setMusicOption(true); },
     {{3, nullptr}, {3, nullptr}, {3, nullptr}, {3, nullptr}, {3, nullptr}, {3, nullptr}}},
    {"setMusicOption(off)",
     [] { setMusicOption(false); },
     {{0, nullptr}, {0, nullptr}, {0, nullptr}, {0, nullptr}, {0, nullptr}, {0, nullptr}}},
    {"toggleMusicOption",
     [] { toggleMusicOption(); },
     {{3, nullptr}, {4, resume}, {5, nullptr}, {0, nullptr}, {1, stop}, {2, nullptr}}},
    {"startScreenMusic",
     [] { startScreenMusic(); },
     {{1, nullptr}, {1, nullptr}, {2, nullptr}, {4, restart}, {4, nullptr}, {5, nullptr}}},
    {"musicAppActivated(true)",
     [] { musicAppActivated(true); },
     {{0, nullptr}, {1, nullptr}, {1, nullptr}, {3, nullptr}, {4, nullptr}, {4, resume}}},
    {"musicAppActivated(false)",
     [] { musicAppActivated(false); },
     {{0, nullptr}, {2, nullptr}, {2, nullptr}, {3, nullptr}, {5, stop}, {5, nullptr}}},
    {"resetScreenMusic(stop)",
     [] { resetScreenMusic(true); },
     {{0, stop}, {0, stop}, {0, stop}, {3, stop}, {3, stop}, {3, stop}}},
    {"resetScreenMusic(no stop)",
     [] { resetScreenMusic(false); },
     {{0, nullptr}, {0, nullptr}, {0, nullptr}, {3, nullptr}, {3, nullptr}, {3, nullptr}}},
    {"onMusicNotify",
     [] { onMusicNotify(); },
     {{0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, restart}, {5, nullptr}}},
};

TEST(MusicState, TransitionTable)
{
    headless::install();
    mainWindow = soundtest::makeTestWindow();
    ASSERT_NE(mainWindow, nullptr);
    for (const EventRow& row : table) {
        // `from` is both the state to start in and the column of the row, so the order of the
        // cells must match the enum's values.
        for (uint16_t from = OffWaiting; from <= OnPaused; ++from) {
            SCOPED_TRACE(std::string(row.event) + " from " + std::to_string(from));
            const Cell& cell = row.cells[from];
            // The state is set directly, so no cell depends on how the one before it ended.
            musicState = MusicState(from);
            headless::clearAudioLogs();
            row.raise();
            EXPECT_EQ(musicState, cell.to);
            EXPECT_EQ(musicOn(), cell.to >= OnWaiting);
            auto sent = headless::mciCommands();
            if (!cell.command) {
                EXPECT_TRUE(sent.empty());
                continue;
            }
            // Exactly one command is allowed: a transition that sent the right one twice would
            // fail too.
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].text, cell.command);
            // Only a play asks to hear how it ends, and tells the main window.
            bool play = std::string(cell.command).rfind("play", 0) == 0;
            EXPECT_EQ(sent[0].callback, play ? mainWindow : nullptr);
        }
    }
    DestroyWindow(mainWindow);
    // The variable is global, so it must not keep the handle of a destroyed window for later
    // tests.
    mainWindow = nullptr;
}

} // namespace

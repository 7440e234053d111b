/*
 * Plays the short session through the whole program with a fault possibly armed, then judges what
 * is left behind. runShortSession first prepares the folders, the settings and the frame callback,
 * then arms and runs, and copies what it sees into a RunOutcome while the folders still exist.
 * checkOutcome works from that record and splits on whether a message box was shown.
 */
#include "run_outcome.h"

#include "app/program_run.h"
#include "invariants.h"
#include "session.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <set>

namespace abuse {
namespace {

// checkOutcome looks for an exact match, so a message reworded in the program has to be reworded
// here too.
const std::set<std::string> fatalMessages = {
    "Error registering window class. System resources may be low",
    "Error creating window. System resources may be low",
    "Error initializing Direct Draw. System resources may be low",
    "Error setting Direct Draw cooperative level. Another Direct Draw program may be in control",
    "Error capturing exclusive mode. Another Direct Draw program may be in control",
    "Error setting exclusive mode resolution",
    "Error creating Direct Draw surface. System resources may be low",
    "Error creating Direct Draw clipper. System resources may be low",
    "Error loading graphics pool. System resources may be low",
    "Could not change modes, and could not restore original mode. System resources may be low",
    "Could not load Diradedi.dll",
    "Could not load Radido.dll",
    "Could not allocate memory. System resources may be low",
};

} // namespace

RunOutcome runShortSession(const std::function<void()>& arm)
{
    RunOutcome outcome;
    app_test::ProgramRun program;
    // Lies inside the program's folder and is declared after it, so it is destroyed first and
    // TMPDIR is put back before the program object goes.
    TemporaryFolder temporary(program.folder().path() / "tmp");
    outcome.settingsBefore = startingSettings();
    placeStartingSettings(program.folder());
    Session session(shortSession());
    program.everyFrame([&](int) {
        outcome.framesRan = true;
        return session.onFrame();
    });
    // Switched on after the settings are placed, and arm runs last, so an armed fault cannot be
    // met during the set-up.
    wb::countFaultChecks(true);
    arm();
    outcome.exitCode = program.run(900000);
    outcome.faultChecks = wb::faultChecksCounted();
    outcome.boxes = headless::messageBoxes();
    outcome.windowGone = !headless::mainWindowState().exists;
    outcome.finished = session.finished();
    outcome.stuckAt = session.stuckAt();
    outcome.tempFilesLeft = temporary.files();
    outcome.settingsAfter = app_test::readFile(program.folder().xdgSettings().string());
    outcome.strayInSettingsFolder = strayInSettingsFolder(program.folder());
    return outcome;
}

std::string checkOutcome(const RunOutcome& run, const char* stuckAt)
{
    // front() is evaluated only when the expectation fails, because googletest builds the streamed
    // message only then, so an empty list is not read.
    EXPECT_TRUE(run.tempFilesLeft.empty()) << "left in the temporary folder: " << run.tempFilesLeft.front();
    EXPECT_TRUE(run.strayInSettingsFolder.empty())
        << "left in the settings folder: " << run.strayInSettingsFolder.front();
    EXPECT_TRUE(run.settingsAfter == run.settingsBefore || wholeSettings(run.settingsAfter))
        << "settings cut: " << run.settingsAfter.size() << " bytes";
    EXPECT_TRUE(run.windowGone);
    if (run.boxes.empty()) {
        if (stuckAt) {
            EXPECT_EQ(run.stuckAt, stuckAt);
        } else {
            EXPECT_TRUE(run.finished) << "no message, and the session did not get past: " << run.stuckAt;
        }
        EXPECT_EQ(run.exitCode, 0);
        return "";
    }
    // Once a frame has run the settings may have been written, so only the check for whole
    // settings above applies then.
    if (!run.framesRan) {
        EXPECT_EQ(run.settingsAfter, run.settingsBefore) << "a failed start wrote the settings";
    }
    EXPECT_EQ(run.boxes.size(), 1u);
    // An EXPECT does not stop the function, but boxes is not empty here, so boxes[0] exists even
    // when the count is wrong.
    EXPECT_EQ(run.boxes[0].title, "Woolblast Error");
    EXPECT_TRUE(fatalMessages.count(run.boxes[0].text)) << "not one of the fatal messages: " << run.boxes[0].text;
    EXPECT_EQ(run.exitCode, fatalExitCode);
    return run.boxes[0].text;
}

} // namespace abuse

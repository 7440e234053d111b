// What the sequencer's commands do to the headless device, and the notices
// a play with notify ends in, through a window of the test's own.
#include <mmsystem.h>

#include "faults.h"
#include "headless.h"
#include "headless_audio.h"
#include "sound/midi_image.h"
#include "sound/sequencer_fixture.h"

#include <string>

namespace {

using soundtest::notices;
using soundtest::pump;

class SequencerTest : public soundtest::SequencerTest {
  protected:
    // Injected faults are cleared after each test, so that one a test did not use up cannot fail a
    // command in the next.
    void TearDown() override
    {
        soundtest::SequencerTest::TearDown();
        wb::clearFaults();
    }
};

TEST_F(SequencerTest, EachCommandReachesTheDevice)
{
    ASSERT_EQ(openTune(), 0);
    EXPECT_EQ(send("play bground from 0 notify"), 0);
    EXPECT_EQ(send("stop bground"), 0);
    EXPECT_EQ(send("play bground notify"), 0);
    EXPECT_EQ(send("close all"), 0);
    // The number in the open line is the tune's size in bytes. smallTune() is 38: 22 bytes of
    // headers, 12 for the program change and the note, and 4 for the end of the track. Closing a
    // playing tune logs "close" alone, with no "stop" before it.
    EXPECT_EQ(headless::musicLog(),
              (std::vector<std::string>{"open " + tune + " " + std::to_string(soundtest::smallTune().size()),
                                        "play from start", "stop", "play resume", "close"}));
}

TEST_F(SequencerTest, OpenHandsTheWholeFileToTheDevice)
{
    ASSERT_EQ(openTune(), 0);
    EXPECT_EQ(headless::tuneBytes(), soundtest::smallTune());
    EXPECT_FALSE(headless::tunePlaying()) << "open does not play";
    EXPECT_EQ(send("close all"), 0);
    EXPECT_TRUE(headless::tuneBytes().empty());
    EXPECT_FALSE(headless::audioDeviceOpen());
}

TEST_F(SequencerTest, NoDeviceNoTune)
{
    headless::setAudioDeviceMissing(true);
    // A failed open leaves no alias behind, so the play after it is told the device name is
    // invalid and queues no notice.
    EXPECT_EQ(openTune(), MCIERR_HARDWARE);
    EXPECT_EQ(send("play bground from 0 notify"), MCIERR_INVALID_DEVICE_NAME);
    EXPECT_TRUE(outcomes().empty());
    // The device is back, so the next failure comes from the fault alone. It spoils one command:
    // the first open answers MCIERR_HARDWARE and the second 0.
    wb::injectFault("mciSendStringA", 0, 1);
    headless::setAudioDeviceMissing(false);
    EXPECT_EQ(openTune(), MCIERR_HARDWARE);
    EXPECT_EQ(openTune(), 0);
}

TEST_F(SequencerTest, EachOutcomeArrivesThroughTheQueue)
{
    // The end of the tune is noticed when the queue is pumped, not before.
    ASSERT_EQ(openTune(), 0);
    ASSERT_EQ(send("play bground from 0 notify"), 0);
    headless::finishTune();
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(outcomes(), std::vector<WPARAM>{MCI_NOTIFY_SUCCESSFUL});
    EXPECT_TRUE(outcomes().empty()) << "told once";

    // Each story starts with a tune playing with notify. The commands in `after` then run in
    // order, and `tuneEnds` lets whatever still plays reach its end before the outcomes are read.
    struct Story {
        const char* name;
        std::vector<const char*> after;
        bool tuneEnds;
        std::vector<WPARAM> expected;
    };
    // What follows the first play decides its notice: a play with notify supersedes it, while a
    // stop, a close or a play without notify aborts it. In the fourth story the second play does
    // reach its end, but it asked for no notice, so ABORTED stands alone.
    const Story stories[] = {
        {"stopped", {"stop bground"}, false, {MCI_NOTIFY_ABORTED}},
        {"superseded by another play", {"play bground from 0 notify"}, false, {MCI_NOTIFY_SUPERSEDED}},
        {"superseded, then the new play ends",
         {"play bground notify"},
         true,
         {MCI_NOTIFY_SUPERSEDED, MCI_NOTIFY_SUCCESSFUL}},
        {"interrupted by a play without notify", {"play bground from 0"}, true, {MCI_NOTIFY_ABORTED}},
        {"device closed under it", {"close all"}, false, {MCI_NOTIFY_ABORTED}},
        {"stopped twice, told once", {"stop bground", "stop bground", "close all"}, false, {MCI_NOTIFY_ABORTED}},
    };
    for (const Story& story : stories) {
        SCOPED_TRACE(story.name);
        // The story before may have left its device open and a notice waiting. Without the close,
        // openTune() would answer MCIERR_DEVICE_OPEN; without outcomes() the old notice would be
        // counted in this story.
        send("close all");
        outcomes();
        ASSERT_EQ(openTune(), 0);
        ASSERT_EQ(send("play bground from 0 notify"), 0);
        for (const char* command : story.after)
            ASSERT_EQ(send(command), 0);
        if (story.tuneEnds)
            headless::finishTune();
        EXPECT_EQ(outcomes(), story.expected);
    }
}

TEST_F(SequencerTest, StopKeepsThePlaceAndFromZeroStartsOver)
{
    ASSERT_EQ(openTune(), 0);
    // Drops the line the open wrote, so the log below holds only plays and stops.
    headless::clearAudioLogs();
    send("play bground notify");
    send("stop bground");
    send("play bground notify");
    send("stop bground");
    send("play bground from 0 notify");
    EXPECT_EQ(headless::musicLog(),
              (std::vector<std::string>{"play resume", "stop", "play resume", "stop", "play from start"}));

    // A tune played to its end has nowhere to go on to: the play is over at once.
    headless::finishTune();
    // Takes the notices of all the plays so far, so that the one found below can only come from
    // the next play.
    outcomes();
    headless::clearAudioLogs();
    send("play bground notify");
    // The device is not asked to play anything, yet the notice still comes and says SUCCESSFUL.
    EXPECT_TRUE(headless::musicLog().empty());
    EXPECT_EQ(outcomes(), std::vector<WPARAM>{MCI_NOTIFY_SUCCESSFUL});
    send("play bground from 0 notify");
    EXPECT_EQ(headless::musicLog(), std::vector<std::string>{"play from start"});
    EXPECT_TRUE(headless::tunePlaying());
}

TEST_F(SequencerTest, NoticeCarriesTheDeviceAndGoesToTheCallbackWindow)
{
    // A second window shows that the notice follows the callback given with the play and not the
    // fixture's own window. send() takes no window, so the play calls mciSendStringA directly.
    HWND other = soundtest::makeTestWindow();
    ASSERT_EQ(openTune(), 0);
    ASSERT_EQ(mciSendStringA("play bground from 0 notify", nullptr, 0, other), 0);
    send("stop bground");
    pump();
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(notices()[0].window, other);
    EXPECT_NE(notices()[0].device, 0);
    notices().clear();

    // A play without a callback window tells no one.
    send("close all");
    ASSERT_EQ(openTune(), 0);
    ASSERT_EQ(mciSendStringA("play bground from 0 notify", nullptr, 0, nullptr), 0);
    headless::finishTune();
    // Finding no notices means something only once the queue has been pumped, as none would have
    // arrived before that.
    pump();
    EXPECT_TRUE(notices().empty());
    DestroyWindow(other);
}

} // namespace

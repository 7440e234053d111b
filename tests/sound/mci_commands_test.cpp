// The sequencer's command strings: what each is answered, from opening a
// tune through playing, stopping and closing it.
#include "sound/sequencer_fixture.h"

#include <string>

namespace {

using SequencerCommands = soundtest::SequencerTest;


// The rows share one sequencer and run in order, so each answer depends on the rows above it. The
// single open that answers 0 makes the identical one after it answer MCIERR_DEVICE_OPEN, and after
// "close all" a stop is again told MCIERR_INVALID_DEVICE_NAME. Moving or inserting a row can
// change what the later ones meet.
TEST_F(SequencerCommands, AnswerTable)
{
    std::string dir = folder.string();
    struct CommandCase {
        std::string command;
        MCIERROR result;
    };
    // The refused opens at the top must leave no device behind, or the good open would not answer
    // 0. At the end, "close all" answers 0 even with nothing open, while a bare "close" names no
    // device and is refused.
    const CommandCase cases[] = {
        {"", MCIERR_MISSING_COMMAND_STRING},
        {"seek bground to start", MCIERR_UNRECOGNIZED_COMMAND},
        {"play bground notify", MCIERR_INVALID_DEVICE_NAME},
        {"open \"" + dir + "/missing.mid\" type sequencer alias bground", MCIERR_FILE_NOT_FOUND},
        {"open \"" + dir + "/empty.mid\" type sequencer alias bground", MCIERR_INVALID_FILE},
        {"open \"" + dir + "/text.mid\" type sequencer alias bground", MCIERR_INVALID_FILE},
        {"open \"" + tune + "\" type waveaudio alias bground", MCIERR_INVALID_DEVICE_NAME},
        {"open \"" + tune + "\" type sequencer", MCIERR_UNRECOGNIZED_KEYWORD},
        {"open \"" + tune + "\"", MCIERR_UNRECOGNIZED_KEYWORD},
        // Unquoted, a path ends at its first space.
        {"open " + tune + " type sequencer alias bground", MCIERR_UNRECOGNIZED_KEYWORD},
        {"open \"" + tune + " type sequencer alias bground", MCIERR_NO_CLOSING_QUOTE},
        {"open \"" + tune + "\" type sequencer alias bground", 0},
        {"open \"" + tune + "\" type sequencer alias bground", MCIERR_DEVICE_OPEN},
        {"play other notify", MCIERR_INVALID_DEVICE_NAME},
        {"play bground from 5 notify", MCIERR_UNRECOGNIZED_KEYWORD},
        {"play bground notify notify", MCIERR_UNRECOGNIZED_KEYWORD},
        {"play bground wait", MCIERR_UNRECOGNIZED_KEYWORD},
        {"stop bground now", MCIERR_UNRECOGNIZED_KEYWORD},
        {"close", MCIERR_INVALID_DEVICE_NAME},
        {"close bground all", MCIERR_UNRECOGNIZED_KEYWORD},
        {"play bground from 0 notify", 0},
        {"stop bground", 0},
        {"play bground notify", 0},
        {"close all", 0},
        {"stop bground", MCIERR_INVALID_DEVICE_NAME},
        {"close all", 0},
    };
    for (const CommandCase& c : cases) {
        // The rows have no names, so a failure is told by its command.
        SCOPED_TRACE(c.command);
        EXPECT_EQ(send(c.command), c.result);
    }
}

} // namespace

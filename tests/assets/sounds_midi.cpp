// The two tunes as the modules carry them: well-formed format-1 files whose
// every track closes exactly at the end of the last bar, so a player that
// restarts at the end loops without a seam, and whose length and
// instruments are what each tune is for.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "assets/sounds_readers.h"

namespace {

using sounds_check::Midi;

// A file that fails to parse records a failure here and comes back as an empty `Midi`, so callers
// must check the track count before they use `tracks.front()`.
Midi load(const std::string& name)
{
    std::string why;
    auto midi = sounds_check::parseMidi(sounds_check::readBytes("assets/" + name + ".mid"), why);
    EXPECT_TRUE(midi.has_value()) << name << ": " << why;
    return midi.value_or(Midi{});
}

// Adds up the stretches between tempo changes, each at the tempo in force, then the rest up to
// `tick`. It needs at least one track and a non-zero division. With 480 ticks a quarter and 500000
// microseconds a quarter, tick 960 falls at 960 * 500000 / 1e6 / 480 = 1 second.
double secondsAt(const Midi& midi, uint32_t tick)
{
    const auto& tempos = midi.tracks.front().tempos;
    double seconds = 0.0;
    uint32_t from = 0, micros = 500000; // the format's default tempo
    for (const auto& [at, value] : tempos) {
        // Changes are stored in rising tick order, so the first one at or past `tick` ends the
        // search.
        if (at >= tick)
            break;
        seconds += static_cast<double>(at - from) * micros / 1e6 / midi.division;
        from = at;
        micros = value;
    }
    return seconds + static_cast<double>(tick - from) * micros / 1e6 / midi.division;
}

// One note on channel 9 (counted from zero) leaves out the whole track, since a program number
// there selects a drum kit. A track without notes still contributes its programs.
std::set<int> programsOf(const Midi& midi)
{
    std::set<int> programs;
    for (const auto& track : midi.tracks) {
        bool drums = std::find(track.channels.begin(), track.channels.end(), 9) != track.channels.end();
        if (!drums)
            programs.insert(track.programs.begin(), track.programs.end());
    }
    return programs;
}

struct TuneCase {
    const char* name;
    double shortest, longest; // seconds
};

const TuneCase kTunes[] = {{"TURKEY", 30.0, 90.0}, {"THEME", 60.0, 180.0}};

TEST(TuneFiles, EachIsAFormatOneFileThatLoopsOnABarLine)
{
    for (const TuneCase& tune : kTunes) {
        SCOPED_TRACE(tune.name);
        Midi midi = load(tune.name);
        ASSERT_GE(midi.tracks.size(), 3u);
        EXPECT_EQ(midi.format, 1);
        ASSERT_GT(midi.division, 0) << "ticks per quarter, not SMPTE time";

        const auto& conductor = midi.tracks.front();
        ASSERT_EQ(conductor.tempos.size(), 1u);
        EXPECT_EQ(conductor.tempos.front().first, 0u);
        ASSERT_GT(conductor.beatsPerBar, 0);
        // Ticks in one bar, multiplied before dividing to keep the integer exact. At 480 ticks a
        // quarter, 4/4 gives 4 * 480 * 4 / 4 = 1920 and 6/8 gives 6 * 480 * 4 / 8 = 1440.
        uint32_t bar = static_cast<uint32_t>(conductor.beatsPerBar * midi.division * 4 / conductor.beatUnit);

        uint32_t end = conductor.endOfTrack;
        EXPECT_EQ(end % bar, 0u) << "the loop must close on a bar line";
        // Starting from opposite extremes lets the first note replace both. In a tune without
        // notes, `firstNote` stays at `end` and fails the check below.
        uint32_t firstNote = end, lastRelease = 0;
        for (size_t i = 0; i < midi.tracks.size(); ++i) {
            const auto& track = midi.tracks[i];
            EXPECT_EQ(track.endOfTrack, end) << "track " << i << " ends elsewhere";
            EXPECT_FALSE(track.unmatchedNotes) << "track " << i << " leaves a note hanging";
            for (const auto& note : track.notes) {
                EXPECT_LE(note.off, end) << "track " << i << " sounds past the end";
                firstNote = std::min(firstNote, note.on);
                lastRelease = std::max(lastRelease, note.off);
            }
        }
        // No silence at either side of the seam longer than one beat.
        EXPECT_EQ(firstNote, 0u);
        // Adding the beat to the release, not taking it from `end`, avoids unsigned wrap-around.
        // With 480 ticks a beat and an end at 7680, the last release may be no earlier than 7200.
        EXPECT_GE(lastRelease + static_cast<uint32_t>(midi.division), end);

        double seconds = secondsAt(midi, end);
        EXPECT_GE(seconds, tune.shortest);
        EXPECT_LE(seconds, tune.longest);
    }
}

TEST(TuneFiles, TheGameTuneIsAReelForFiddleAndBanjo)
{
    Midi midi = load("TURKEY");
    std::set<int> programs = programsOf(midi);
    // Program numbers are zero-based here, one below the numbers a tune text uses.
    EXPECT_TRUE(programs.count(110)) << "fiddle";
    EXPECT_TRUE(programs.count(105)) << "banjo";
    EXPECT_TRUE(std::any_of(programs.begin(), programs.end(), [](int p) { return p >= 32 && p <= 39; })) << "bass";
    bool drums = false;
    for (const auto& track : midi.tracks) {
        // The emptiness check matters because `all_of` is true for a track with no notes, such as
        // one holding only tempo events.
        drums = drums || (!track.notes.empty() && std::all_of(track.notes.begin(), track.notes.end(),
                                                              [](const auto& n) { return n.channel == 9; }));
    }
    EXPECT_TRUE(drums) << "percussion on channel 10";
}

TEST(TuneFiles, TheCreditsThemeHasStringsPianoAndALead)
{
    std::set<int> programs = programsOf(load("THEME"));
    EXPECT_TRUE(std::any_of(programs.begin(), programs.end(), [](int p) { return p >= 48 && p <= 51; })) << "strings";
    EXPECT_TRUE(std::any_of(programs.begin(), programs.end(), [](int p) { return p <= 7; })) << "piano";
    EXPECT_TRUE(std::any_of(programs.begin(), programs.end(), [](int p) { return p >= 64 && p <= 79; }))
        << "a soft lead";
}

} // namespace

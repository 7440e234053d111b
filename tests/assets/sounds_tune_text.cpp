// The note-text reader behind both tunes, run as the build runs it: small
// fixtures through the tune writer, and the MIDI that comes out read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "assets/sounds_readers.h"

namespace {

using sounds_check::Midi;

// `midi` keeps its empty default when the writer refuses the text or its output does not parse.
struct Written {
    bool ok;
    Midi midi;
};

// Every fixture's body follows this header, so a full bar is four quarters.
const char kHeader[] = "tune T\ntempo 120\ntime 4 4\n";

// Runs the writer on the text; ok is its verdict.
Written writeTune(const std::string& text)
{
    // The process id keeps test processes running side by side in one folder from overwriting each
    // other's files.
    const std::string base = "sounds_tune_text_" + std::to_string(getpid());
    {
        // The unnamed stream is destroyed at the end of the statement, so the text is flushed and
        // closed before the writer opens it.
        std::ofstream(base + ".tune") << text;
    }
    // Clears any leftover output, so the MIDI read back can only come from this run.
    std::remove((base + ".mid").c_str());
    const std::string command = "tools/audio/wb_make_tune " + base + ".tune " + base + ".mid 2>/dev/null";
    Written written{std::system(command.c_str()) == 0, {}};
    if (written.ok) {
        std::string why;
        auto midi = sounds_check::parseMidi(sounds_check::readBytes(base + ".mid"), why);
        // Accepting the text but writing a malformed file fails the test here, apart from the
        // verdict in `ok`.
        EXPECT_TRUE(midi.has_value()) << why;
        written.midi = midi.value_or(Midi{});
    }
    std::remove((base + ".tune").c_str());
    std::remove((base + ".mid").c_str());
    return written;
}

TEST(TuneText, RejectsNotesThatDoNotFitTheMusic)
{
    struct Case {
        const char* what;
        const char* body;
    };
    // A note without a length takes the one before it, so the first bar is three quarters and an
    // eighth, and the second is 2 + 2 + 1 = 5 quarters. Each body should break a single rule, or a
    // refusal would not show which rule caught it.
    const Case cases[] = {
        {"a bar an eighth short", "form A\ntrack P channel 1 program 1\nA: C4:4 D4 E4 F4:8 |\n"},
        {"a bar running over", "form A\ntrack P channel 1 program 1\nA: C4:2 D4:2 E4:4 |\n"},
        {"a section ending inside a bar", "form A\ntrack P channel 1 program 1\nA: C4:4 D4 E4 F4 | G4:2\n"},
        {"sections of different lengths", "form A\ntrack P channel 1 program 1\nA: C4:1 |\n"
                                          "track Q channel 2 program 1\nA: C4:1 | D4:1 |\n"},
        {"a form naming a missing section", "form A B\ntrack P channel 1 program 1\nA: C4:1 |\n"},
        {"something that is not a note", "form A\ntrack P channel 1 program 1\nA: H4:1 |\n"},
        {"a bad length", "form A\ntrack P channel 1 program 1\nA: C4:3 C4:3 C4:3 C4:3 |\n"},
        {"a program out of range", "form A\ntrack P channel 1 program 129\nA: C4:1 |\n"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(writeTune(std::string(kHeader) + c.body).ok) << c.what;
    }
}

TEST(TuneText, ReadsNotesChordsTiesAndRests)
{
    // Two sections, the second silent in the drum track; ties across a bar,
    // a dotted length, a chord, a sharp that is not a comment.
    Written written = writeTune(std::string(kHeader) + "form A B\n"
                                                       "track Lead channel 1 program 111  # fiddle\n"
                                                       "A: C4:4. D4:8 E4:2~ | E4:4 [C4,E4,G4]:2 r:4 |\n"
                                                       "B: F#5:1 |\n"
                                                       "track Kit channel 10 program 1\n"
                                                       "A: kick:2 snare | kick:1 |\n");
    ASSERT_TRUE(written.ok);
    const Midi& midi = written.midi;
    // A conductor track comes first, then one for each track in the text.
    ASSERT_EQ(midi.tracks.size(), 3u);
    const uint32_t q = static_cast<uint32_t>(midi.division);
    // Form A B is two bars plus one, each of four quarters.
    EXPECT_EQ(midi.tracks[0].endOfTrack, 12 * q) << "three bars";

    const auto& lead = midi.tracks[1].notes;
    // C4, D4, the tied E4 counted once, three chord notes and F#5; the rest adds none.
    ASSERT_EQ(lead.size(), 7u);
    // The text counts programs from 1 and the file from 0, so 111 becomes 110.
    EXPECT_EQ(midi.tracks[1].programs, std::vector<uint8_t>{110});
    // Gives the length of the note with this key and start, or 0 if there is none, which no
    // expected length equals. The fallback is unsigned so that both returns deduce one type.
    auto find = [&](int key, uint32_t on) {
        for (const auto& note : lead) {
            if (note.key == key && note.on == on)
                return note.off - note.on;
        }
        return 0u;
    };
    // The dot adds half again: a quarter of 480 ticks becomes 720.
    EXPECT_EQ(find(60, 0), q * 3 / 2);
    EXPECT_EQ(find(62, q * 3 / 2), q / 2);
    // E4 enters after 1.5 + 0.5 quarters and holds two, plus one from the next bar.
    EXPECT_EQ(find(64, 2 * q), 3 * q) << "the tie joins E4 across the bar line";
    EXPECT_EQ(find(60, 5 * q), 2 * q);
    EXPECT_EQ(find(64, 5 * q), 2 * q);
    EXPECT_EQ(find(67, 5 * q), 2 * q);
    // Section B starts after the two bars of A, at 8 quarters.
    EXPECT_EQ(find(78, 8 * q), 4 * q) << "F#5 in section B";

    const auto& kit = midi.tracks[2].notes;
    // The snare takes the kick's half length, which fills the first bar.
    ASSERT_EQ(kit.size(), 3u);
    for (const auto& note : kit) {
        EXPECT_EQ(note.channel, 9);
        EXPECT_LT(note.on, 8 * q) << "the kit is silent in section B";
    }
}

} // namespace

/*
 * Parses note text in two stages. While reading, each line is dispatched on its first word, and
 * notes are stored per track and per section, timed from the start of their section. Once the text
 * ends, assemble() checks that the sections agree in length and lays them out along the form into
 * the caller's Tune. Bars are measured with the time signature as it stands when the notes are
 * read, so a time line belongs above them. The first error stops the reading.
 */
#include "tune_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

namespace tune {

namespace {

struct SectionNotes {
    // Kept in order of start, because notes are only ever appended at the current end of the
    // section.
    std::vector<Note> notes; // start relative to the section
    // Doubles as the write position: the next note starts here, and a rest just moves it on.
    uint32_t length = 0;
};

struct TrackText {
    Track track;
    // Added to the velocity of notes that fall on a quarter; used while reading and not carried
    // into the Track.
    int accent = 0;
    std::map<std::string, SectionNotes> sections;
};

// Where a track's writing stands within one section.
struct Cursor {
    uint32_t duration = kTicksPerQuarter;
    int velocity = 90;
    // Section length at the last bar line, so length - barStart is how full the open bar is.
    uint32_t barStart = 0;
    bool tiePending = false;
};

// Lower-case names can't collide with the note letters A to G, so noteKey() sends everything else
// here.
int drumKey(const std::string& name)
{
    static const std::map<std::string, int> drums{
        {"kick", 36},  {"stick", 37}, {"snare", 38}, {"clap", 39},    {"hat", 42},    {"pedal", 44},     {"ohat", 46},
        {"crash", 49}, {"ride", 51},  {"tamb", 54},  {"cowbell", 56}, {"shaker", 70}, {"woodblock", 76},
    };
    auto found = drums.find(name);
    return found == drums.end() ? -1 : found->second;
}

// "C4" → 60, "F#5" → 78, "Bb3" → 58; -1 if it is not a note.
int noteKey(const std::string& name)
{
    if (name.empty())
        return -1;
    // Semitones above C, since octave numbers change at C and not at A: B3 is 59 and C4 is 60.
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name[0] < 'A' || name[0] > 'G')
        return drumKey(name);
    int key = steps[name[0] - 'A'];
    size_t pos = 1;
    // The accidental shifts the key before the octave is added, so "Cb4" comes out as 59, the same
    // key as B3.
    if (pos < name.size() && (name[pos] == '#' || name[pos] == 'b'))
        key += name[pos++] == '#' ? 1 : -1;
    if (pos >= name.size())
        return -1;
    bool below = name[pos] == '-';
    if (below)
        ++pos;
    // Exactly one digit must be left, which turns down "C10" and "C4x". The cast matters because
    // isdigit is undefined for negative chars, as bytes outside ASCII can be.
    if (pos + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[pos])))
        return -1;
    int octave = (below ? -1 : 1) * (name[pos] - '0');
    int midi = 12 * (octave + 1) + key;
    // The range runs from "C-1" (0) to "G9" (127); "G#9" would be 128 and is refused.
    return midi >= 0 && midi <= 127 ? midi : -1;
}

// ":4" → a quarter's ticks, ":8." → a dotted eighth; 0 if malformed.
uint32_t durationOf(const std::string& text)
{
    bool dotted = !text.empty() && text.back() == '.';
    std::string digits = dotted ? text.substr(0, text.size() - 1) : text;
    static const std::map<std::string, uint32_t> lengths{{"1", 4 * kTicksPerQuarter},  {"2", 2 * kTicksPerQuarter},
                                                         {"4", kTicksPerQuarter},      {"8", kTicksPerQuarter / 2},
                                                         {"16", kTicksPerQuarter / 4}, {"32", kTicksPerQuarter / 8}};
    auto found = lengths.find(digits);
    // Zero can stand for failure because no listed length is zero. A second dot also ends here:
    // "4.." leaves "4.", which isn't in the table.
    if (found == lengths.end())
        return 0;
    // Multiplying first keeps it exact: a dotted thirty-second is 60 * 3 / 2 = 90 ticks.
    return dotted ? found->second * 3 / 2 : found->second;
}

// A comment starts with a '#' that begins a word, so "F#5" stays a note.
std::string withoutComment(const std::string& line)
{
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return line.substr(0, i);
    }
    return line;
}

// Holds the state of one parse and writes into the Tune it was given, which must outlive it. Form,
// tracks and cursors pile up from line to line, so each text needs a fresh Reader.
class Reader {
  public:
    explicit Reader(Tune& out) : out_(out) {}
    bool read(const std::string& text, std::string& error);

  private:
    bool fail(const std::string& message);
    bool header(std::istringstream& words, const std::string& keyword);
    bool trackLine(std::istringstream& words);
    bool notesLine(const std::string& label, std::istringstream& words);
    bool token(const std::string& word, SectionNotes& section, Cursor& cursor);
    bool place(const std::vector<int>& keys, uint32_t duration, bool tie, SectionNotes& section, Cursor& cursor);
    bool assemble();

    Tune& out_;
    std::vector<std::string> form_;
    std::vector<TrackText> tracks_;
    // Keyed by track index and section label, so a later line with the same label resumes with its
    // own length, loudness, bar position and open tie.
    std::map<std::pair<size_t, std::string>, Cursor> cursors_;
    int line_ = 0;
    std::string error_;
};

// Errors found while reading name their line; those found once the whole
// text is read (line 0) concern the tune as a whole.
bool Reader::fail(const std::string& message)
{
    // Returning false lets callers write "return fail(...)" or "condition || fail(...)".
    error_ = line_ > 0 ? "line " + std::to_string(line_) + ": " + message : message;
    return false;
}

bool Reader::read(const std::string& text, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        ++line_;
        line = withoutComment(line);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first))
            continue;
        // The colon is tested first, so any word ending in one is a section label, even "track:".
        bool ok = first.back() == ':' ? notesLine(first.substr(0, first.size() - 1), words)
                  : first == "track"  ? trackLine(words)
                                      : header(words, first);
        if (!ok) {
            error = error_;
            return false;
        }
    }
    line_ = 0;
    if (!assemble()) {
        error = error_;
        return false;
    }
    return true;
}

bool Reader::header(std::istringstream& words, const std::string& keyword)
{
    if (keyword == "tune")
        return static_cast<bool>(words >> out_.name) || fail("tune needs a name");
    if (keyword == "tempo") {
        if (!(words >> out_.tempo) || out_.tempo < 20 || out_.tempo > 400)
            return fail("tempo must be 20..400");
        return true;
    }
    if (keyword == "time") {
        if (!(words >> out_.beatsPerBar >> out_.beatUnit) || out_.beatsPerBar < 1 || out_.beatsPerBar > 16 ||
            (out_.beatUnit != 2 && out_.beatUnit != 4 && out_.beatUnit != 8)) {
            return fail("time must be beats (1..16) and a unit of 2, 4 or 8");
        }
        return true;
    }
    if (keyword == "form") {
        std::string section;
        // Sections are appended, so a long form can be spread over several form lines.
        while (words >> section)
            form_.push_back(section);
        return !form_.empty() || fail("form names no section");
    }
    return fail("unknown keyword '" + keyword + "'");
}

bool Reader::trackLine(std::istringstream& words)
{
    TrackText text;
    if (!(words >> text.track.name))
        return fail("track needs a name");
    // Valid numbers start at 1, so 0 means the setting was not given.
    int channel = 0, program = 0;
    std::string key;
    int value = 0;
    while (words >> key) {
        if (!(words >> value))
            return fail("'" + key + "' needs a number");
        if (key == "channel" && value >= 1 && value <= 16)
            channel = value;
        else if (key == "program" && value >= 1 && value <= 128)
            program = value;
        else if (key == "volume" && value >= 0 && value <= 127)
            text.track.volume = value;
        else if (key == "pan" && value >= 0 && value <= 127)
            text.track.pan = value;
        else if (key == "reverb" && value >= 0 && value <= 127)
            text.track.reverb = value;
        else if (key == "accent" && value >= 0 && value <= 40)
            text.accent = value;
        else
            return fail("bad track setting '" + key + " " + std::to_string(value) + "'");
    }
    if (channel == 0 || program == 0)
        return fail("a track needs a channel and a program");
    // The text counts from 1 and Track from 0: channel 10, the drums, is stored as 9.
    text.track.channel = channel - 1;
    text.track.program = program - 1;
    tracks_.push_back(text);
    return true;
}

bool Reader::notesLine(const std::string& label, std::istringstream& words)
{
    if (tracks_.empty())
        return fail("notes before any track");
    if (label.empty())
        return fail("a section needs a label");
    size_t track = tracks_.size() - 1;
    SectionNotes& section = tracks_[track].sections[label];
    Cursor& cursor = cursors_[{track, label}];
    std::string word;
    while (words >> word) {
        if (!token(word, section, cursor))
            return false;
    }
    return true;
}

bool Reader::token(const std::string& word, SectionNotes& section, Cursor& cursor)
{
    if (word == "|") {
        uint32_t bar = out_.ticksPerBar();
        // In 4/4 a bar is 1920 ticks, so three quarters before the bar line fail with 1440. A
        // second "|" in a row fails too, as its bar holds nothing.
        if (section.length != cursor.barStart + bar) {
            return fail("bar holds " + std::to_string(section.length - cursor.barStart) + " ticks, not " +
                        std::to_string(bar));
        }
        cursor.barStart = section.length;
        return true;
    }
    if (word[0] == 'v' && word.size() > 1 && std::isdigit(static_cast<unsigned char>(word[1]))) {
        cursor.velocity = std::atoi(word.c_str() + 1);
        return (cursor.velocity >= 1 && cursor.velocity <= 127) || fail("loudness must be 1..127");
    }
    std::string body = word;
    bool tie = !body.empty() && body.back() == '~';
    if (tie)
        body.pop_back();
    // The length is split off before the brackets are examined, so in "[C4,E4]:2" it applies to
    // the whole chord.
    size_t colon = body.rfind(':');
    uint32_t duration = cursor.duration;
    if (colon != std::string::npos) {
        duration = durationOf(body.substr(colon + 1));
        if (duration == 0)
            return fail("bad length in '" + word + "'");
        body = body.substr(0, colon);
    }
    std::vector<int> keys;
    if (body == "r") {
        // a rest: no keys
    } else if (body.size() > 2 && body.front() == '[' && body.back() == ']') {
        std::istringstream inner(body.substr(1, body.size() - 2));
        std::string name;
        while (std::getline(inner, name, ','))
            keys.push_back(noteKey(name));
    } else {
        keys.push_back(noteKey(body));
    }
    for (int key : keys) {
        if (key < 0)
            return fail("'" + word + "' is not a note");
    }
    // Stored only once the whole token has proved valid; a rest's length carries on to later notes
    // as well.
    cursor.duration = duration;
    return place(keys, duration, tie, section, cursor);
}

bool Reader::place(const std::vector<int>& keys, uint32_t duration, bool tie, SectionNotes& section, Cursor& cursor)
{
    const int accent = tracks_.back().accent;
    // Counted in quarters from the bar line: with v90 and accent 10, a note at tick 480 gets 100
    // and one at 240 gets 90.
    const bool onBeat = (section.length - cursor.barStart) % kTicksPerQuarter == 0;
    for (int key : keys) {
        Note* tied = nullptr;
        if (cursor.tiePending) {
            for (Note& note : section.notes) {
                // A tie continues only a note of the same key that ends exactly here. The tie
                // survives bar lines, so "C4:4~ | C4" becomes one note of 960 ticks; other keys of
                // a chord start afresh.
                if (note.key == key && note.start + note.length == section.length)
                    tied = &note;
            }
        }
        if (tied) {
            tied->length += duration;
        } else {
            // Capped because 127 plus an accent of up to 40 would leave the MIDI range.
            int velocity = std::min(127, cursor.velocity + (onBeat ? accent : 0));
            section.notes.push_back(
                {section.length, duration, static_cast<uint8_t>(key), static_cast<uint8_t>(velocity)});
        }
    }
    cursor.tiePending = tie;
    section.length += duration;
    // Without a "|" a fifth quarter in 4/4 makes 2400 ticks and fails here, so every bar but the
    // last must be closed.
    if (section.length - cursor.barStart > out_.ticksPerBar())
        return fail("notes run over the bar line");
    return true;
}

bool Reader::assemble()
{
    if (out_.name.empty())
        return fail("the tune has no name");
    if (form_.empty())
        return fail("the tune has no form");
    if (tracks_.empty())
        return fail("the tune has no tracks");
    std::map<std::string, uint32_t> lengths;
    for (const TrackText& text : tracks_) {
        for (const auto& [label, section] : text.sections) {
            if (section.length % out_.ticksPerBar() != 0) {
                return fail("section " + label + " of " + text.track.name + " does not end on a bar line");
            }
            // emplace keeps an existing entry, so the first track to have a section sets the
            // length the others must match.
            auto [known, added] = lengths.emplace(label, section.length);
            if (!added && known->second != section.length) {
                return fail("section " + label + " of " + text.track.name + " is not as long as in the other tracks");
            }
        }
    }
    out_.tracks.clear();
    out_.length = 0;
    // Checked before any track is built, so the lookup of lengths below never inserts a zero.
    for (const std::string& label : form_) {
        if (!lengths.count(label))
            return fail("form names section " + label + ", which no track has");
    }
    for (const TrackText& text : tracks_) {
        Track track = text.track;
        uint32_t at = 0;
        for (const std::string& label : form_) {
            auto found = text.sections.find(label);
            if (found != text.sections.end()) {
                // Copied by value, since a section that repeats in the form must keep its own
                // start times.
                for (Note note : found->second.notes) {
                    note.start += at;
                    track.notes.push_back(note);
                }
            }
            // Advances even where this track lacks the section, which keeps later ones aligned.
            // With A of 3840 ticks and B of 1920, form A A B starts them at 0, 3840 and 7680 and
            // ends at 9600.
            at += lengths[label];
        }
        out_.length = at;
        out_.tracks.push_back(track);
    }
    return true;
}

} // namespace

bool readTuneText(const std::string& text, Tune& out, std::string& error)
{
    // Clears whatever the caller had. After a failure the headers read so far may remain in it,
    // but no tracks; error is written only on failure.
    out = Tune{};
    Reader reader(out);
    return reader.read(text, error);
}

} // namespace tune

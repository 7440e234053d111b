// Reads one tune's note text and writes it as a Standard MIDI File.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "midi_file.h"
#include "tune_text.h"

// Returns 2 for wrong usage and 1 when reading, parsing or writing fails.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s NOTES.tune OUTPUT.mid\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "could not read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    tune::Tune song;
    std::string error;
    // Parsing finishes before writeMidi truncates the output, so a bad tune leaves an earlier file
    // as it was. Errors are reported under the notes file's name.
    if (!tune::readTuneText(text.str(), song, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!tune::writeMidi(argv[2], song)) {
        std::fprintf(stderr, "could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

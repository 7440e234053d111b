// Reads a tune from its note text. The format, line by line (a word that
// starts with '#' starts a comment):
//
//   tune NAME                       the tune's name
//   tempo 200                       quarter notes a minute
//   time 4 4                        beats a bar, beat unit
//   form A A B B                    the order the sections play in
//   track NAME channel 1 program 111 [volume 100] [pan 64] [reverb 40] [accent 0]
//                                   channel 1..16 (10 is drums) and program
//                                   1..128 as General MIDI numbers them
//   A: tokens...                    notes of section A for the last track;
//                                   more lines with the same label go on
//
// Tokens: a note "C4", "F#5", "Bb3" (C4 is middle C) or a drum name ("kick",
// "snare", "stick", "clap", "hat", "ohat", "pedal", "tamb", "ride", "crash",
// "shaker", "cowbell", "woodblock"), optionally with a length ":4" (quarter),
// ":8", ":16", ":2", ":1", with "." for dotted; a length carries on to the
// next notes until another is given. "r" is a rest, "[C4,E4,G4]:2" a chord,
// a trailing "~" ties a note into the next one of the same pitch, "v90" sets
// the loudness, and "|" marks a bar line, where the notes must fill the bar
// exactly. A section a track leaves out is silent in that track.
#pragma once

#include <string>

#include "tune.h"

namespace tune {

bool readTuneText(const std::string& text, Tune& out, std::string& error);

} // namespace tune

// The checks a module must pass before the game can use it. Each problem is
// one line: where, the rule, and what was found.
#pragma once

#include "frames.h"
#include "pack.h"
#include "picture.h"

namespace pack {

// Every rule for the whole pack: the module's name, the names the game asks
// for, each pool, each sound and each tune.
void checkPack(const Pack& pack, Problems& problems);

// The rules for one pool picture: its size against the frames, the sheep's
// inks, black and white kept for the sheep, nothing near the key blue, and
// the shotgun's scratch area left clear.
void checkPool(const art::PoolInfo& pool, const Picture& picture, const std::string& where, Problems& problems);

// A RIFF WAVE image the sound layer makes a buffer from.
void checkWave(const std::vector<uint8_t>& wave, const std::string& where, Problems& problems);

// A Standard MIDI File the sequencer opens and the synthesizer plays.
void checkMidi(const std::vector<uint8_t>& midi, const std::string& where, Problems& problems);

} // namespace pack

// The headless audio backend's controls: what reached the sound device and
// the sequencer, a tune a test can end, and a device a test can take away.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace headless {

// Installs the headless audio backend with empty logs, a present device and
// no open tune. headless::install() calls it.
void installAudio();

// One line for each call that reached the device, in order:
// "open device", "close device", "create <voice> <rate>/<bits>/<channels> <bytes>",
// "update <voice>", "play <voice> @<offset>", "stop <voice>", "destroy <voice>".
std::vector<std::string> soundLog();
// "open <path> <bytes>", "play from start", "play resume", "stop", "close".
std::vector<std::string> musicLog();
// Every command string sent to the sequencer, with its callback window.
struct MciCommand {
    std::string text;
    HWND callback;
};
std::vector<MciCommand> mciCommands();
void clearAudioLogs();

// The samples the device holds for a voice (empty when there is none), and
// whether it sounds now. A voice sounds for its length on the layer's clock.
std::vector<uint8_t> voiceSamples(int voice);
bool voiceSounding(int voice);

// The open tune's bytes (empty when none is open), and whether it plays.
std::vector<uint8_t> tuneBytes();
bool tunePlaying();
// The playing tune reaches its last event now.
void finishTune();

// With the device missing, opening it fails (DirectSoundCreate answers
// DSERR_NODRIVER and the sequencer cannot open a tune).
void setAudioDeviceMissing(bool missing);
bool audioDeviceOpen();

} // namespace headless

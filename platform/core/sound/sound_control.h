// The sound core's own controls, beside the DirectSound and MCI calls the
// game makes: the shared output device, and the events a test or a backend
// raises on purpose.
#pragma once

#include <windows.h>

namespace wb {

// The output device is opened by its first user (the DirectSound object or
// an open tune) and closed when the last one lets go. False when there is
// no device; the caller then holds nothing.
bool acquireAudioDevice();
void releaseAudioDevice();

// Every secondary buffer becomes lost, as when another program takes the
// sound device: its sound stops, Play and Lock answer DSERR_BUFFERLOST until
// Restore, and Restore leaves it silent until it is filled again.
void loseSoundBuffers();

// Posts the end-of-tune notification once the backend's tune has finished.
// Runs each time the message queue is pumped.
void pollMusic();

// Sees every command string sent to the sequencer, before it runs, with
// its callback window; null stops watching. The headless backend records them.
using MciObserver = void (*)(const char* command, HWND callback);
void observeMciCommands(MciObserver observer);

// Forgets every open sequencer device without notifying anyone, for a test
// or a run that starts afresh.
void resetMusicDevices();

} // namespace wb

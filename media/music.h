// The background music: the showing screen's "MIDI" tune on the sequencer
// device "bground", and the music state that holds the option and the
// screen's situation in one value.
#pragma once

#include "state/globals.h"

#include <windows.h>

extern char* musicFile;

bool musicOn();
char* extractMusic(HMODULE module, LPCSTR name);
void openMusic(const char* path);
void stopMusic();
void resumeMusic();
void restartMusic();
void closeMusic();
void loadScreenMusic(LPCSTR name);
void releaseScreenMusic();
// Tries again to delete the temporary files that an earlier release could not.
void deleteLeftoverMusicFiles();

void setMusicOption(bool on);
void toggleMusicOption();
void startScreenMusic();
void musicAppActivated(bool active);
void resetScreenMusic(bool stop);
void onMusicNotify();

// Where the settings file lives, and replacing it whole or not at all.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// The settings file of this run: "Woolblast.cfg" in the current folder when
// a file, or a link to one, of that name is already there (a stored file
// keeps working, and a portable copy stays portable), else Woolblast.cfg in
// "woolblast" in the user's settings folder. Empty when the user has no
// settings folder.
std::string findSettingsFile();

// Makes `bytes` the whole file at `path`: written to a new file in the same
// folder, flushed, then put in the old one's place with its permissions, so
// that an interrupted save leaves the old file whole; the leftovers of such
// saves go first. The folder is made when missing. A link in the user's
// settings folder is followed, and the file it leads to replaced beside
// itself; a link in the current folder is replaced itself, never written
// through. A failure is reported on standard error with the path and the
// reason.
bool replaceSettingsFile(const std::string& path, const uint8_t* bytes, DWORD size);

// One line on standard error: "could not <doing> <path>: <the system's
// reason>", and what follows from it when given.
void reportSettingsTrouble(const char* doing, const std::string& path, DWORD error, const char* outcome);

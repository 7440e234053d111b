// The fonts the pictures are lettered in. Fontconfig quietly gives another
// face for one that is missing, and the pictures would then differ from those
// of every other build.
#pragma once

namespace art {

// True when each is installed; otherwise says which is missing, and in which
// Debian package it is, on standard error.
bool letteringFontsInstalled();

} // namespace art

// What must hold in the running game whatever the player does, looked at
// after every frame, and what a settings file must look like once written.
#pragma once

#include "app/temp_folder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace abuse {

// The first invariant that does not hold, or "" when all do.
std::string brokenInvariant();

// The settings file a run starts with: valid, and unlike what the short
// session leaves behind, so that a rewrite shows.
std::vector<uint8_t> startingSettings();

// Puts the starting settings in the run's settings folder, where a player's
// settings live.
void placeStartingSettings(const app_test::TempFolder& folder);

// Files in the run's settings folder other than the settings file (a save
// that left its temporary file behind).
std::vector<std::string> strayInSettingsFolder(const app_test::TempFolder& folder);

// 32 bytes whose size mode and weapon loadSettings accepts.
bool wholeSettings(const std::vector<uint8_t>& bytes);

} // namespace abuse

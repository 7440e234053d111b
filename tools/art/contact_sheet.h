// Pictures for judging the art by eye: every frame enlarged and labelled, and
// a pasture put together as the game draws it.
#pragma once

#include <string>
#include <vector>

namespace art {

// Writes a PNG of every frame whose name starts with one of the prefixes
// (all frames when there are none), enlarged `scale` times.
bool writeContactSheet(const std::string& path, const std::vector<std::string>& prefixes, int scale);

// Writes a PNG of the pasture with sheep in several poses on all three rows.
bool writePasturePreview(const std::string& path);

} // namespace art

// Pictures for judging the art by eye: every frame enlarged and labelled, and
// a pasture put together as the game draws it.
#pragma once

#include <string>
#include <vector>

namespace art {

// Writes a PNG of every frame whose name starts with one of the prefixes, or
// of every frame of a pool named among them (all frames when there are none),
// enlarged `scale` times, each labelled with its name, its top-left corner in
// the pool and its size.
bool writeContactSheet(const std::string& path, const std::vector<std::string>& prefixes, int scale);

// Writes a PNG of the pasture with sheep in several poses on all three rows.
bool writePasturePreview(const std::string& path);

} // namespace art

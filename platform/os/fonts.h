// The OS port's fonts: where the system keeps the Swiss (Arial-metric
// sans-serif) family's files.
#pragma once

#include <string>

namespace wb::os {

struct FontFile {
    std::string path;
    int index = 0;         // the face in a collection file
    bool embolden = false; // the face found has no bold of its own
    bool oblique = false;  // nor an italic
};

// The face of the family closest to bold or regular, italic or upright;
// false when the system has none.
bool findSwissFont(bool bold, bool italic, FontFile* found);

} // namespace wb::os

// The program's icon (a sheep's head) and its gun-sight cursor.
#pragma once

#include <string>

namespace art {

// Writes the .ico (16, 32 and 48 pixels) and PNGs of the desktop sizes into
// pngFolder as woolblast-<size>.png.
bool writeIcon(const std::string& icoPath, const std::string& pngFolder);

// Writes the 32×32 cursor with its hot spot at (15, 15).
bool writeCursor(const std::string& curPath);

} // namespace art

// The page brings the family's faces itself (Liberation Sans, as the native
// game finds it) into /fonts; the bold italic of the about screen is the
// only slanted face the game asks for.
#include "os/fonts.h"

namespace wb::os {

bool findSwissFont(bool bold, bool italic, FontFile* found)
{
    const char* name = bold ? (italic ? "LiberationSans-BoldItalic.ttf" : "LiberationSans-Bold.ttf")
                            : "LiberationSans-Regular.ttf";
    found->path = std::string("/fonts/") + name;
    found->index = 0;
    found->embolden = false;
    found->oblique = italic && !bold;
    return true;
}

} // namespace wb::os

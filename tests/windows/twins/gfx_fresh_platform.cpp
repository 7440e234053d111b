// Windows keeps no switch a test could leave on.
#include "gfx/surfaces.h"

namespace gfxtest {

void freshPlatform() {}

} // namespace gfxtest

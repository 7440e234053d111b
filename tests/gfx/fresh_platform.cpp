/*
 * Clears the injected faults and the surface controls together.
 */
#include "surfaces.h"

#include "faults.h"
#include "gfx/controls.h"

namespace gfxtest {

void freshPlatform()
{
    wb::clearFaults();
    wb::clearSurfaceControls();
}

} // namespace gfxtest

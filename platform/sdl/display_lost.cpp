#include "display_lost.h"

#include "kernel/temp_files.h"
#include "os/process.h"

#include <X11/Xlib.h>

namespace wb {
namespace {

int onDisplayLost(Display*)
{
    os::writeToStandardError("woolblast: the display connection was lost\n");
    // The settings are not saved (nothing can be shown any more), but the
    // tune's file is not left behind.
    removeTemporaryFiles();
    os::endAtOnce(1);
}

} // namespace

void endWhenTheDisplayGoes()
{
    XSetIOErrorHandler(onDisplayLost);
}

} // namespace wb

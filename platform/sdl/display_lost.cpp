#include "display_lost.h"

#include "kernel/temp_files.h"

#include <X11/Xlib.h>

#include <unistd.h>

namespace wb {
namespace {

int onDisplayLost(Display*)
{
    static const char message[] = "woolblast: the display connection was lost\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    // The settings are not saved (nothing can be shown any more), but the
    // tune's file is not left behind.
    removeTemporaryFiles();
    _exit(1);
}

} // namespace

void endWhenTheDisplayGoes()
{
    XSetIOErrorHandler(onDisplayLost);
}

} // namespace wb

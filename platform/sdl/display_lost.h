// A display that goes away (the X server ended, the connection cut) ends the
// game at once with a message: nothing more can be shown or asked, and the
// library's own way out crashes on the windows it can no longer reach.
#pragma once

namespace wb {

void endWhenTheDisplayGoes();

} // namespace wb

// The OS port's threads: how a helper thread of ours shows and yields.
#pragma once

namespace wb::os {

// The calling thread's name, as tools that list threads show it.
void nameThisThread(const char* name);
// The calling thread gives way to the others (the game's frames come first).
void lowerThisThreadsPriority();

} // namespace wb::os

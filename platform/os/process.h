// The OS port's processes: this one's number, and programs started beside it.
#pragma once

#include <string>
#include <vector>

namespace wb::os {

// This process's number, for names that differ from another run's.
unsigned processId();

// Starts the program at `path` with these arguments (the first is its own
// name) in a process group of its own, so that whatever it starts in turn
// ends with it; 0 when it cannot be started.
int startInOwnGroup(const std::string& path, const std::vector<std::string>& arguments);
// Starts a program found on the search path; 0 when it cannot be started.
int startFromSearchPath(const char* program, const std::vector<std::string>& arguments);
// True once it has ended (without waiting for it), and then whether it
// exited with 0; an ended process is forgotten by the system.
bool hasEnded(int process, bool* succeeded);
// Asks it to end.
void askToEnd(int process);
// Asks its group to end and waits for it.
void endGroupAndWait(int process);

void sleepMilliseconds(unsigned milliseconds);

// Standard input, output and error made open, each on the null device if it
// was started closed: the next file or connection opened would take the
// number, and the program's own lines would be written into it.
void openStandardStreams();

// Straight to standard error, with no buffer: safe where nothing else is (a
// callback of a library that cannot go on, a signal handler).
void writeToStandardError(const char* message);
// Ends the process at once, with no clean-up of any kind.
[[noreturn]] void endAtOnce(int exitCode);

} // namespace wb::os

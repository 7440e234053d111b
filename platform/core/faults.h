// Faults on purpose: a test names a platform call, and the call then fails
// as the real platform's would when resources run out.
#pragma once

#include <map>
#include <string>

namespace wb {

// True when the named call (for example "CreateWindowExA") is to fail now.
// Every layer call that can fail asks this first.
bool faultInjected(const char* callName);

// After `skip` more successful calls, fail the next `times` (-1: for ever).
void injectFault(const char* callName, int skip = 0, int times = -1);
void clearFaults();

// A census of the fault points a run reaches: while on, every ask is counted
// by call name. clearFaults turns it off and forgets the counts.
void countFaultChecks(bool on);
std::map<std::string, int> faultChecksCounted();

} // namespace wb

// Runs a program as a child process in a folder of its own, with a time
// limit, collecting its output.
#pragma once

#include <string>
#include <vector>

namespace abuse {

struct ChildResult {
    int exitStatus = -1; // -1 when it did not exit by itself
    int signal = 0;      // the signal that ended it, if any
    bool timedOut = false;
    std::string out;
    std::string err;
};

// `environment` holds "NAME=value" settings added to the test's own.
ChildResult runChild(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
                     const std::vector<std::string>& environment, int secondsAllowed);

} // namespace abuse

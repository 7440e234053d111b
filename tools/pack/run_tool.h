// The resource compiler and the linker that pack a module, found where the
// build found them or else on the PATH, run without a shell.
#pragma once

#include <string>
#include <vector>

namespace pack {

std::string resourceCompiler();
std::string linker();

// Runs the program with these arguments and waits; true when it exits 0.
bool runTool(const std::string& program, const std::vector<std::string>& arguments);

} // namespace pack

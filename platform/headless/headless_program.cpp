/*
 * Puts the program on the headless backend for a fixed clock span, then prints its totals.
 */
#include "headless_program.h"

#include "headless.h"

#include <cstdio>

namespace headless {

bool runsHere()
{
    return true;
}

void makeForProgram()
{
    install();
    setTimeLimit(programMilliseconds);
}

void finishProgram()
{
    std::printf("headless: %d frames presented in %u ms\n", presentCount(), now());
}

} // namespace headless

#include <windows.h>

#include <cstdio>
#include <cstdlib>

// There is no debugger to listen; a developer who wants the messages sets
// WOOLBLAST_DEBUG and reads them on standard error.
void OutputDebugStringA(LPCSTR text)
{
    const char* wanted = std::getenv("WOOLBLAST_DEBUG");
    if (text && wanted && *wanted)
        std::fputs(text, stderr);
}

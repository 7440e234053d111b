/*
 * Gives the length of a C string, counting null as empty.
 */
#include <windows.h>

#include <cstring>

int lstrlenA(LPCSTR text)
{
    return text ? int(std::strlen(text)) : 0;
}

// Touching every page of the program's image once at start-up.
#pragma once

#include <windows.h>

#include <cstdint>

// Touches every page of the module's image once; negative on failure.
int32_t pageInImage(HMODULE module, uint32_t mask);
int32_t touchPages(void* start, uint32_t length);

// Start-up, the main loop's helpers, shut-down and the fatal-error message.
#pragma once

#include <windows.h>

#include <cstdint>

BOOL initApplication(HINSTANCE instance);
// Touches every page of the module's image once; negative on failure.
int32_t pageInImage(HMODULE module, uint32_t mask);
int32_t touchPages(void* start, uint32_t length);
void setErrorText(const char* text);
void showErrorText();
void releaseScreenResources();
void shutdownApplication();

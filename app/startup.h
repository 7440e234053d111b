// Start-up, the main loop's helpers, shut-down and the fatal-error message.
#pragma once

#include <windows.h>

#include <cstdint>

// The command line may ask for a display size for this run only.
BOOL initApplication(HINSTANCE instance, const char* commandLine);
// Touches every page of the module's image once; negative on failure.
int32_t pageInImage(HMODULE module, uint32_t mask);
int32_t touchPages(void* start, uint32_t length);
void setErrorText(const char* text);
// Shows the stored message, if any; true when there was one.
bool showErrorText();
void releaseScreenResources();
void shutdownApplication();

// The one fatal-error message: stored when a failure happens, shown only at
// the very end.
#pragma once

// A pointer to a constant string; the last stored wins.
void setErrorText(const char* text);
// Shows the stored message, if any; true when there was one.
bool showErrorText();

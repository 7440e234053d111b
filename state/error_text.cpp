#include "state/error_text.h"

#include "state/globals.h"

void setErrorText(const char* text)
{
    errorText = text;
}

// Shown only at the very end, with no owner: by then the window is gone.
bool showErrorText()
{
    if (!errorText)
        return false;
    MessageBoxA(nullptr, errorText, "Woolblast Error", MB_OK | MB_ICONEXCLAMATION);
    return true;
}

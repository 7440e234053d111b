#include "app/startup.h"

#include "app/command_line.h"
#include "app/display.h"
#include "app/globals.h"
#include "app/settings.h"
#include "app/window_proc.h"
#include "screens/intro.h"

BOOL initApplication(HINSTANCE instance, const char* commandLine)
{
    resetGlobals();
    appInstance = instance;
    // The whole image in memory before anything else; failures do not matter.
    pageInImage(appInstance, 0x1F1F);
    loadSettings();
    if (uint16_t asked; commandLineSizeMode(commandLine, &asked))
        forceSizeMode(asked);
    if (!createDisplay(sizeMode))
        return FALSE;
    if (!setUpIntro())
        return FALSE;
    updateMenu(nullptr);
    return TRUE;
}

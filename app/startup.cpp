/*
 * Brings the program up in a fixed order and returns FALSE as soon as the display or the intro
 * cannot be set up.
 */
#include "app/startup.h"

#include "app/command_line.h"
#include "app/display.h"
#include "app/menu.h"
#include "app/page_in.h"
#include "app/settings.h"
#include "screens/intro.h"
#include "screens/screen_state.h"
#include "state/globals.h"
#include "state/reset_globals.h"
#include "state/size_modes.h"

BOOL initApplication(HINSTANCE instance, const char* commandLine)
{
    resetGlobals();
    resetScreenState();
    appInstance = instance;
    // The whole image in memory before anything else; failures do not matter.
    pageInImage(appInstance, 0x1F1F);
    loadSettings();
    if (!fullScreenShowing())
        windowedSizeMode = sizeMode;
    // This comes after windowedSizeMode has taken the loaded size and before createDisplay reads
    // sizeMode.
    if (SizeMode asked; commandLineSizeMode(commandLine, &asked))
        forceSizeMode(asked);
    if (!createDisplay(sizeMode))
        return FALSE;
    if (!setUpIntro())
        return FALSE;
    updateMenu(nullptr);
    return TRUE;
}

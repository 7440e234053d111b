/*
 * Releases the screen, sound and display in turn, then deletes music files left on disk.
 */
#include "app/shutdown.h"

#include "app/display.h"
#include "media/music.h"
#include "screens/screen_state.h"
#include "state/globals.h"
#include "state/release.h"

void shutdownApplication()
{
    releaseScreenResources();
    releaseObject(directSound);
    releaseWindowAndDirectDraw();
    deleteLeftoverMusicFiles();
}

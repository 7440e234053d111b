/*
 * Changes the shared game state for each command, then refreshes the menu, which reads that state.
 */
#include "app/game_commands.h"

#include "app/menu.h"
#include "app/present.h"
#include "game/actor.h"
#include "game/weapons.h"
#include "game/world.h"
#include "media/music.h"
#include "media/sounds.h"
#include "screens/screen_state.h"
#include "state/globals.h"
#include "state/scene.h"

void selectWeapon(Weapon newWeapon)
{
    // Choosing the weapon already held neither restarts the cooldown nor plays the sound.
    if (newWeapon == weapon)
        return;
    weapon = newWeapon;
    shotCooldown = 15;
    playSound(GameChange);
    updateMenu(nullptr);
}

void endGame()
{
    resetScreenMusic(true);
    gameEnding = 1;
    for (int i = 0; i < sheepCount; ++i) {
        if (sheep[i].state != Absent)
            knockSheep(i);
    }
    gamePhase = Idle;
    updateMenu(nullptr);
    playSound(GameLaugh);
}

// The about screen's first state draws over the picture still in the back
// buffer; it loads its own resources in its second.
void openAboutScreen()
{
    aboutState = AboutWipe;
    phaseCounter = 0;
    startPending = 0;
    gameEnding = 0;
    gameRunning = 0;
    introState = IntroCurtain;
    releaseScreenResources();
    updateMenu(nullptr);
}

void startRequestedGame()
{
    // runFrame calls this every frame, so a request made too early simply stays pending until the
    // intro and the slide-in are both over.
    if (startPending == 0 || introState != 0 || slidingIn())
        return;
    startPending = 0;
    startGame();
    updateMenu(nullptr);
}

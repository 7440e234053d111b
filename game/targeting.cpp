/*
 * Draws a red box around one sheep at a time and closes it in frame by frame, with a sound at each
 * step. Choosing a sheep restarts the shared countdown, and the update turns that countdown into
 * the gap between box and picture. The bars go straight into the back buffer, so the scene must be
 * painted first.
 */
#include "game/targeting.h"

#include "game/actor.h"
#include "media/primitives.h"
#include "media/sounds.h"
#include "state/globals.h"
#include "state/scene.h"

namespace {

// A clipped bar keeps exclusive edges at the last column and row, so it
// stops one pixel short of them.
void drawBar(LONG left, LONG top, LONG right, LONG bottom)
{
    RECT bar;
    bar.left = left < 0 ? 0 : left;
    bar.top = top < 0 ? 0 : top;
    bar.right = right >= sceneWidth ? sceneRight : right;
    bar.bottom = bottom >= sceneHeight ? sceneBottom : bottom;
    fillColor(backBuffer, RGB(255, 0, 0), &bar);
}

} // namespace

void nextTarget()
{
    targetSheep = targetSheep + 1 >= sheepCount ? 0 : targetSheep + 1;
    targetingCountdown = 25;
}

void updateTargetingComputer()
{
    if (!targetingComputer)
        return;
    const Actor& target = sheep[targetSheep];
    // Moving on takes up this frame without drawing, so an empty pasture cannot trap the search in
    // a loop.
    if (target.state == Absent) {
        nextTarget();
        return;
    }
    if (targetingCountdown > 0) {
        targetingCountdown -= 1;
        playSound(targetingCountdown == 0 ? GameDing : GameTink);
    }
    // The countdown drops before it is used: from 25 the first box stands 5 * 24 = 120 pixels off,
    // and at 0 it fits the picture and stays.
    const LONG margin = 5 * targetingCountdown;
    const LONG pictureLeft = target.mirrored ? target.x + target.mirrorOffsetX : target.x;
    const LONG pictureTop = target.y + target.offsetY;
    const LONG left = pictureLeft - margin;
    const LONG top = pictureTop - margin;
    const LONG right = pictureLeft + (target.srcRight - target.srcLeft + 1) + margin;
    const LONG bottom = pictureTop + (target.srcBottom - target.srcTop + 1) + margin;
    drawBar(left, top, left + 2, bottom);
    drawBar(left, top, right, top + 2);
    drawBar(right - 2, top, right, bottom);
    drawBar(left, bottom - 2, right, bottom);
}

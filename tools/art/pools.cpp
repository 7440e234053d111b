/*
 * Starts the pool of one screen as all transparent blue, at the size its table gives, then has
 * that screen's drawing functions paint into it.
 */
#include "pictures.h"

namespace art {

Image drawPool(PoolId id)
{
    const PoolInfo& info = pool(id);
    Image image(info.width, info.height);
    switch (id) {
    case PoolId::Game:
        drawScenery(image);
        drawGameEffects(image);
        drawSheepFrames(image);
        break;
    case PoolId::Splash:
        drawSplashPool(image);
        break;
    case PoolId::About:
        drawAboutPool(image);
        break;
    }
    return image;
}

} // namespace art

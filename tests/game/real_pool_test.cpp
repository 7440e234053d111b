// The pasture with the real game pool: what the player sees is what the
// point weapons test, so a sheep's own pixels must be hittable and the
// scenery around it not.
#include "game/effects.h"
#include "game/weapons.h"
#include "scene.h"

#include <gtest/gtest.h>

namespace {

using testsurfaces::pixelAt;

// Checks the weapons' pixel test against a frame drawn with the DLL's own artwork. The fixture
// starts from the plain scene, swaps its pool surface for GAMEPOOL from Radido.dll and leaves only
// sheep 0 on the pasture. Both tests let gameFrame draw into the back buffer and then work from
// those pixels: one fires at coordinates it finds there, the other counts colours. The module is
// freed only after the surfaces are torn down.
class RealPool : public testscene::Scene {
  protected:
    void SetUp() override
    {
        Scene::SetUp();
        testsurfaces::release(poolSurface);
        resourceModule = LoadLibraryA("Radido.dll");
        ASSERT_NE(resourceModule, nullptr);
        sizeMode = Large;
        ASSERT_TRUE(loadGraphicsPool("GAMEPOOL"));
        setFrame(screenSprite1, frFarScenery);
        setFrame(screenSprite2, frNearScenery);
        setFrame(blastSprite, frBlastArea);
        screenSprite1.x = screenSprite1.y = screenSprite2.x = screenSprite2.y = 0;
        blastFrames = -1;
        sheep[1].state = sheep[2].state = Absent;
    }
    void TearDown() override
    {
        Scene::TearDown();
        // gtest runs TearDown even after a fatal failure in SetUp, so the module can still be null
        // here.
        if (resourceModule)
            FreeLibrary(resourceModule);
        resourceModule = nullptr;
    }
};

TEST_F(RealPool, TheSniperHitsAStandingSheepOnItsWoolAndMissesTheGrassBesideIt)
{
    Actor& s = sheep[0];
    testpasture::park(s);
    s.row = 2;
    s.x = 250;
    s.y = 330;
    gameFrame();
    // A wool pixel inside the hit box, and a pixel of the box that is not the sheep.
    POINT wool = {-1, -1}, grass = {-1, -1};
    // With y 330, offset 40 and a 108x74 picture this scans rows 370 to 444 and columns 250 to
    // 358. The first match of each kind is kept; -1 means none was found.
    for (int y = s.y + s.offsetY; y <= s.y + s.offsetY + (s.srcBottom - s.srcTop); ++y) {
        for (int x = s.x; x <= s.x + (s.srcRight - s.srcLeft); ++x) {
            const COLORREF c = pixelAt(backBuffer, x, y);
            if (c == RGB(255, 255, 255) && wool.x < 0)
                wool = {x, y};
            if (c != RGB(255, 255, 255) && c != RGB(0, 0, 0) && grass.x < 0)
                grass = {x, y};
        }
    }
    ASSERT_GE(wool.x, 0) << "the standing sheep shows pure white wool";
    ASSERT_GE(grass.x, 0);
    weapon = SniperRifle;
    // The miss comes first, because a hit would leave the sheep tumbling. No frame is drawn
    // between the shots, so both points still match the picture.
    fireWeapon(grass.x, grass.y);
    EXPECT_EQ(s.state, Stand) << "missed at " << grass.x << "," << grass.y;
    fireWeapon(wool.x, wool.y);
    EXPECT_GE(s.state, Tumble1) << "hit at " << wool.x << "," << wool.y;
    EXPECT_LE(s.state, Tumble3);
}

TEST_F(RealPool, NoSceneryPixelLooksLikeASheepToThePointWeapons)
{
    for (Actor& s : sheep)
        s.state = Absent;
    scatterClouds();
    gameFrame();
    // The two colours in the surface's own pixel format, to compare with the raw 32-bit values
    // read below.
    const DWORD black = matchColor(backBuffer, RGB(0, 0, 0));
    const DWORD white = matchColor(backBuffer, RGB(255, 255, 255));
    DDSURFACEDESC desc = {};
    desc.dwSize = sizeof desc;
    ASSERT_EQ(backBuffer->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
    ASSERT_EQ(desc.ddpfPixelFormat.dwRGBBitCount, 32u);
    int alike = 0;
    for (int y = 0; y < 480; ++y) {
        // Rows are lPitch bytes apart, which may be more than 640 * 4.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(desc.lpSurface) + y * desc.lPitch);
        for (int x = 0; x < 640; ++x)
            alike += row[x] == black || row[x] == white;
    }
    backBuffer->Unlock(desc.lpSurface);
    EXPECT_EQ(alike, 0);
}

} // namespace

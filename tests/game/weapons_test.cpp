// The four weapons on a real back buffer: the pixel test of the point
// weapons, the railgun's and the rocket's targets, the shotgun's marks in
// the pool, the cooldowns and the effects they start.
#include "draws.h"
#include "game/weapons.h"
#include "scene.h"

#include <gtest/gtest.h>

namespace {

using testdraws::any;
using testdraws::Draw;
using testdraws::exactly;
using testpasture::sameFrame;
using testscene::Scene;
using testsurfaces::fill;
using testsurfaces::pixelAt;

// Paints the back buffer, stands sheep at known places, fires through fireWeapon and reads the
// outcome from the sheep, the effects, the cooldown and the pool. Grey is the neutral background:
// the point weapons take only pure black or white for a sheep. Where chance matters, seedFor fixes
// the draws before the shot, and in some tests sentinel then shows that no draw was added or left
// out. resetPasture restores the actors and flags between cases but leaves the painted pixels and
// blastFrames alone.
constexpr COLORREF grey = RGB(128, 128, 128);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);

// A hit may end in any of the three tumble states, so the tests accept the whole range.
bool tumbling(const Actor& s)
{
    return s.state >= Tumble1 && s.state <= Tumble3;
}

// frStand at (100, 200): hit box 100..222 x 240..313.
Actor& standing(int i, int32_t x = 100, int32_t y = 200)
{
    Actor& s = testpasture::standingAt(i, x, y, 0);
    // standingAt leaves the row as it was; a test that needs another row sets it afterwards.
    s.row = 0;
    return s;
}

class Weapons : public Scene {
  protected:
    void SetUp() override
    {
        Scene::SetUp();
        setFrame(blastSprite, frBlastArea);
        ASSERT_EQ(fillColor(backBuffer, grey, nullptr), DD_OK);
    }

    // A shot at (x, y) with `w`; true if sheep i was knocked.
    bool shoot(uint16_t w, int32_t x, int32_t y, int i = 0)
    {
        weapon = Weapon(w);
        // Clears what an earlier shot left, so a cooldown read afterwards belongs to this shot.
        shotCooldown = 0;
        fireWeapon(x, y);
        // This reads the state, not a change of it: a sheep already tumbling would count as hit,
        // so callers reset the pasture between shots whose result they use.
        return tumbling(sheep[i]);
    }
};

TEST_F(Weapons, PointWeaponsHitOnlyPureBlackOrWhiteInsideAHitBox)
{
    struct Case {
        uint16_t weapon;
        COLORREF colour;
        int32_t x, y;
        bool hit;
    };
    for (const Case& c :
         {Case{0, white, 150, 250, true}, Case{0, black, 150, 250, true}, Case{0, grey, 150, 250, false},
          Case{0, RGB(254, 255, 255), 150, 250, false}, Case{0, white, 400, 400, false}, Case{1, white, 150, 250, true},
          Case{1, grey, 150, 250, false}, Case{2, grey, 150, 250, true}, Case{2, white, 400, 400, false}}) {
        testpasture::resetPasture();
        standing(0);
        // Wipes the patch of the case before, which would otherwise still be white or black under
        // this shot.
        ASSERT_EQ(fillColor(backBuffer, grey, nullptr), DD_OK);
        // The shotgun's pellets spread: colour a wide patch around the point.
        fill(backBuffer, c.colour, c.x - 40, c.y - 40, c.x + 41, c.y + 41);
        EXPECT_EQ(shoot(c.weapon, c.x, c.y), c.hit)
            << "weapon " << c.weapon << " colour " << std::hex << c.colour << " at " << std::dec << c.x;
    }
}

TEST_F(Weapons, PointWeaponsMissWhenThePixelCannotBeRead)
{
    // With white everywhere the shot would surely hit, so a miss below comes from the failing
    // call.
    fill(backBuffer, white, 0, 0, 640, 480);
    for (const char* call : {"GetDC", "Lock"}) {
        for (uint16_t w : {0, 1}) {
            testpasture::resetPasture();
            standing(0);
            wb::injectFault(call);
            EXPECT_FALSE(shoot(w, 150, 250)) << call << " failing, weapon " << w;
            wb::clearFaults();
            // The shot still counts when its pixel can't be read: the usual cooldown is set.
            EXPECT_EQ(shotCooldown, w == 0 ? 10 : 15);
        }
    }
    testpasture::resetPasture();
    standing(0);
    EXPECT_TRUE(shoot(0, 150, 250)) << "and hits once it can";
}

TEST_F(Weapons, EachShotSetsItsCooldownAndStartsItsEffect)
{
    struct Case {
        uint16_t weapon;
        int32_t cooldown;
    };
    for (const Case& c : {Case{0, 10}, Case{1, 15}, Case{2, 25}, Case{3, 25}, Case{4, 0}}) {
        testpasture::resetPasture();
        // resetPasture doesn't touch this, so the shotgun's 6 would carry over into the next case.
        blastFrames = -1;
        weapon = Weapon(c.weapon);
        fireWeapon(320, 240);
        EXPECT_EQ(shotCooldown, c.cooldown) << "weapon " << c.weapon;
        EXPECT_EQ(blastFrames, c.weapon == 1 ? 6 : -1);
        EXPECT_EQ(beam.state, c.weapon == 2 ? Beam1 : 0);
        EXPECT_EQ(explosion.state, c.weapon == 3 ? Explode1 : 0);
    }
    // Left from the shotgun's case, as the later weapons don't move it: the 60x60 blast is centred
    // on the aim point, so 320 - 30 = 290 and 240 - 30 = 210.
    EXPECT_EQ(blastSprite.x, 290);
    EXPECT_EQ(blastSprite.y, 210);
}

TEST_F(Weapons, RailgunAndRocketStartTheirEffectAtThePoint)
{
    shoot(2, 123, 45);
    EXPECT_EQ(beam.timer, 1);
    EXPECT_EQ(beam.x, 123);
    EXPECT_EQ(beam.y, 45);
    EXPECT_TRUE(sameFrame(beam, frBeam[0]));
    shoot(3, 321, 54);
    EXPECT_EQ(explosion.timer, 2);
    EXPECT_EQ(explosion.x, 321);
    EXPECT_EQ(explosion.y, 54);
    EXPECT_TRUE(sameFrame(explosion, frExplode[0]));
}

TEST_F(Weapons, OverlappingSheepPointWeaponsHitTheLowerRailgunHitsBoth)
{
    fill(backBuffer, white, 0, 0, 640, 480);
    for (uint16_t w : {0, 1}) {
        testpasture::resetPasture();
        // Both stand at the same place, so only their order in the array tells them apart. Sheep 0
        // is parked away from the shot.
        standing(1);
        standing(2);
        shoot(w, 150, 250);
        EXPECT_FALSE(tumbling(sheep[0]));
        EXPECT_TRUE(tumbling(sheep[1])) << "weapon " << w;
        EXPECT_FALSE(tumbling(sheep[2])) << "weapon " << w;
    }
    testpasture::resetPasture();
    standing(1);
    standing(2);
    shoot(2, 150, 250);
    EXPECT_TRUE(tumbling(sheep[1]));
    EXPECT_TRUE(tumbling(sheep[2]));
}

TEST_F(Weapons, UndrawnSheepEscapeThePointWeaponsButNotTheRailgunOrRocket)
{
    fill(backBuffer, white, 0, 0, 640, 480);
    for (int32_t hidden : {PeekHighHidden, PeekHighDrop, PeekLowHidden, PeekLowEmerge1}) {
        for (uint16_t w : {0, 1, 2, 3}) {
            testpasture::resetPasture();
            Actor& s = standing(0);
            s.state = hidden;
            // Starts away from row 1, so that the check below sees the row change.
            s.row = 2;
            EXPECT_EQ(shoot(w, 150, 250), w >= 2) << "state " << hidden << " weapon " << w;
            if (w >= 2) {
                EXPECT_EQ(s.row, 1) << "a peeking sheep tumbles in row 1";
            }
        }
    }
    testpasture::resetPasture();
    // Built by hand, since standingAt would set Stand: the frame and position put the box under
    // the shot, and only the state can save the sheep.
    sheep[0].state = Absent;
    setFrame(sheep[0], frStand);
    sheep[0].x = 100;
    sheep[0].y = 200;
    EXPECT_FALSE(shoot(2, 150, 250));
    EXPECT_FALSE(shoot(3, 150, 250));
}

TEST_F(Weapons, HitThrowsItsDebrisFromTheAimPointThenKnocksTheSheep)
{
    fill(backBuffer, white, 0, 0, 640, 480);
    Actor& s = standing(0);
    s.row = 1;
    // The draws in order: v[0] is the number of pieces, v[1] to v[4] and v[5] to v[8] belong to
    // the two pieces, and v[9] to v[13] to the knock. So piece i takes its vx from v[1 + 4 * i],
    // and the sheep its vy from v[10].
    std::vector<Draw> draws = {exactly(0, 5, 2)};
    for (int piece = 0; piece < 2; ++piece)
        for (Draw d : {any(0, 7), any(10, 20), any(0, 1), exactly(0, 1, 0)})
            draws.push_back(d);
    for (Draw d : {any(-10, 10), any(10, 25), any(0, 10), any(0, 1), any(0, 2)})
        draws.push_back(d);
    const std::vector<int32_t> v = testdraws::seedFor(draws);
    shoot(0, 150, 250);
    EXPECT_TRUE(tumbling(s));
    EXPECT_EQ(s.vy, -v[10]);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NE(debris[i].state, 0);
        EXPECT_EQ(debris[i].x, 155);
        EXPECT_EQ(debris[i].y, 240);
        EXPECT_EQ(debris[i].row, 1);
        EXPECT_EQ(debris[i].vx, v[1 + 4 * i]);
    }
    EXPECT_EQ(debris[2].state, 0);
    // Matches only if the shot made exactly the 14 seeded draws, 1 + 2 * 4 + 5.
    EXPECT_EQ(testdraws::sentinel(), v.back());
}

TEST_F(Weapons, HitsStillKnockSheepWhenEveryDebrisPieceIsBusy)
{
    fill(backBuffer, white, 0, 0, 640, 480);
    standing(0);
    for (Actor& p : debris) {
        p.state = DebrisA;
        // A marker: a piece thrown by this shot would start near x 150, not at 5.
        p.x = 5;
    }
    testdraws::seedFor({exactly(0, 5, 5)});
    EXPECT_TRUE(shoot(0, 150, 250));
    for (const Actor& p : debris)
        EXPECT_EQ(p.x, 5);
}

// The reach is a distance to the nearest point of the box, not a larger box. At (240, 160) the
// gaps are 60 and 80, a distance of 100: a hit. At (239, 160) it is about 100.6 and still hits; at
// (239, 159) it is about 101.4 and misses. Mirroring moves the box 15 to the right, so the left
// limit goes from 200 to 215.
TEST_F(Weapons, RocketHitsWithinOneHundredPixelsOfTheDrawnBox)
{
    struct Case {
        uint8_t mirrored;
        int32_t x, y;
        bool hit;
    };
    // Drawn box of frStand at (300, 200): 300..408 x 240..314, or from 315 mirrored.
    for (const Case& c :
         {Case{0, 200, 270, true}, Case{0, 199, 270, false}, Case{0, 508, 270, true}, Case{0, 509, 270, false},
          Case{0, 350, 414, true}, Case{0, 350, 415, false}, Case{0, 240, 160, true}, Case{0, 239, 160, true},
          Case{0, 239, 159, false}, Case{0, 350, 270, true}, Case{1, 215, 270, true}, Case{1, 214, 270, false},
          Case{1, 523, 270, true}, Case{1, 524, 270, false}}) {
        testpasture::resetPasture();
        Actor& s = standing(0, 300, 200);
        s.mirrored = c.mirrored;
        EXPECT_EQ(shoot(3, c.x, c.y), c.hit) << c.x << "," << c.y << " mirrored " << int(c.mirrored);
    }
}

TEST_F(Weapons, RocketDoublesTheKnockedSheepsSpeeds)
{
    for (bool low : {false, true}) {
        testpasture::resetPasture();
        lowGravity = low;
        standing(0, 400, 200);
        // Parked at x 300, these two would be within the rocket's reach too, and their hits would
        // use up draws.
        sheep[1].state = Absent;
        sheep[2].state = Absent;
        const std::vector<int32_t> v =
            testdraws::seedFor({exactly(0, 5, 0), any(-10, 10), any(10, 25), exactly(0, 10, 6), any(0, 1), any(0, 2)});
        shoot(3, 450, 250);
        // A draw of 10 gives -20, or -60 in low gravity.
        EXPECT_EQ(sheep[0].vy, -2 * v[2] * (low ? 3 : 1));
        EXPECT_EQ(sheep[0].vx, -12) << "knocked towards the middle, then doubled";
        EXPECT_EQ(testdraws::sentinel(), v.back());
    }
}

TEST_F(Weapons, ShotgunPelletAtPlusThirtyIsNotMarkedButStillTests)
{
    // The first pellet lands at (+30, 0): the only white pixel is there.
    standing(0, 300, 200);
    fill(backBuffer, white, 380, 250, 381, 251);
    // An offset is the sum of two draws less 30: 30 + 30 - 30 = 30 across, then 15 + 15 - 30 = 0
    // down.
    const std::vector<int32_t> v =
        testdraws::seedFor({exactly(0, 30, 30), exactly(0, 30, 30), exactly(0, 30, 15), exactly(0, 30, 15)});
    EXPECT_TRUE(shoot(1, 350, 250));
    // The mark would have gone to the pool just right of the scratch area.
    EXPECT_EQ(pixelAt(poolSurface, 60, 577), transparentColor);
}

TEST_F(Weapons, ShotgunPelletOffTheScreenDrawsNothingMore)
{
    // At the left edge the first pellet (dx -30..-1) ends at once; the second
    // (+30) lands on the one white column. Had the first drawn its dy and grey
    // as well, the second would take other numbers and fly elsewhere.
    standing(0, 0, 170);
    // The second pellet's dy is left to chance: rows 210 to 270 all lie within the painted column
    // and the sheep's hit box.
    fill(backBuffer, white, 30, 200, 31, 281);
    testdraws::seedFor({exactly(0, 30, 0), {0, 30, 0, 29}, exactly(0, 30, 30), exactly(0, 30, 30)});
    EXPECT_TRUE(shoot(1, 0, 240));
}

TEST_F(Weapons, ShotgunMarksStayInsideTheScratchArea)
{
    for (int shot = 0; shot < 20; ++shot) {
        weapon = Shotgun;
        fireWeapon(320, 240);
    }
    int marks = 0;
    // Scans two pixels beyond the 60x60 area above, below and to the right; on the left it starts
    // at the pool's edge.
    for (int y = 545; y < 609; ++y) {
        for (int x = 0; x < 62; ++x) {
            const COLORREF c = pixelAt(poolSurface, x, y);
            const bool inside = x < 60 && y >= 547 && y < 607;
            if (!inside) {
                ASSERT_EQ(c, transparentColor) << x << "," << y;
            } else if (c != transparentColor) {
                ++marks;
                EXPECT_EQ(GetRValue(c), GetGValue(c));
                EXPECT_EQ(GetRValue(c), GetBValue(c));
                EXPECT_LE(GetRValue(c), 150);
            }
        }
    }
    // Without this the test would pass if no marks were made at all.
    EXPECT_GT(marks, 100);
}

TEST_F(Weapons, ShotgunPelletsOffTheScreenMakeNoMark)
{
    for (int shot = 0; shot < 20; ++shot) {
        weapon = Shotgun;
        // The bottom left corner of the screen. The aim point maps to (30, 577) in the pool, the
        // middle of the scratch area, so marks may lie only to the right of it and above, its own
        // row and column included.
        fireWeapon(0, 479);
    }
    // Only pellets with dx >= 0 and dy <= 0 stay on the screen.
    int marks = 0;
    for (int y = 547; y < 607; ++y) {
        for (int x = 0; x < 60; ++x) {
            if (pixelAt(poolSurface, x, y) == transparentColor)
                continue;
            ++marks;
            EXPECT_GE(x, 30) << x << "," << y;
            EXPECT_LE(y, 577) << x << "," << y;
        }
    }
    // A lower bar than for a shot in mid-screen, as most offsets from the corner fall outside the
    // screen.
    EXPECT_GT(marks, 20);
}

} // namespace

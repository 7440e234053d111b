// What the pasture sounds like: each weapon's report, the bleats, the
// rubber bounce and the targeting computer's ticks and chime.
#include "draws.h"
#include "game/sheep.h"
#include "game/targeting.h"
#include "game/weapons.h"
#include "heard.h"
#include "scene.h"

#include <gtest/gtest.h>

namespace {

using testdraws::exactly;

// Fires weapons and steps the sheep and the targeting computer, then compares the slots that Heard
// reads from the sound log with the expected ones. These numbers are positions in gameSounds in
// heard.h, so a change of order there must be made here too. Each call of heard.slots() takes the
// plays since the last one and lets them run out, so every case starts from silence.
constexpr int gunshot = 0, baa2 = 1, baa = 2, baa3 = 3, boing = 5, ding = 6, tink = 7, rifle = 8, railgun = 9,
              rocket = 10;

class Sounds : public testscene::Scene {
  protected:
    void SetUp() override
    {
        Scene::SetUp();
        setFrame(blastSprite, frBlastArea);
        heard.start();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the sounds go before the surfaces.
        heard.stop();
        Scene::TearDown();
    }
    testheard::Heard heard;
};

TEST_F(Sounds, EveryWeaponSoundsOnceAtTheEndOfItsShotHitOrMiss)
{
    struct Case {
        uint16_t weapon;
        std::vector<int> want;
    };
    for (bool onSheep : {false, true}) {
        for (const Case& c :
             {Case{0, {rifle}}, Case{1, {gunshot}}, Case{2, {railgun}}, Case{3, {rocket}}, Case{4, {}}}) {
            // Puts back the sheep that the last case knocked or removed.
            testpasture::resetPasture();
            // On an all-white buffer the pixel test passes everywhere, so only the sheep's
            // presence decides a hit. The point (350, 300) lies on the sheep parked at (300, 240).
            fillColor(backBuffer, RGB(255, 255, 255), nullptr);
            if (!onSheep) {
                for (Actor& s : sheep)
                    s.state = Absent;
            }
            weapon = Weapon(c.weapon);
            fireWeapon(350, 300);
            EXPECT_EQ(heard.slots(), c.want) << "weapon " << c.weapon << (onSheep ? " on a sheep" : " missing");
        }
    }
}

TEST_F(Sounds, RandomBleatPicksOneOfTheThreeBaas)
{
    struct Case {
        int32_t r;
        int slot;
    };
    for (const Case& c : {Case{0, baa}, Case{1, baa2}, Case{2, baa3}}) {
        // seedFor rewinds the generator, so the bleat's own draw is the one that gives r. Draw and
        // slot differ: 0 plays BAA, which is slot 2.
        testdraws::seedFor({exactly(0, 2, c.r)});
        randomBleat();
        EXPECT_EQ(heard.slots(), std::vector<int>{c.slot}) << "r " << c.r;
    }
}

TEST_F(Sounds, RubberSheepBoingWhenTheyBounceAndAreSilentOtherwise)
{
    for (int32_t rubber : {0, 1}) {
        testpasture::resetPasture();
        rubberSheep = rubber;
        Actor& s = sheep[0];
        s.state = LeapInPlace;
        // A timer of 1 makes the next update step this sheep; the other two are parked with 1000
        // and only count down.
        s.timer = 1;
        s.row = 1;
        s.vy = -14;
        s.y = 230;
        updateSheep();
        EXPECT_EQ(heard.slots(), rubber ? std::vector<int>{boing} : std::vector<int>{}) << "rubber " << rubber;
    }
}

TEST_F(Sounds, TargetingTicksTwentyFourTimesThenChimesOnce)
{
    targetingComputer = 1;
    targetSheep = 1;
    targetingCountdown = 25;
    std::vector<int> all;
    for (int frame = 0; frame < 30; ++frame) {
        updateTargetingComputer();
        // Read after every frame: a tick played while the last one still sounds would be logged
        // twice.
        for (int slot : heard.slots())
            all.push_back(slot);
        if (frame == 24) {
            EXPECT_EQ(all.back(), ding) << "the chime comes with the 25th frame";
        }
    }
    // A countdown of 25 gives ticks in frames 0 to 23 and the chime in frame 24; frames 25 to 29
    // must add nothing.
    std::vector<int> want(24, tink);
    want.push_back(ding);
    EXPECT_EQ(all, want);
}

} // namespace

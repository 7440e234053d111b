// Real clicks on real sheep: each weapon fired at a sheep's white wool hits
// it, throws debris, sounds, cools down and starts its effect; a point
// weapon fired off the wool inside the hit box misses where the railgun hits.
#include "play_run.h"

#include "game/world.h"
#include "media/sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct WeaponCase {
    char key;
    uint16_t weapon;
    int32_t cooldown;
    const char* sound;
    int knockScale; // the rocket doubles the knock's speeds
};

const WeaponCase weapons[] = {
    {'1', 0, 10, "RIFLE", 1},
    {'2', 1, 15, "GUNSHOT", 1},
    {'3', 2, 25, "RAILGUN", 1},
    {'4', 3, 25, "ROCKET", 2},
};

void PrintTo(const WeaponCase& c, std::ostream* out)
{
    *out << c.sound;
}

// The effect the weapon started, as it stands right after the shot.
std::optional<Sprite> startedEffect(const WeaponCase& c, POINT aim)
{
    switch (c.weapon) {
    case 1:
        EXPECT_EQ(blastFrames, 6);
        EXPECT_EQ(blastSprite.x, aim.x - 30);
        EXPECT_EQ(blastSprite.y, aim.y - 30);
        return blastSprite;
    case 2:
        EXPECT_EQ(beam.state, Beam1);
        EXPECT_EQ(beam.x, aim.x);
        EXPECT_EQ(beam.y, aim.y);
        EXPECT_EQ(beam.timer, 1);
        return beam;
    case 3:
        EXPECT_EQ(explosion.state, Explode1);
        EXPECT_EQ(explosion.x, aim.x);
        EXPECT_EQ(explosion.y, aim.y);
        EXPECT_EQ(explosion.timer, 2);
        return explosion;
    default:
        EXPECT_EQ(blastFrames, -1);
        EXPECT_EQ(beam.state, Absent);
        EXPECT_EQ(explosion.state, Absent);
        return std::nullopt;
    }
}

int debrisInFlight()
{
    int flying = 0;
    for (const Actor& d : debris)
        flying += d.state != 0;
    return flying;
}

class ShotsTest : public testing::TestWithParam<WeaponCase> {};

TEST_P(ShotsTest, AShotAtTheWoolHits)
{
    const WeaponCase c = GetParam();
    play::PlayRun program;
    int shotFrame = 0;
    int seenFrame = 0;
    std::optional<Sprite> effect;
    program.everyFrame([&](int frame) {
        play::skipIntroAndStart(frame);
        if (frame == 3)
            headless::typeChar(c.key);
        if (shotFrame && frame == shotFrame + 1) {
            if (effect) {
                int opaque = 0;
                EXPECT_TRUE(play::pictureShows(headless::lastPicture(), *effect, &opaque))
                    << "the effect is not on the screen in the frame after the shot";
                EXPECT_GT(opaque, 0);
            }
            seenFrame = frame;
            return false;
        }
        if (shotFrame || !gameRunning || shotCooldown != 0)
            return frame < 6000;
        for (int i = 0; i < 3; ++i) {
            if (!play::onThePasture(sheep[i]))
                continue;
            const std::optional<POINT> aim = play::woolPoint(i);
            if (!aim)
                continue;
            shotFrame = frame;
            const int row = sheep[i].row;
            const int flyingBefore = debrisInFlight();
            const size_t mark = play::soundMark();
            headless::click(aim->x, aim->y);
            play::PlayRun::afterInput([&, i, row, flyingBefore, mark, aim] {
                const Actor& s = sheep[i];
                EXPECT_GE(s.state, Tumble1);
                EXPECT_LE(s.state, Tumble3);
                EXPECT_EQ(s.timer, 1);
                EXPECT_GE(s.vy, -25 * c.knockScale);
                EXPECT_LE(s.vy, -10 * c.knockScale);
                EXPECT_EQ(shotCooldown, c.cooldown);
                EXPECT_EQ(play::soundsSince(mark), std::vector<std::string>{c.sound});
                int spawned = 0;
                for (const Actor& d : debris) {
                    if (d.state == 0 || d.y != aim->y - 10)
                        continue;
                    ++spawned;
                    EXPECT_TRUE(d.state == DebrisA || d.state == DebrisB);
                    EXPECT_EQ(d.row, row);
                    EXPECT_EQ(d.x, d.mirrored ? aim->x - 5 : aim->x + 5);
                }
                EXPECT_EQ(spawned, debrisInFlight() - flyingBefore);
                EXPECT_GT(spawned, 0) << "no debris flew from the hit";
                EXPECT_LE(spawned, 5);
                effect = startedEffect(c, *aim);
            });
            break;
        }
        return frame < 6000;
    });
    EXPECT_EQ(program.run(), 0);
    ASSERT_GT(shotFrame, 0) << "no sheep showed its wool";
    EXPECT_EQ(seenFrame, shotFrame + 1);
}

INSTANTIATE_TEST_SUITE_P(EachWeapon, ShotsTest, testing::ValuesIn(weapons),
                         [](const testing::TestParamInfo<WeaponCase>& info) { return std::string(info.param.sound); });

// The first frame at which a sheep on the pasture shows a clear point of its
// hit box, that point, and the sheep's state there.
struct ClearShot {
    int frame = 0;
    int sheepIndex = -1;
    POINT aim = {};
    int32_t state = 0;
    int32_t x = 0;
    size_t soundMark = 0;
};

// Plays with the weapon of `key` and clicks at the first clear point, or at
// `planned` when it is given; `afterShot` looks at the moment after the click.
ClearShot shootOffTheWool(char key, const ClearShot* planned, std::function<void(const ClearShot&)> afterShot)
{
    play::PlayRun program;
    ClearShot shot;
    program.everyFrame([&](int frame) {
        play::skipIntroAndStart(frame);
        if (frame == 3)
            headless::typeChar(key);
        if (shot.frame)
            return false;
        if (planned && frame == planned->frame) {
            shot = *planned;
        } else if (!planned && gameRunning && shotCooldown == 0) {
            for (int i = 0; i < 3 && !shot.frame; ++i) {
                if (!play::onThePasture(sheep[i]))
                    continue;
                if (std::optional<POINT> aim = play::clearPoint(i))
                    shot = {frame, i, *aim, sheep[i].state, sheep[i].x};
            }
        }
        if (shot.frame) {
            EXPECT_EQ(sheep[shot.sheepIndex].state, shot.state) << "the replay went another way";
            EXPECT_EQ(sheep[shot.sheepIndex].x, shot.x);
            shot.soundMark = play::soundMark();
            headless::click(shot.aim.x, shot.aim.y);
            play::PlayRun::afterInput([&] { afterShot(shot); });
        }
        return frame < 6000;
    });
    EXPECT_EQ(program.run(), 0);
    return shot;
}

TEST(OffTheWoolTest, APointWeaponMissesWhereTheRailgunHits)
{
    const ClearShot sniper = shootOffTheWool('1', nullptr, [](const ClearShot& shot) {
        EXPECT_EQ(sheep[shot.sheepIndex].state, shot.state) << "the sniper hit off the wool";
        EXPECT_EQ(shotCooldown, 10);
        EXPECT_EQ(play::soundsSince(shot.soundMark), std::vector<std::string>{"RIFLE"});
        for (const Actor& d : debris)
            EXPECT_EQ(d.state, 0);
    });
    ASSERT_GT(sniper.frame, 0) << "no sheep showed a clear point";

    // The same game again, the railgun chosen instead: the same sheep is in
    // the same place at the same frame, and this time it is hit.
    const ClearShot railgun = shootOffTheWool('3', &sniper, [](const ClearShot& shot) {
        EXPECT_GE(sheep[shot.sheepIndex].state, Tumble1);
        EXPECT_LE(sheep[shot.sheepIndex].state, Tumble3);
        EXPECT_EQ(beam.state, Beam1);
    });
    EXPECT_EQ(railgun.frame, sniper.frame);
}

} // namespace

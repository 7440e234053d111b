// Changing the weapon: a new one resets the shot cooldown and sounds
// "CHANGE"; the one already in hand changes nothing and stays silent.
#include "app/game_commands.h"
#include "game/heard.h"
#include "state/globals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int slotChange = 11;

TEST(SelectWeaponTest, OnlyANewWeaponResetsTheCooldownAndSounds)
{
    headless::install();
    soundEffects = 1;
    testheard::Heard heard;
    heard.start();
    struct Case {
        uint16_t from, to;
        bool changes;
    };
    const Case cases[] = {{0, 1, true}, {1, 3, true}, {3, 0, true}, {2, 2, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        weapon = Weapon(c.from);
        shotCooldown = 4;
        selectWeapon(Weapon(c.to));
        EXPECT_EQ(weapon, c.to);
        EXPECT_EQ(shotCooldown, c.changes ? 15 : 4);
        EXPECT_EQ(heard.slots(), c.changes ? std::vector<int>{slotChange} : std::vector<int>{});
    }
    heard.stop();
}

} // namespace

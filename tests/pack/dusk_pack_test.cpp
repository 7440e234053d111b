// The example pack: the shipped game screen turned into a dusk pasture by a
// script (scenery, clouds, shadows and effects darkened and warmed, the sheep
// untouched), packed, checked, and played through a short seeded game with
// the pack as the data folder.
#include "pack_tool.h"

#include "frames.h"
#include "game/world.h"
#include "program/data_folders.h"
#include "play/play_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace packtest;

namespace {

bool inSheepFrame(int x, int y)
{
    const auto& frames = art::pool(art::PoolId::Game).frames;
    return std::any_of(frames.begin(), frames.end(), [&](const art::Frame& f) {
        return f.ink == art::Ink::Sheep && x >= f.left && x <= f.right && y >= f.top && y <= f.bottom;
    });
}

// Evening light: darker, warmer, and never near pure black, pure white or the
// key blue, even at 16 bits.
uint32_t dusk(uint32_t c)
{
    int r = int(c >> 16 & 255), g = int(c >> 8 & 255), b = int(c & 255);
    int nr = r * 66 / 100 + 30, ng = g * 50 / 100 + 14, nb = b * 46 / 100 + 28;
    return uint32_t(nr) << 16 | uint32_t(ng) << 8 | uint32_t(nb);
}

void makeDusk(const std::string& folder)
{
    Png pool = readPng(folder + "/GAMEPOOL.png");
    for (int y = 0; y < pool.height; ++y)
        for (int x = 0; x < pool.width; ++x)
            if (pool.at(x, y) != 0x0000FF && !inSheepFrame(x, y))
                pool.at(x, y) = dusk(pool.at(x, y));
    writePng(pool, folder + "/GAMEPOOL.png");
}

uint32_t screenPixel(const headless::Picture& p, int x, int y)
{
    return p.client(x, y) & 0xFFFFFF;
}

} // namespace

TEST(DuskPack, IsPackedCheckedAndPlayedWithItsSceneryInTheGameAndItsSheepStillHit)
{
    Scratch scratch;
    ASSERT_EQ(runPack({"extract", shipped("Radido.dll"), scratch.path("dusk-files")}).status, 0);
    makeDusk(scratch.path("dusk-files"));
    std::filesystem::create_directory(scratch.path("dusk"));
    Outcome built = runPack({"build", scratch.path("dusk-files"), scratch.path("dusk/Radido.dll")});
    ASSERT_EQ(built.status, 0) << built.err;
    std::filesystem::copy_file(shipped("Diradedi.dll"), scratch.path("dusk/Diradedi.dll"));
    for (const char* module : {"dusk/Radido.dll", "dusk/Diradedi.dll"}) {
        Outcome checked = runPack({"check", scratch.path(module)});
        EXPECT_EQ(checked.status, 0) << checked.err;
    }
    // The README's picture of the pack is taken from a copy kept here.
    if (const char* keep = std::getenv("WOOLBLAST_KEEP_DUSK_PACK"))
        std::filesystem::copy(scratch.path("dusk"), keep,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    Png duskPool = readPng(scratch.path("dusk-files/GAMEPOOL.png"));
    const art::Frame& near = art::frame(art::PoolId::Game, "nearScenery");

    wb::setDataFolder(scratch.path("dusk").c_str());
    play::PlayRun program;
    bool sceneryShown = false, hit = false;
    char modulePath[512] = {};
    program.everyFrame([&](int frame) {
        play::skipIntroAndStart(frame);
        if (!gameRunning || frame < 40)
            return frame < 6000;
        if (!sceneryShown) {
            GetModuleFileNameA(resourceModule, modulePath, sizeof modulePath);
            // The near scenery as the pack paints it, but where sheep stand in front.
            headless::Picture picture = headless::lastPicture();
            int matching = 0, opaque = 0;
            for (int y = near.top; y <= near.bottom; y += 5)
                for (int x = near.left; x <= near.right; x += 5) {
                    uint32_t c = duskPool.at(x, y);
                    if (c == 0x0000FF)
                        continue;
                    ++opaque;
                    matching += screenPixel(picture, x - near.left, y - near.top) == c;
                }
            sceneryShown = opaque > 1000 && matching * 10 > opaque * 8;
        }
        if (hit || shotCooldown != 0)
            return !hit && frame < 6000;
        for (int i = 0; i < 3; ++i) {
            if (!play::onThePasture(sheep[i]))
                continue;
            if (std::optional<POINT> aim = play::woolPoint(i)) {
                headless::click(aim->x, aim->y);
                play::PlayRun::afterInput([&, i] { hit = sheep[i].state >= Tumble1 && sheep[i].state <= Tumble3; });
                break;
            }
        }
        return frame < 6000;
    });
    EXPECT_EQ(program.run(), 0);
    wb::setDataFolder(nullptr);
    EXPECT_EQ(std::filesystem::path(modulePath).parent_path(), std::filesystem::canonical(scratch.path("dusk")));
    EXPECT_TRUE(sceneryShown) << "the pasture did not show the dusk scenery";
    EXPECT_TRUE(hit) << "no sheep was hit on its wool";
}

// Every picture the player sees is the same whether the layer keeps its
// frames and leaves alone what would be drawn again, or draws everything:
// over the recorded game, and over a long random session with size changes,
// Super Size!, the about screen, the targeting computer, Low Gravity and
// surfaces lost now and then.
#include "abuse/random_session.h"
#include "app/program_run.h"
#include "gfx/controls.h"
#include "recorded_game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iostream>
#include <string_view>
#include <vector>

namespace {

// The main window's picture as shown, menu bar and all, in one number.
uint64_t pictureHash()
{
    const headless::Picture picture = headless::lastPicture();
    const std::string_view bytes(reinterpret_cast<const char*>(picture.pixels.data()),
                                 picture.pixels.size() * sizeof(uint32_t));
    return std::hash<std::string_view>{}(bytes) ^ static_cast<uint64_t>(picture.width) << 48 ^
           static_cast<uint64_t>(picture.menuBarHeight) << 40;
}

std::vector<uint64_t> recordedGamePictures()
{
    app_test::ProgramRun program;
    std::vector<uint64_t> pictures;
    headless::onPresent([&pictures](int) { pictures.push_back(pictureHash()); });
    program.everyFrame([](int frame) {
        const auto& input = scenarios::recordedInput();
        if (auto action = input.find(frame); action != input.end())
            action->second();
        return frame < scenarios::recordedFrames;
    });
    EXPECT_EQ(program.run(), 0);
    return pictures;
}

std::vector<uint64_t> randomSessionPictures()
{
    std::vector<uint64_t> pictures;
    abuse::RandomSessionOptions options;
    options.losesSurfaces = true;
    options.everyPicture = [&pictures] { pictures.push_back(pictureHash()); };
    const abuse::RandomSessionReport report = abuse::runRandomSession(20270104, 6000, options);
    EXPECT_EQ(report.broken, "");
    EXPECT_GT(report.superSizes, 0);
    EXPECT_GT(report.aboutScreens, 0);
    EXPECT_GT(report.gamesStarted, 0);
    return pictures;
}

// Runs a session kept and then drawn whole; the kept run must have left
// some tiles alone, or it compared nothing.
void expectSamePictures(std::vector<uint64_t> (*session)())
{
    const wb::RetainedCounts before = wb::retainedCounts();
    const std::vector<uint64_t> kept = session();
    const wb::RetainedCounts after = wb::retainedCounts();
    wb::retainRegions(false);
    const std::vector<uint64_t> drawn = session();
    wb::retainRegions(true);
    const uint64_t tiles = after.tiles - before.tiles, notDrawn = after.tilesNotDrawn - before.tilesNotDrawn;
    EXPECT_GT(notDrawn, 0u) << "no tile was left alone";
    std::cout << "frames kept " << after.frames - before.frames << ", unchanged "
              << after.framesUnchanged - before.framesUnchanged << "; tiles left alone " << notDrawn << " of "
              << tiles << "\n";
    ASSERT_EQ(kept.size(), drawn.size());
    for (size_t i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i], drawn[i]) << "picture " << i + 1 << " of " << kept.size() << " differs";
}

TEST(KeptFramesTest, TheRecordedGameLooksTheSameKeptOrDrawnWhole)
{
    expectSamePictures(recordedGamePictures);
}

TEST(KeptFramesTest, ARandomSessionLooksTheSameKeptOrDrawnWhole)
{
    expectSamePictures(randomSessionPictures);
}

} // namespace

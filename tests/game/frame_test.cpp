// One frame of the pasture: the background, the drawing order of rows and
// scenery, shadows, the end of a game, the cooldown and the pellet pattern.
#include "draws.h"
#include "game/world.h"
#include "media/sounds.h"
#include "scene.h"
#include "screens/screen_state.h"

#include <gtest/gtest.h>

namespace {

using testpasture::sameFrame;
using testscene::Scene;
using testsurfaces::fill;
using testsurfaces::pixelAt;

// The background colours: sky down to screen row 249, grass from row 250. The two scenery colours
// are painted into the pictures by the tests, so that one pixel tells which layer is on top.
constexpr COLORREF sky = RGB(0, 156, 247);
constexpr COLORREF grass = RGB(0, 132, 0);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF farScenery = RGB(120, 90, 60);
constexpr COLORREF nearScenery = RGB(60, 90, 120);

// Sets up a frame in which nothing but the sheep and the background shows unless a test asks for
// it, so that single pixels can be compared with exact colours.
class GameFrame : public Scene {
  protected:
    void SetUp() override
    {
        // Runs first, so that the values set below stand over whatever the base fixture leaves.
        Scene::SetUp();
        setFrame(screenSprite1, frFarScenery);
        setFrame(screenSprite2, frNearScenery);
        setFrame(blastSprite, frBlastArea);
        screenSprite1.x = screenSprite1.y = screenSprite2.x = screenSprite2.y = 0;
        // -1 means that no pattern is pending. 0 would not do, because it makes the next gameFrame
        // wipe the pattern's picture.
        blastFrames = -1;
        // A wait this long keeps the clouds out of the few frames a test runs.
        for (Actor& c : clouds) {
            c.state = Waiting;
            c.timer = 1000;
        }
        // Every sheep picture of frStand is pure white.
        fill(poolSurface, white, 60, 547, 168, 621);
    }
};

TEST_F(GameFrame, BetweenGamesTheSceneLivesButNoSheepIsSteppedOrDrawn)
{
    gameRunning = 0;
    Actor& s = sheep[0];
    s.state = Walk1;
    // With a timer of 1 the sheep would be due in this very frame if sheep were stepped, so its
    // unchanged state and x mean something.
    s.timer = 1;
    setFrame(s, frStand);
    s.x = 100;
    s.y = 300;
    s.row = 2;
    // Due to come back in this frame, which shows that the clouds are updated even between games.
    clouds[0].timer = 1;
    gameFrame();
    EXPECT_EQ(s.state, Walk1);
    EXPECT_EQ(s.x, 100);
    EXPECT_EQ(pixelAt(backBuffer, 10, 10), sky);
    EXPECT_EQ(pixelAt(backBuffer, 639, 249), sky);
    EXPECT_EQ(pixelAt(backBuffer, 0, 250), grass);
    // Standing at (100, 300), the sheep's picture would start at row 340 and cover this point.
    EXPECT_EQ(pixelAt(backBuffer, 150, 360), grass) << "no sheep drawn";
    EXPECT_EQ(clouds[0].state, Drifting) << "clouds go on";
}

TEST_F(GameFrame, RowsAreDrawnBetweenTheirSceneryPictures)
{
    fill(poolSurface, farScenery, 0, 0, 640, 136);          // screen rows 190..325
    fill(poolSurface, nearScenery, 0, 136 + 150, 200, 547); // screen rows 150..410, columns 0..199
    struct Case {
        int32_t row;
        int32_t x;
        COLORREF seen;
    };
    // The point looked at is (x + 50, 260), where the far scenery lies under both columns and the
    // near scenery only under x 50. The cases together give the order: row 0, far scenery, row 1,
    // near scenery, row 2.
    for (const Case& c :
         {Case{0, 300, farScenery}, Case{1, 300, white}, Case{1, 50, nearScenery}, Case{2, 50, white}}) {
        testpasture::resetPasture();
        Actor& s = sheep[0];
        testpasture::park(s);
        s.row = c.row;
        s.x = c.x;
        s.y = 200; // picture at rows 240..313
        sheep[1].state = sheep[2].state = Absent;
        gameFrame();
        EXPECT_EQ(pixelAt(backBuffer, c.x + 50, 260), c.seen) << "row " << c.row << " at " << c.x;
    }
}

TEST_F(GameFrame, ShadowsStayOnTheGroundAndGoWhenTheSheepIsLowOrHidden)
{
    struct Case {
        int32_t state, row, y, vy;
        bool shadow;
        const Frame* frame;
    };
    // Tumble3 at y 330 and 331 marks the limit in row 0: one pixel lower and the shadow goes. The
    // last two cases are peeking states that cast none, although PeekHighFall does.
    for (const Case& c :
         {Case{Stand, 1, 240, 0, true, &frShadowStand}, Case{LeapInPlace, 2, 100, 8, true, &frShadowLeapUp},
          Case{Tumble3, 0, 330, 3, true, &frShadowTumbleC}, Case{Tumble3, 0, 331, 3, false, nullptr},
          Case{PeekHighFall, 1, 100, 3, true, &frShadowTumbleA}, Case{PeekHighLook, 2, 100, 0, false, nullptr},
          Case{PeekLowEmerge2, 1, 240, 0, false, nullptr}}) {
        testpasture::resetPasture();
        Sprite& shadow = shadowSprites[1];
        // A frame and position that no case expects. When no shadow is due the sprite is left
        // untouched, so x still being -1 is the sign of that.
        shadow.setFrame(1, 2, 3, 4, 5, 6);
        shadow.x = shadow.y = -1;
        Actor& s = sheep[1];
        s.state = c.state;
        s.timer = 100;
        s.row = c.row;
        s.x = 222;
        s.y = c.y;
        s.vy = c.vy;
        s.mirrored = 1;
        drawSheepShadows();
        if (c.shadow) {
            // The shadow takes its x and facing from the sheep but its y from the row, so a
            // leaping sheep at y 100 still has it on the ground.
            EXPECT_EQ(shadow.y, rowGroundY[c.row]) << "state " << c.state;
            EXPECT_EQ(shadow.x, 222);
            EXPECT_EQ(shadow.mirrored, 1);
            EXPECT_TRUE(sameFrame(shadow, *c.frame)) << "state " << c.state;
        } else {
            EXPECT_EQ(shadow.x, -1) << "state " << c.state << " y " << c.y;
        }
    }
}

TEST_F(GameFrame, AnEndedGameFinishesOnceEverySheepIsAbsent)
{
    // Any cursor but the arrow will do, so that the arrow at the end must have been set by the
    // frame that finished the game.
    SetCursor(LoadCursorA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(102)));
    ASSERT_FALSE(headless::cursorIsArrow());
    gameEnding = 1;
    for (Actor& s : sheep)
        s.state = Absent;
    // One sheep still tumbling must hold the game open, even out of sight above the screen, since
    // it will come down again.
    sheep[2].state = Tumble1;
    sheep[2].y = -300; // above the screen: not gone
    sheep[2].timer = 1000;
    gameFrame();
    EXPECT_EQ(gameRunning, 1);
    EXPECT_EQ(gameEnding, 1);
    sheep[2].state = Absent;
    gameFrame();
    EXPECT_EQ(gameRunning, 0);
    EXPECT_EQ(gameEnding, 0);
    EXPECT_TRUE(headless::cursorIsArrow());
}

TEST_F(GameFrame, CooldownRunsDownToZero)
{
    shotCooldown = 2;
    // The repeated 0 shows that the count stops there and does not go negative.
    for (int32_t want : {1, 0, 0}) {
        gameFrame();
        EXPECT_EQ(shotCooldown, want);
    }
}

TEST_F(GameFrame, PelletPatternShowsForSixFramesAndIsWipedInTheSeventh)
{
    constexpr COLORREF clean = RGB(10, 200, 10);
    constexpr COLORREF mark = RGB(90, 90, 90);
    // The clean block lies directly below the pattern's picture, 60 by 60 pixels at (0, 547). The
    // wipe copies it up, which is why pixels (30, 577) and (59, 606) turn this colour.
    fill(poolSurface, clean, 0, 607, 60, 667);
    // A single pixel, 30 across and 30 down in the pattern's picture, so with the sprite at (400,
    // 100) it shows at (430, 130).
    fill(poolSurface, mark, 30, 577, 31, 578);
    blastSprite.x = 400;
    blastSprite.y = 100;
    blastFrames = 6;
    for (int frame = 1; frame <= 6; ++frame) {
        gameFrame();
        EXPECT_EQ(blastFrames, 6 - frame);
        EXPECT_EQ(pixelAt(backBuffer, 430, 130), mark) << "frame " << frame;
    }
    // The count reached 0 in the sixth frame; this call finds the 0, wipes the picture and sets
    // -1, so later frames do neither.
    gameFrame();
    EXPECT_EQ(blastFrames, -1);
    EXPECT_EQ(pixelAt(backBuffer, 430, 130), sky) << "not drawn in the frame that wipes it";
    EXPECT_EQ(pixelAt(poolSurface, 30, 577), clean);
    EXPECT_EQ(pixelAt(poolSurface, 59, 606), clean);
    EXPECT_EQ(pixelAt(poolSurface, 60, 577), white) << "the sheep frame beside it is untouched";
    EXPECT_EQ(pixelAt(poolSurface, 0, 546), transparentColor);
}

TEST_F(GameFrame, StartGameSendsEverySheepAwayForAWhileAndFreesTheDebris)
{
    for (Actor& p : debris) {
        p.state = DebrisB;
        p.colorKeyed = 0;
    }
    gameRunning = 0;
    gamePhase = Idle;
    using testdraws::any;
    const std::vector<int32_t> v =
        testdraws::seedFor({any(0, 2), any(0, 300), any(0, 2), any(0, 300), any(0, 2), any(0, 300)});
    startGame();
    EXPECT_EQ(gameRunning, 1);
    EXPECT_EQ(gamePhase, Playing);
    for (const Actor& p : debris) {
        EXPECT_EQ(p.state, 0);
        EXPECT_EQ(p.colorKeyed, 1);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sheep[i].state, Absent);
        EXPECT_EQ(sheep[i].row, v[2 * i]) << "each sheep draws its row, then its wait";
        EXPECT_EQ(sheep[i].timer, v[2 * i + 1]);
    }
    // Six draws and no more: freeing the debris must not use the generator.
    EXPECT_EQ(testdraws::sentinel(), v.back());
}

TEST_F(GameFrame, LoadingTheGameScreenFramesItsPicturesAndMirrorsTheEffects)
{
    // Everything the load should set is first given a wrong value, so a check can't pass on what
    // an earlier test left.
    beam.mirrored = explosion.mirrored = 0;
    screenSprite1.setFrame(1, 1, 1, 1, 1, 1);
    screenSprite2.setFrame(1, 1, 1, 1, 1, 1);
    screenSprite1.x = screenSprite1.y = screenSprite2.x = screenSprite2.y = 7;
    phaseCounter = 99;
    sizeMode = Large;
    // The sound names must be filled in even when there is no sound to play.
    soundAvailable = 0;
    releaseScreenResources();
    ASSERT_TRUE(loadGameScreen());
    EXPECT_NE(resourceModule, nullptr);
    EXPECT_NE(poolSurface, nullptr);
    EXPECT_TRUE(sameFrame(screenSprite1, frFarScenery));
    EXPECT_TRUE(sameFrame(screenSprite2, frNearScenery));
    EXPECT_TRUE(sameFrame(blastSprite, frBlastArea));
    for (const Sprite* s : {&screenSprite1, &screenSprite2}) {
        EXPECT_EQ(s->x, 0);
        EXPECT_EQ(s->y, 0);
    }
    EXPECT_EQ(beam.mirrored, 1) << "centred on the shot by its offset";
    EXPECT_EQ(explosion.mirrored, 1);
    EXPECT_EQ(phaseCounter, 0) << "the slide-in starts";
    // The order matters, since a sound is played by its slot number.
    const char* names[] = {"GUNSHOT", "BAA2", "BAA",   "BAA3",    "LAUGH",  "BOING",
                           "DING",    "TINK", "RIFLE", "RAILGUN", "ROCKET", "CHANGE"};
    for (int slot = 0; slot < soundSlotCount; ++slot)
        EXPECT_STREQ(soundNames[slot], names[slot]) << "slot " << slot;
    releaseScreenResources();
}

} // namespace

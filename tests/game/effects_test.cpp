// Debris in flight, drifting clouds, and the explosion's and beam's pictures
// frame by frame.
#include "draws.h"
#include "game/effects.h"
#include "scene.h"

#include <gtest/gtest.h>

namespace {

using testdraws::any;
using testpasture::sameFrame;
using testscene::Scene;
using testsurfaces::fill;

// The look doubles as the state, and a timer of 1 makes the next updateDebrisRow for its row step
// the piece. The rising picture is set whatever vy is, so a case that expects another one shows
// that the update chose it.
Actor& piece(int i, int32_t look, int32_t row, int32_t x, int32_t y, int32_t vx, int32_t vy)
{
    Actor& p = debris[i];
    p.state = look;
    p.timer = 1;
    p.row = row;
    p.x = x;
    p.y = y;
    p.vx = vx;
    p.vy = vy;
    setFrame(p, look == DebrisA ? frDebrisARising : frDebrisBRising);
    return p;
}

// The picture follows the speed after the step: vy -4 becomes -3 and still shows rising, -3
// becomes -2 and shows turning, 1 becomes 2 and is still turning, 2 becomes 3 and shows falling.
TEST_F(Scene, DebrisFrameFollowsItsLookAndSpeed)
{
    struct Case {
        int32_t look, vy;
        const Frame* want;
    };
    for (const Case& c :
         {Case{DebrisA, -4, &frDebrisARising}, Case{DebrisA, -3, &frDebrisATurning},
          Case{DebrisA, 1, &frDebrisATurning}, Case{DebrisA, 2, &frDebrisAFalling}, Case{DebrisB, -4, &frDebrisBRising},
          Case{DebrisB, -2, &frDebrisBTurning}, Case{DebrisB, 2, &frDebrisBFalling}}) {
        Actor& p = piece(0, c.look, 2, 100, 100, 2, c.vy);
        updateDebrisRow(2);
        EXPECT_EQ(p.vy, c.vy + 1);
        EXPECT_EQ(p.x, 102);
        // The move uses the speed from before gravity adds 1, so vy -4 takes y from 100 to 96.
        EXPECT_EQ(p.y, 100 + c.vy);
        EXPECT_TRUE(sameFrame(p, *c.want)) << "look " << c.look << " vy " << p.vy;
    }
}

// The pass for row 1 brings vy to 0, which moves the piece to row 2, so the later pass for row 2
// finds it again. That second step moves y by 0 before vy becomes 1.
TEST_F(Scene, DebrisAtTheTopMovesToTheFrontRowAndIsSteppedAgainThere)
{
    Actor& p = piece(3, DebrisA, 1, 100, 100, 3, -1);
    updateDebrisRow(0);
    EXPECT_EQ(p.x, 100) << "another row's pass leaves it alone";
    updateDebrisRow(1);
    EXPECT_EQ(p.row, 2);
    EXPECT_EQ(p.vy, 0);
    EXPECT_EQ(p.x, 103);
    EXPECT_EQ(p.y, 99);
    updateDebrisRow(2);
    EXPECT_EQ(p.x, 106) << "the front row's pass of the same frame steps it again";
    EXPECT_EQ(p.y, 99);
    EXPECT_EQ(p.vy, 1);
    EXPECT_EQ(p.timer, 1);
}

// The limits apply after the move: y reaches 480, x reaches 640, or x reaches -10, where the
// ten-pixel-wide piece is wholly off the left. At y -420 the piece is kept, since it will fall
// back into view.
TEST_F(Scene, DebrisIsFreedOnlyWhenItLeavesAtASideOrTheBottom)
{
    struct Case {
        int32_t x, y, vx, vy;
        bool freed;
    };
    for (const Case& c : {Case{300, 475, 0, 5, true}, Case{635, 100, 5, -5, true}, Case{-5, 100, -5, -5, true},
                          Case{300, -400, 0, -20, false}, Case{300, 470, 0, 5, false}}) {
        Actor& p = piece(0, DebrisB, 2, c.x, c.y, c.vx, c.vy);
        updateDebrisRow(2);
        EXPECT_EQ(p.state == 0, c.freed) << c.x << "," << c.y;
    }
}

TEST_F(Scene, DebrisPieceIsDrawnWhereItFlies)
{
    // The source picture is 10 by 12 pixels, right and bottom edges excluded, so after the move to
    // y 190 the piece covers 300 to 309 across and 190 to 201 down.
    fill(poolSurface, RGB(200, 100, 50), 617, 731, 627, 743);
    Actor& p = piece(0, DebrisA, 2, 300, 200, 0, -10);
    updateDebrisRow(2);
    EXPECT_EQ(p.y, 190);
    EXPECT_EQ(testsurfaces::pixelAt(backBuffer, 300, 190), RGB(200, 100, 50));
    EXPECT_EQ(testsurfaces::pixelAt(backBuffer, 309, 201), RGB(200, 100, 50));
    EXPECT_EQ(testsurfaces::pixelAt(backBuffer, 310, 190), RGB(0, 0, 0));
}

Actor& driftingCloud(int i, int32_t x, int32_t timer)
{
    Actor& c = clouds[i];
    c.state = Drifting;
    c.timer = timer;
    c.x = x;
    c.y = 50;
    setFrame(c, frClouds[0]);
    return c;
}

TEST_F(Scene, CloudsDriftOnePixelEveryTwoFrames)
{
    Actor& c = driftingCloud(0, 300, 2);
    for (int frame = 1; frame <= 6; ++frame) {
        updateClouds();
        // Integer division gives the rhythm: x is 300 in frame 1, 299 in frames 2 and 3, and 297
        // in frame 6.
        EXPECT_EQ(c.x, 300 - frame / 2) << "frame " << frame;
    }
    EXPECT_EQ(c.state, Drifting);
}

TEST_F(Scene, CloudThatLeftWaitsAndComesBackAtTheRightEdge)
{
    for (int32_t wait : {0, 1, 3}) {
        testpasture::resetPasture();
        // Shape 0 is 56 wide: at x -56 its last column is at -1.
        Actor& c = driftingCloud(0, -55, 1);
        testdraws::seedFor({testdraws::exactly(0, 100, wait)});
        updateClouds();
        EXPECT_EQ(c.state, Waiting);
        EXPECT_EQ(c.timer, wait);
        int frames = 0;
        std::vector<int32_t> v;
        while (c.state == Waiting && frames < 200) {
            // Seeded before every call, so that whichever call ends the wait finds the generator
            // at a known point. v then belongs to that last call: the height is drawn first, the
            // picture second.
            v = testdraws::seedFor({any(-5, 150), any(0, 5)});
            updateClouds();
            ++frames;
        }
        // A wait of 0 is no shorter than a wait of 1: in both cases the cloud is back on the next
        // call.
        EXPECT_EQ(frames, wait > 1 ? wait : 1) << "wait " << wait;
        EXPECT_EQ(c.x, 639);
        EXPECT_EQ(c.y, v[0]);
        EXPECT_TRUE(sameFrame(c, frClouds[v[1]]));
        EXPECT_EQ(c.timer, 2);
        EXPECT_EQ(testdraws::sentinel(), v.back());
    }
}

TEST_F(Scene, ScatterCloudsSpreadsAllFiveOverTheSky)
{
    // Each cloud draws x, y and picture in that order, so cloud i starts at v[3 * i]. Only
    // pictures 0 to 2 are drawn here, while a returning cloud draws from 0 to 5.
    std::vector<testdraws::Draw> draws;
    for (int i = 0; i < 5; ++i) {
        draws.push_back(any(0, 639));
        draws.push_back(any(-5, 150));
        draws.push_back(any(0, 2));
    }
    for (Actor& c : clouds)
        c.colorKeyed = 0;
    const std::vector<int32_t> v = testdraws::seedFor(draws);
    scatterClouds();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(clouds[i].state, Drifting);
        EXPECT_EQ(clouds[i].timer, 2);
        EXPECT_EQ(clouds[i].colorKeyed, 1);
        EXPECT_EQ(clouds[i].x, v[3 * i]);
        EXPECT_EQ(clouds[i].y, v[3 * i + 1]);
        EXPECT_TRUE(sameFrame(clouds[i], frClouds[v[3 * i + 2]]));
    }
    EXPECT_EQ(testdraws::sentinel(), v.back());
}

// An explosion or beam in its first state, as a shot at (x, y) leaves it.
void start(Actor& effect, int32_t state, const Frame& frame, int32_t timer, int32_t x = 0, int32_t y = 0)
{
    effect.state = state;
    effect.timer = timer;
    setFrame(effect, frame);
    effect.x = x;
    effect.y = y;
}

// The state each call draws, until the effect is over.
template <typename Update>
std::vector<int32_t> statesShown(Actor& effect, Update update)
{
    std::vector<int32_t> shown;
    // The limit of 20 calls ends the loop for an effect that gets stuck; the caller's comparison
    // of the list then fails.
    for (int call = 0; call < 20 && effect.state != 0; ++call) {
        shown.push_back(effect.state);
        update();
        if (effect.state != 0) {
            // Beam states follow the explosion's, so testing against Beam1 tells the two apart.
            // State 55 gives 55 - 53 = 2, the third explosion picture.
            const int32_t index = effect.state - (effect.state >= Beam1 ? Beam1 : Explode1);
            EXPECT_TRUE(sameFrame(effect, effect.state >= Beam1 ? frBeam[index] : frExplode[index]));
        }
    }
    return shown;
}

TEST_F(Scene, ExplosionShowsEachPictureForTwoFrames)
{
    start(explosion, Explode1, frExplode[0], 2);
    EXPECT_EQ(statesShown(explosion, updateExplosion), (std::vector<int32_t>{53, 53, 54, 54, 55, 55, 56, 56}));
    EXPECT_EQ(explosion.state, 0);
}

TEST_F(Scene, BeamShowsEachPictureForOneFrame)
{
    start(beam, Beam1, frBeam[0], 1);
    EXPECT_EQ(statesShown(beam, updateBeam), (std::vector<int32_t>{57, 58, 59, 60}));
    EXPECT_EQ(beam.state, 0);
}

TEST_F(Scene, ExplosionIsCentredOnItsPointAndBeamHangsFromIt)
{
    // The explosion picture is 111 by 114 pixels: the odd width leaves 55 on both sides of x, the
    // even height 57 above y and 56 below. The beam picture is 13 by 158.
    fill(poolSurface, RGB(250, 200, 20), 90, 1032, 201, 1146);
    fill(poolSurface, RGB(20, 200, 250), 185, 871, 198, 1029);
    start(explosion, Explode1, frExplode[0], 2, 300, 200);
    updateExplosion();
    // Covers x - 55 .. x + 55, y - 57 .. y + 56.
    EXPECT_EQ(testsurfaces::pixelAt(backBuffer, 245, 143), RGB(250, 200, 20));
    EXPECT_EQ(testsurfaces::pixelAt(backBuffer, 355, 256), RGB(250, 200, 20));
    EXPECT_EQ(testsurfaces::pixelAt(backBuffer, 244, 143), RGB(0, 0, 0));
    EXPECT_EQ(testsurfaces::pixelAt(backBuffer, 356, 256), RGB(0, 0, 0));
    // Placed well to the right of the explosion, which is still in the back buffer and would spoil
    // the checks for black.
    start(beam, Beam1, frBeam[0], 1, 500, 100);
    updateBeam();
    // Covers x - 6 .. x + 6, y .. y + 157.
    EXPECT_EQ(testsurfaces::pixelAt(backBuffer, 494, 100), RGB(20, 200, 250));
    EXPECT_EQ(testsurfaces::pixelAt(backBuffer, 506, 257), RGB(20, 200, 250));
    EXPECT_EQ(testsurfaces::pixelAt(backBuffer, 493, 100), RGB(0, 0, 0));
    EXPECT_EQ(testsurfaces::pixelAt(backBuffer, 507, 100), RGB(0, 0, 0));
    EXPECT_EQ(testsurfaces::pixelAt(backBuffer, 500, 99), RGB(0, 0, 0));
}

} // namespace

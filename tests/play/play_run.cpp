/*
 * Runs the program's WinMain on the headless backend and turns its presents into numbered frames
 * for a test's check. Between frames, the helpers read the game's own globals: the sheep, the pool
 * surface and the back buffer give points to aim at, and the sound log gives the names of what was
 * played. Both aiming searches share one scan over a sheep's frame and differ only in the colours
 * they accept. Pool pixels are mapped to the scene in one place, mirroring included, so aiming and
 * picture checks agree on where a sprite lies.
 */
#include "play_run.h"

#include "game/weapons.h"
#include "game/world.h"
#include "media/sprite.h"

#include <ddraw.h>

#include <cstdlib>
#include <map>
#include <unistd.h>

namespace play {
namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF keyBlue = RGB(0, 0, 255);

// Reads pixels of a surface through its device context, as the game's pixel
// test does.
class SurfacePixels {
  public:
    explicit SurfacePixels(LPDIRECTDRAWSURFACE surface) : surface_(surface)
    {
        // A failed GetDC leaves the context null, so ok() reports it and the destructor releases
        // nothing.
        if (surface_ && surface_->GetDC(&dc_) != DD_OK)
            dc_ = nullptr;
    }
    ~SurfacePixels()
    {
        if (dc_)
            surface_->ReleaseDC(dc_);
    }
    // A copy would release the same device context twice.
    SurfacePixels(const SurfacePixels&) = delete;
    SurfacePixels& operator=(const SurfacePixels&) = delete;

    bool ok() const { return dc_ != nullptr; }
    COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }

  private:
    LPDIRECTDRAWSURFACE surface_;
    HDC dc_ = nullptr;
};

// Where the pool pixel (u, v) of the sprite's frame lands in the scene.
POINT sceneOf(const Sprite& s, int u, int v)
{
    // Mirrored, the frame's right edge comes first: with x 100, mirrorOffsetX 0 and columns 10 to
    // 49, column 49 lands at 100 and column 10 at 139.
    const int x = s.mirrored ? s.x + s.mirrorOffsetX + (s.srcRight - u) : s.x + (u - s.srcLeft);
    return {x, s.y + s.offsetY + (v - s.srcTop)};
}

bool inScene(POINT p)
{
    return p.x >= 0 && p.x < 640 && p.y >= 0 && p.y < 480;
}

bool onlySheepAt(int i, POINT p)
{
    if (!hitTestSheep(i, p.x, p.y))
        return false;
    for (int other = 0; other < 3; ++other)
        if (other != i && sheep[other].state != Absent && hitTestSheep(other, p.x, p.y))
            return false;
    return true;
}

// The frame pixel of sheep i nearest the middle of its picture whose pool
// colour and back-buffer colour pass `wanted`.
template <typename Wanted>
std::optional<POINT> findPoint(int i, Wanted wanted)
{
    const Actor& s = sheep[i];
    SurfacePixels pool(poolSurface);
    SurfacePixels back(backBuffer);
    if (!pool.ok() || !back.ok())
        return std::nullopt;
    const int midU = (s.srcLeft + s.srcRight) / 2;
    const int midV = (s.srcTop + s.srcBottom) / 2;
    std::optional<POINT> best;
    int bestDistance = 0;
    for (int v = s.srcTop; v <= s.srcBottom; ++v) {
        for (int u = s.srcLeft; u <= s.srcRight; ++u) {
            const POINT p = sceneOf(s, u, v);
            // The scene test comes first, so the back buffer is read only at points inside it.
            if (!inScene(p) || !onlySheepAt(i, p) || !wanted(pool.at(u, v), back.at(p.x, p.y)))
                continue;
            const int distance = (u - midU) * (u - midU) + (v - midV) * (v - midV);
            // The strict comparison keeps the first of equally near points in row order, so the
            // same picture gives the same aim.
            if (!best || distance < bestDistance) {
                best = p;
                bestDistance = distance;
            }
        }
    }
    return best;
}

} // namespace

PlayRun::PlayRun()
{
    headless::install();
    // Each run starts from the same second, which lets a test replay a game and find the same
    // sheep in the same place.
    headless::setCalendarSeconds(1700000000);
}

void PlayRun::afterInput(std::function<void()> look)
{
    headless::schedule(headless::now() + 1, std::move(look));
}

int PlayRun::run(uint32_t limitMs)
{
    // A frame has just run when the schedule points 50 ms ahead; other
    // pictures (a window shown, a display rebuilt) are no frames.
    headless::onPresent([this](int) {
        const uint32_t now = headless::now();
        // Presents that repeat within one millisecond count once. Before the first frame,
        // lastFrameTime_ is only its initial 0, so it is not compared.
        if (nextFrameTime != now + 50 || (frames_ > 0 && lastFrameTime_ == now))
            return;
        lastFrameTime_ = now;
        ++frames_;
        if (check_ && !check_(frames_))
            headless::closeWindow();
    });
    headless::setTimeLimit(headless::now() + limitMs);
    return WinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOW);
}

void skipIntroAndStart(int frame)
{
    if (frame == 1)
        headless::pressKey(VK_ESCAPE);
    else if (frame == 2)
        headless::pressKey(VK_F2);
}

bool menuGrayed(UINT commandId)
{
    return (GetMenuState(GetMenu(mainWindow), commandId, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

bool menuChecked(UINT commandId)
{
    return (GetMenuState(GetMenu(mainWindow), commandId, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

size_t soundMark()
{
    return headless::soundLog().size();
}

std::vector<std::string> soundsSince(size_t mark)
{
    static const char* const names[12] = {"GUNSHOT", "BAA2", "BAA",   "BAA3",    "LAUGH",  "BOING",
                                          "DING",    "TINK", "RIFLE", "RAILGUN", "ROCKET", "CHANGE"};
    const std::vector<std::string> log = headless::soundLog();
    // The game screen makes its twelve buffers slot by slot, so the last
    // twelve voices made are its slots in order.
    std::vector<int> made;
    for (const std::string& line : log)
        if (line.rfind("create ", 0) == 0)
            made.push_back(std::atoi(line.c_str() + 7));
    std::map<int, std::string> nameOfVoice;
    // With 15 voices made, slots 0 to 11 take made[3] to made[14]. With fewer than twelve, nothing
    // is named and every play comes out as "?".
    for (size_t slot = 0; slot < 12 && made.size() >= 12; ++slot)
        nameOfVoice[made[made.size() - 12 + slot]] = names[slot];
    std::vector<std::string> played;
    // Voices are gathered from the whole log, since they may have been made before the mark; only
    // plays are limited to lines after it.
    for (size_t line = mark; line < log.size(); ++line) {
        if (log[line].rfind("play ", 0) != 0)
            continue;
        auto name = nameOfVoice.find(std::atoi(log[line].c_str() + 5));
        played.push_back(name == nameOfVoice.end() ? "?" : name->second);
    }
    return played;
}

int countOf(const std::vector<std::string>& sounds, const std::string& name)
{
    int count = 0;
    for (const std::string& sound : sounds)
        count += sound == name;
    return count;
}

std::optional<POINT> woolPoint(int i)
{
    return findPoint(i, [](COLORREF pool, COLORREF back) { return pool == white && back == white; });
}

std::optional<POINT> clearPoint(int i)
{
    return findPoint(i, [](COLORREF pool, COLORREF back) { return pool == keyBlue && back != white && back != black; });
}

bool onThePasture(const Actor& s)
{
    // Relies on the states from Walk1 to Run4 being numbered in one run.
    const bool walking = s.state == Stand || (s.state >= Walk1 && s.state <= Run4);
    const int left = s.mirrored ? s.x + s.mirrorOffsetX : s.x;
    // srcRight is inclusive, so the sum is the last column drawn: left 600 with columns 0 to 39
    // ends at 639 and passes.
    return walking && s.y == rowGroundY[s.row] && left >= 0 && left + (s.srcRight - s.srcLeft) < 640;
}

// A sprite with no opaque pixel in the scene also yields true, so a caller should look at the
// count too. The count is left unset when the pool can't be read.
bool pictureShows(const headless::Picture& picture, const Sprite& sprite, int* opaque)
{
    SurfacePixels pool(poolSurface);
    if (!pool.ok())
        return false;
    int count = 0;
    bool all = true;
    for (int v = sprite.srcTop; v <= sprite.srcBottom; ++v) {
        for (int u = sprite.srcLeft; u <= sprite.srcRight; ++u) {
            const POINT p = sceneOf(sprite, u, v);
            const COLORREF colour = pool.at(u, v);
            if (!inScene(p) || colour == keyBlue)
                continue;
            ++count;
            // COLORREF keeps red in the low byte while the picture keeps it high: pure red
            // 0x0000FF becomes 0xFF0000.
            const uint32_t shown = static_cast<uint32_t>(GetRValue(colour)) << 16 |
                                   static_cast<uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour);
            // A mismatch does not end the loop, so the count still covers the whole frame.
            all = all && picture.client(p.x, p.y) == shown;
        }
    }
    if (opaque)
        *opaque = count;
    return all;
}

} // namespace play

// Retained regions: a surface that is shown in a window keeps each frame's
// draws for every tile of itself instead of doing them at once. When the
// frame is shown, a tile that received exactly the draws it received the
// frame before, from sources unchanged since, and was covered by the first
// of them, already holds its picture: it is not drawn again, and the window
// need not be compared there. Everything else is drawn as it came.
#pragma once

#include "controls.h"

#include <ddraw.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace wb {

struct SurfaceObject;
struct TextDraw;

// A fill or a copy as it lands on the surface: the rectangles already
// trimmed, so drawing it within any part of `visible` gives that part of
// the whole draw.
struct DrawOp {
    enum class Kind : uint8_t { Fill, Copy, KeyedCopy, Text, Other };
    Kind kind = Kind::Other;
    bool mirror = false;
    uint32_t fill = 0;
    SurfaceObject* source = nullptr;
    uint64_t sourceSerial = 0;
    uint64_t sourceWrites = 0; // the source's write count when drawn
    DDCOLORKEY key{};
    RECT to{};
    RECT from{};
    RECT visible{};
    std::shared_ptr<const TextDraw> text; // what a Text op draws
};

// Draws the op within `clip` (inside op.visible) on the surface; blit.cpp.
void drawOp(SurfaceObject* dest, const DrawOp& op, const RECT& clip);

class RetainedFrame {
  public:
    explicit RetainedFrame(SurfaceObject* surface);

    void record(const DrawOp& op);
    void recordText(std::shared_ptr<const TextDraw> text);
    // Draws what is kept for the tiles under the area, before something
    // reads them or writes them in a way not recorded.
    void settle(const RECT& area);
    // Before a lock whose holder may read the area: the tiles that hold what
    // their draws so far make are settled as they are, those that draw text
    // are drawn (text is not drawn from within a fault); `waiting` has one
    // entry a band, non-zero for a band whose draws are still held back,
    // to be settled only if the holder reaches it.
    void prepareForLock(const RECT& area, std::vector<uint8_t>* waiting);
    // The same, and the area is written in a way no frame can repeat.
    void writtenOtherwise(const RECT& area);
    // Settles every tile that a kept copy from `source` would read within
    // `area` of it, before the source changes there.
    void settleReadsOf(const SurfaceObject* source, const RECT& area, bool goes);
    // Draws everything kept now; the frames before are no guide any more.
    void settleAndForget();
    // Where a window shows the frame before one to one, for tiles that
    // were written some other way to be compared with: source pixel (x, y)
    // within `area` is at pixels + (y + dy) * pitch + (x + dx) * bytes.
    struct ShownCopy {
        const uint8_t* pixels = nullptr;
        int pitch = 0;
        int dx = 0;
        int dy = 0;
        RECT area{};
    };
    // Ends the frame: draws what differs from the frame before.
    void finish(const ShownCopy* shownCopy);

    // After finish: the tile's pixels are those it had before the frame.
    bool unchanged(int column, int band) const { return unchanged_[index(column, band)] != 0; }
    // The same for every tile of rows top to bottom (exclusive).
    bool rowsUnchanged(int top, int bottom) const;
    int tileWidth() const { return tileWidth_; }
    int columns() const { return columns_; }
    int bandHeight() const { return bandRows; }
    int bands() const { return bands_; }

    // How the frame was last shown in a window: a window still showing it
    // needs only the tiles that changed.
    struct Shown {
        HWND window = nullptr;
        const void* pixels = nullptr;
        int width = 0;
        int height = 0;
        uint64_t resets = 0;
        uint64_t drawsOtherwise = 0;
        RECT to{};
        RECT from{};
        RECT visible{};
        bool operator==(const Shown&) const;
    };
    bool shownKnown = false;
    Shown shown;

  private:
    static constexpr int bandRows = 16;
    // A frame that is never shown stops keeping its draws at this many.
    static constexpr size_t mostOps = 4096;
    struct Tile {
        std::vector<uint32_t> ops;     // this frame's, indices into ops_
        std::vector<uint32_t> lastOps; // the frame before's, into lastOps_
        size_t drawnUpTo = 0;          // ops_ before this index are drawn here
        bool drawn = false;            // this frame's draws reached its pixels
        bool writtenOtherwise = false; // so did a lock or the GDI
        size_t waitsWith = 0;          // found not holding its draws so far with this many
        size_t heldWith = 0;           // found holding them with this many,
        size_t heldStart = 0;          // the deciding one at this place in ops
        bool lastDecided = false;      // the frame before's draws had a deciding one,
        size_t lastStart = 0;          // at this place in lastOps
    };

    int index(int column, int band) const { return band * columns_ + column; }
    RECT tileRect(int column, int band) const;
    void tilesUnder(const RECT& area, int* column0, int* column1, int* band0, int* band1) const;
    // Where the draws that decide a tile's pixels begin: at the last that
    // covers it opaquely, with nothing written some other way after it;
    // false when there is none.
    bool decidingStart(const std::vector<uint32_t>& tileOps, const std::vector<DrawOp>& ops, const RECT& rect,
                       size_t* start) const;
    // The tile's draws from its deciding one on (at `now`) match the frame
    // before's.
    template <typename Same>
    bool sameDeciders(const Tile& tile, size_t now, Same same) const;
    // The tile ends with the pixels it had before the frame; `decided` and
    // `start` are where its deciding draw is.
    bool provenSame(const Tile& tile, bool decided, size_t start);
    // Tiles column0 to column1 (exclusive) of the band hold what the window shows.
    bool sameAsShown(int column0, int column1, int band, const ShownCopy& shown) const;
    // Of the band's tiles to check, keeps marked those that hold what the window shows.
    void checkAgainstShown(int band, const ShownCopy& shown);
    static bool sameDraw(const DrawOp& now, const DrawOp& before);
    bool sameOp(uint32_t now, uint32_t before);
    // Before the frame ends, when something reads the tile: its draws so
    // far are all the frame before had, so it holds them already.
    bool holdsSoFar(const Tile& tile, int column, int band, size_t* start) const;
    // Found holding: known unchanged at the end unless drawn to again.
    void holds(Tile& tile, size_t start);
    // Draws ops_ from first on, within the tiles `wanted` says, as one
    // rectangle for each run of wanted tiles in a row of bands.
    void drawWanted(const std::vector<uint8_t>& wanted, size_t first);
    void settleTiles(int column0, int column1, int band0, int band1);

    SurfaceObject* surface_;
    int tileWidth_ = 64;
    int columns_ = 0;
    int bands_ = 0;
    std::vector<Tile> tiles_;
    std::vector<DrawOp> ops_;
    std::vector<DrawOp> lastOps_;
    bool lastKnown_ = false;
    std::vector<uint8_t> unchanged_;
    std::vector<uint8_t> wanted_;
    std::vector<uint8_t> toCheck_;
    // Each op of this frame is mostly compared with one of the frame
    // before, in every tile it covers: the answer is kept.
    std::vector<uint32_t> pairedWith_;
    std::vector<uint8_t> pairedSame_;
};


bool retainingRegions();
// Before a surface's pixels change: every kept copy from it is drawn first.
// A source that goes away is also struck from the kept frames.
void beforeSourceChanges(const SurfaceObject* source, const RECT& area, bool goes = false);
// A surface that is shown in a window starts keeping its frames.
void startRetaining(SurfaceObject* surface);
void stopRetaining(SurfaceObject* surface);
// Counts draws into windows: a kept frame's window still shows it only if
// nothing else drew there since.
void windowDrawnOtherwise();
uint64_t windowDrawsOtherwise();

} // namespace wb

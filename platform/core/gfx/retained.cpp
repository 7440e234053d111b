/*
 * Holds back a surface's draws for a frame and, when it finishes, skips the tiles proven to hold
 * the right pixels from the frame before. A recorded draw goes into one list, and the tiles it
 * reaches keep its index. Pixels needed early, for a read, a lock or a change to a source, are
 * settled tile by tile in recorded order. The newest draws that together cover a tile decide its
 * picture; if they match the last frame's, its old pixels can stay. finish compares, draws the
 * rest and keeps this frame's lists for the next comparison.
 */
#include "retained.h"

#include "ddraw_objects.h"
#include "pixel_format.h"
#include "text_draw.h"

#include <algorithm>
#include <cstring>

namespace wb {
namespace {

bool retaining = true;
// Surfaces that have a RetainedFrame; startRetaining and stopRetaining keep this list and the
// surfaces' pointers in step.
std::vector<SurfaceObject*> keepers;
RetainedCounts counted;
uint64_t drawsOtherwise = 0;

bool sameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool overlaps(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool covers(const RECT& outer, const RECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// Rectangles that do not meet give an empty or inverted one, which the callers test for.
RECT cut(const RECT& a, const RECT& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Draws that overwrite every pixel they reach: a tile they cover first
// shows nothing of what it held before.
bool opaque(const DrawOp& op)
{
    return op.kind == DrawOp::Kind::Fill || (op.kind == DrawOp::Kind::Copy && op.source);
}

} // namespace

// The count of outside draws takes part, so a call of windowDrawnOtherwise in between makes two
// records differ even when window and rectangles agree.
bool RetainedFrame::Shown::operator==(const Shown& other) const
{
    return window == other.window && pixels == other.pixels && width == other.width && height == other.height &&
           resets == other.resets && drawsOtherwise == other.drawsOtherwise && sameRect(to, other.to) &&
           sameRect(from, other.from) && sameRect(visible, other.visible);
}

RetainedFrame::RetainedFrame(SurfaceObject* surface) : surface_(surface)
{
    // At most 64 columns, so a row of them is one word's bits.
    tileWidth_ = std::max(tileWidth_, (surface->width + 63) / 64);
    // Rounded up, so a partial tile takes the last pixels: 1000 pixels in tiles of 64 make 16
    // columns.
    columns_ = std::max(1, (surface->width + tileWidth_ - 1) / tileWidth_);
    bands_ = std::max(1, (surface->height + bandRows - 1) / bandRows);
    tiles_.resize(static_cast<size_t>(columns_) * bands_);
    unchanged_.assign(tiles_.size(), 0);
    wanted_.assign(tiles_.size(), 0);
    toCheck_.assign(tiles_.size(), 0);
}

RECT RetainedFrame::tileRect(int column, int band) const
{
    return {column * tileWidth_, band * bandRows, std::min((column + 1) * tileWidth_, surface_->width),
            std::min((band + 1) * bandRows, surface_->height)};
}

// Both ends are inclusive. An area off the surface gives 0 to -1, so the callers' loops run no
// times. With 32-pixel tiles, an area from 30 to 64 spans columns 0 and 1, as 63 / 32 is 1.
void RetainedFrame::tilesUnder(const RECT& area, int* column0, int* column1, int* band0, int* band1) const
{
    const RECT on = cut(area, RECT{0, 0, surface_->width, surface_->height});
    if (on.left >= on.right || on.top >= on.bottom) {
        *column0 = *band0 = 0;
        *column1 = *band1 = -1;
        return;
    }
    *column0 = on.left / tileWidth_;
    *column1 = (on.right - 1) / tileWidth_;
    *band0 = on.top / bandRows;
    *band1 = (on.bottom - 1) / bandRows;
}

void RetainedFrame::record(const DrawOp& op)
{
    // Settling empties the list, so it comes before the new index is taken. The frame then has
    // nothing to be compared with, and finish draws what is left in every tile.
    if (ops_.size() >= mostOps)
        settleAndForget();
    const auto at = static_cast<uint32_t>(ops_.size());
    ops_.push_back(op);
    int column0, column1, band0, band1;
    tilesUnder(op.visible, &column0, &column1, &band0, &band1);
    for (int band = band0; band <= band1; ++band)
        for (int column = column0; column <= column1; ++column)
            tiles_[index(column, band)].ops.push_back(at);
}

void RetainedFrame::recordText(std::shared_ptr<const TextDraw> text)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.visible = cut(text->box, surface_->whole());
    op.to = op.visible;
    op.text = std::move(text);
    if (op.visible.left < op.visible.right && op.visible.top < op.visible.bottom)
        record(op);
}

// Draws go in recorded order, since later ones lie over earlier ones. A tile takes part in a draw
// when it is wanted and its drawnUpTo does not lie past that draw, so nothing it already holds is
// drawn twice.
void RetainedFrame::drawWanted(const std::vector<uint8_t>& wanted, size_t first)
{
    for (size_t at = first; at < ops_.size(); ++at) {
        const DrawOp& op = ops_[at];
        if (op.kind == DrawOp::Kind::Other)
            continue;
        int column0, column1, band0, band1;
        tilesUnder(op.visible, &column0, &column1, &band0, &band1);
        // Bands that want the same columns are drawn as one rectangle.
        uint64_t runMask = 0;
        int runBand = band0;
        // One step past the last band flushes the final run. If columns 1 and 2 want bands 2 and 3
        // but column 1 alone wants band 4, the masks are 6, 6 and 2: at band 4 both columns are
        // drawn over bands 2 and 3 in one call, and the extra step draws column 1 of band 4.
        for (int band = band0; band <= band1 + 1; ++band) {
            uint64_t mask = 0;
            if (band <= band1) {
                for (int column = column0; column <= column1; ++column) {
                    const Tile& tile = tiles_[index(column, band)];
                    if (wanted[index(column, band)] && at >= tile.drawnUpTo)
                        mask |= uint64_t(1) << column;
                }
            }
            if (band <= band1 && mask == runMask)
                continue;
            for (int column = column0; column <= column1;) {
                if (!(runMask >> column & 1)) {
                    ++column;
                    continue;
                }
                int end = column;
                while (end <= column1 && (runMask >> end & 1))
                    ++end;
                const RECT area = {column * tileWidth_, runBand * bandRows, end * tileWidth_, band * bandRows};
                const RECT clip = cut(op.visible, area);
                if (clip.left < clip.right && clip.top < clip.bottom)
                    drawOp(surface_, op, clip);
                column = end;
            }
            runMask = mask;
            runBand = band;
        }
    }
}

// Brings tiles up to date with ops_, by drawing what is pending or by proving that the last
// frame's pixels are already right.
void RetainedFrame::settleTiles(int column0, int column1, int band0, int band1)
{
    std::fill(wanted_.begin(), wanted_.end(), 0);
    size_t first = ops_.size();
    for (int band = band0; band <= band1; ++band)
        for (int column = column0; column <= column1; ++column) {
            Tile& tile = tiles_[index(column, band)];
            if (tile.ops.empty() || tile.ops.back() < tile.drawnUpTo)
                continue;
            size_t start = 0;
            if (holdsSoFar(tile, column, band, &start)) {
                holds(tile, start);
                continue;
            }
            wanted_[index(column, band)] = 1;
            first = std::min(first, tile.drawnUpTo);
        }
    if (first == ops_.size())
        return;
    drawWanted(wanted_, first);
    for (size_t at = 0; at < tiles_.size(); ++at)
        if (wanted_[at]) {
            tiles_[at].drawnUpTo = ops_.size();
            tiles_[at].drawn = true;
        }
}

// Looks at whole bands across the surface, not just the columns under the area. A band whose
// pending draws include text is settled at once; another with pending draws is left undrawn and
// reported by a 1 in waiting.
void RetainedFrame::prepareForLock(const RECT& area, std::vector<uint8_t>* waiting)
{
    waiting->assign(static_cast<size_t>(bands_), 0);
    int column0, column1, band0, band1;
    tilesUnder(area, &column0, &column1, &band0, &band1);
    for (int band = band0; band <= band1; ++band) {
        bool drawsText = false, bandWaits = false;
        for (int column = 0; column < columns_; ++column) {
            Tile& tile = tiles_[index(column, band)];
            if (tile.ops.empty() || tile.ops.back() < tile.drawnUpTo)
                continue;
            // Found waiting at an earlier lock, and drawn to no more since.
            if (tile.waitsWith != tile.ops.size()) {
                size_t start = 0;
                if (holdsSoFar(tile, column, band, &start)) {
                    holds(tile, start);
                    continue;
                }
                tile.waitsWith = tile.ops.size();
            }
            bandWaits = true;
            for (size_t at = tile.ops.size(); at-- > 0 && tile.ops[at] >= tile.drawnUpTo;)
                drawsText = drawsText || ops_[tile.ops[at]].kind == DrawOp::Kind::Text;
        }
        if (drawsText)
            settleTiles(0, columns_ - 1, band, band);
        else if (bandWaits)
            (*waiting)[static_cast<size_t>(band)] = 1;
    }
}

void RetainedFrame::settle(const RECT& area)
{
    int column0, column1, band0, band1;
    tilesUnder(area, &column0, &column1, &band0, &band1);
    settleTiles(column0, column1, band0, band1);
}

// Pending draws are settled first because they belong under the outside write. drawnUpTo is set
// after the entry is recorded, so the entry counts as done and later draws go over the written
// pixels.
void RetainedFrame::writtenOtherwise(const RECT& area)
{
    settle(area);
    DrawOp other;
    other.visible = area;
    record(other);
    int column0, column1, band0, band1;
    tilesUnder(area, &column0, &column1, &band0, &band1);
    for (int band = band0; band <= band1; ++band)
        for (int column = column0; column <= column1; ++column) {
            Tile& tile = tiles_[index(column, band)];
            tile.drawnUpTo = ops_.size();
            tile.writtenOtherwise = true;
        }
}

// Settles the draws that read this part of the source while it still holds the pixels they were
// recorded with. settle adds nothing to ops_, so the reference into it stays good through the
// loop.
void RetainedFrame::settleReadsOf(const SurfaceObject* source, const RECT& area, bool goes)
{
    for (DrawOp& op : ops_) {
        if (op.source != source || op.sourceSerial != source->serial || !overlaps(op.from, area))
            continue;
        settle(op.visible);
        // Drawn already; what it read is gone, so no later frame matches it.
        if (goes) {
            op.kind = DrawOp::Kind::Other;
            op.source = nullptr;
        }
    }
}

void RetainedFrame::settleAndForget()
{
    // Tiles hold indices into ops_, which mean nothing once it is cleared, so the drawing comes
    // first.
    settleTiles(0, columns_ - 1, 0, bands_ - 1);
    ops_.clear();
    lastOps_.clear();
    for (Tile& tile : tiles_) {
        tile.ops.clear();
        tile.lastOps.clear();
        tile.drawnUpTo = 0;
        tile.waitsWith = tile.heldWith = 0;
        tile.lastDecided = false;
        tile.drawn = tile.writtenOtherwise = false;
    }
    std::fill(unchanged_.begin(), unchanged_.end(), 0);
    lastKnown_ = false;
    shownKnown = false;
}

// a is this frame's draw and b the last frame's; untouchedBetween takes the older write count
// first. An equal source pointer is not enough: the serial must match too, and the part read must
// be unwritten since.
bool RetainedFrame::sameDraw(const DrawOp& a, const DrawOp& b)
{
    bool same = a.kind == b.kind && a.kind != DrawOp::Kind::Other && a.mirror == b.mirror && a.fill == b.fill &&
                a.source == b.source && a.sourceSerial == b.sourceSerial &&
                a.key.dwColorSpaceLowValue == b.key.dwColorSpaceLowValue &&
                a.key.dwColorSpaceHighValue == b.key.dwColorSpaceHighValue && sameRect(a.to, b.to) &&
                sameRect(a.from, b.from) && sameRect(a.visible, b.visible);
    if (same && a.source)
        same = a.source->writes.untouchedBetween(b.sourceWrites, a.sourceWrites, a.from);
    if (same && a.kind == DrawOp::Kind::Text)
        same = *a.text == *b.text;
    return same;
}

// Keeps the last answer for each draw, so one that spans several tiles is not compared again with
// the same partner. finish sizes and clears these tables, which is why holdsSoFar, run earlier in
// the frame, calls sameDraw directly.
bool RetainedFrame::sameOp(uint32_t now, uint32_t before)
{
    if (pairedWith_[now] == before)
        return pairedSame_[now] != 0;
    const bool same = sameDraw(ops_[now], lastOps_[before]);
    pairedWith_[now] = before;
    pairedSame_[now] = same;
    return same;
}

// Walks back from the newest draw until opaque draws as wide as the tile cover all its rows;
// nothing before *start can show. It fails when rows stay uncovered or a draw of kind Other comes
// up first, since what that left is not known from the list.
bool RetainedFrame::decidingStart(const std::vector<uint32_t>& tileOps, const std::vector<DrawOp>& ops,
                                  const RECT& rect, size_t* start) const
{
    // Row by row: the sky's fill and the grass's may share a tile and
    // cover it only together.
    const uint32_t allRows = (uint32_t(1) << (rect.bottom - rect.top)) - 1;
    uint32_t covered = 0;
    for (size_t i = tileOps.size(); i-- > 0;) {
        const DrawOp& op = ops[tileOps[i]];
        if (op.kind == DrawOp::Kind::Other)
            return false;
        if (!opaque(op) || op.visible.left > rect.left || op.visible.right < rect.right)
            continue;
        const int top = std::max(op.visible.top, rect.top), bottom = std::min(op.visible.bottom, rect.bottom);
        if (top >= bottom)
            continue;
        // One bit for each row of the tile. In a tile of rows 16 to 32, a copy over rows 20 to 40
        // sets 0xFFF0 and an older fill over rows 10 to 20 adds 0x000F, which makes all 16 rows.
        covered |= ((uint32_t(1) << (bottom - top)) - 1) << (top - rect.top);
        if (covered == allRows) {
            *start = i;
            return true;
        }
    }
    return false;
}

template <typename Same>
bool RetainedFrame::sameDeciders(const Tile& tile, size_t now, Same same) const
{
    // Both lists are compared from their deciding draw to the end, so the counts must agree: 5
    // draws starting at 3 against 9 starting at 7 pair 3 with 7 and 4 with 8.
    if (!tile.lastDecided || tile.ops.size() - now != tile.lastOps.size() - tile.lastStart)
        return false;
    for (size_t before = tile.lastStart; now < tile.ops.size(); ++now, ++before)
        if (!same(tile.ops[now], tile.lastOps[before]))
            return false;
    return true;
}

// Tells that the finished tile will look as it did last frame, not that its pixels do so now;
// finish asks separately whether anything reached them.
bool RetainedFrame::provenSame(const Tile& tile, bool decided, size_t start)
{
    if (!lastKnown_)
        return false;
    // Nothing reached it: it holds what it held. Or it held everything it
    // had when something read it, and nothing reached it since.
    if (tile.ops.empty() || tile.heldWith == tile.ops.size())
        return true;
    return decided &&
           sameDeciders(tile, start, [this](uint32_t now, uint32_t before) { return sameOp(now, before); });
}

bool RetainedFrame::holdsSoFar(const Tile& tile, int column, int band, size_t* start) const
{
    // Once anything of this frame has reached its pixels they are no
    // longer the frame before's.
    if (!lastKnown_ || tile.drawn || tile.writtenOtherwise || tile.drawnUpTo != 0)
        return false;
    if (!decidingStart(tile.ops, ops_, tileRect(column, band), start))
        return false;
    // The match has to run to the end of the last frame's list, because the pixels here are that
    // frame's final ones.
    return sameDeciders(tile, *start,
                        [this](uint32_t now, uint32_t before) { return sameDraw(ops_[now], lastOps_[before]); });
}

// drawn stays false, as nothing was painted. Draws recorded later start from this point and go
// over the pixels kept.
void RetainedFrame::holds(Tile& tile, size_t start)
{
    tile.drawnUpTo = ops_.size();
    tile.heldWith = tile.ops.size();
    tile.heldStart = start;
}

// column1 is exclusive here, unlike in tilesUnder. The copy is read with the surface's bytes per
// pixel, and tiles it does not wholly cover count as different.
bool RetainedFrame::sameAsShown(int column0, int column1, int band, const ShownCopy& shown) const
{
    const RECT first = tileRect(column0, band), last = tileRect(column1 - 1, band);
    const RECT rect = {first.left, first.top, last.right, last.bottom};
    if (!covers(shown.area, rect))
        return false;
    const Canvas pixels = surface_->canvas();
    const int bytes = bytesPerPixel(pixels.bitsPerPixel);
    const size_t size = static_cast<size_t>(rect.right - rect.left) * bytes;
    for (int y = rect.top; y < rect.bottom; ++y) {
        const uint8_t* mine = pixels.row(y) + static_cast<ptrdiff_t>(rect.left) * bytes;
        const uint8_t* shownRow = shown.pixels + static_cast<ptrdiff_t>(y + shown.dy) * shown.pitch +
                                  static_cast<ptrdiff_t>(rect.left + shown.dx) * bytes;
        if (std::memcmp(mine, shownRow, size) != 0)
            return false;
    }
    return true;
}

// toCheck_ comes in marking the tiles to compare and goes out marking those found equal to the
// copy.
void RetainedFrame::checkAgainstShown(int band, const ShownCopy& shown)
{
    // Neighbouring tiles are compared as one, and one by one only when
    // they differ somewhere.
    for (int column = 0; column < columns_;) {
        if (!toCheck_[index(column, band)]) {
            ++column;
            continue;
        }
        int end = column;
        while (end < columns_ && toCheck_[index(end, band)])
            ++end;
        const bool allSame = sameAsShown(column, end, band, shown);
        for (int each = column; each < end; ++each)
            toCheck_[index(each, band)] = allSame || (end - column > 1 && sameAsShown(each, each + 1, band, shown));
        column = end;
    }
}

// Takes each band in three steps: decide which tiles come out the same, compare those written
// otherwise with the window's copy, then choose what to draw. Without a copy, a tile written
// otherwise is drawn.
void RetainedFrame::finish(const ShownCopy* shownCopy)
{
    pairedWith_.assign(ops_.size(), UINT32_MAX);
    pairedSame_.assign(ops_.size(), 0);
    size_t notDrawn = 0;
    for (int band = 0; band < bands_; ++band) {
        for (int column = 0; column < columns_; ++column) {
            const size_t at = static_cast<size_t>(index(column, band));
            Tile& tile = tiles_[at];
            // A tile found holding, and drawn to no more since, keeps its
            // deciding draw.
            const bool held = tile.heldWith != 0 && tile.heldWith == tile.ops.size();
            size_t start = tile.heldStart;
            const bool decided = held || decidingStart(tile.ops, ops_, tileRect(column, band), &start);
            unchanged_[at] = provenSame(tile, decided, start);
            // The frame before's, next time.
            tile.lastDecided = decided;
            tile.lastStart = start;
            // A lock or the GDI may have left its pixels alone, which the
            // window's copy of the frame before tells.
            toCheck_[at] = shownCopy && unchanged_[at] && !tile.drawn && tile.writtenOtherwise;
        }
        if (shownCopy)
            checkAgainstShown(band, *shownCopy);
        for (int column = 0; column < columns_; ++column) {
            const size_t at = static_cast<size_t>(index(column, band));
            const Tile& tile = tiles_[at];
            // Its pixels are still the frame before's unless a draw reached them.
            const bool untouched = !tile.drawn && (!tile.writtenOtherwise || toCheck_[at]);
            // An unchanged tile that was settled midway may hold an unfinished picture, so its
            // pending draws are still wanted.
            wanted_[at] = !(unchanged_[at] && untouched);
            notDrawn += !wanted_[at];
        }
    }
    drawWanted(wanted_, 0);
    ++counted.frames;
    counted.framesUnchanged += notDrawn == tiles_.size();
    counted.tiles += tiles_.size();
    counted.tilesNotDrawn += notDrawn;
    // The tiles' index lists are swapped along with the list they point into; one without the
    // other would pair the wrong draws.
    lastOps_.swap(ops_);
    ops_.clear();
    for (Tile& tile : tiles_) {
        tile.lastOps.swap(tile.ops);
        tile.ops.clear();
        tile.drawnUpTo = 0;
        tile.waitsWith = tile.heldWith = 0;
        tile.drawn = tile.writtenOtherwise = false;
    }
    lastKnown_ = true;
}

// Answers for whole bands at full width, so a changed tile anywhere in a band the rows touch gives
// false.
bool RetainedFrame::rowsUnchanged(int top, int bottom) const
{
    top = std::max(top, 0);
    bottom = std::min(bottom, surface_->height);
    for (int band = top / bandRows; band * bandRows < bottom; ++band)
        for (int column = 0; column < columns_; ++column)
            if (!unchanged_[index(column, band)])
                return false;
    return true;
}

bool retainingRegions()
{
    return retaining;
}

void retainRegions(bool on)
{
    retaining = on;
    if (on)
        return;
    // stopRetaining takes the surface off the list, which ends the loop; an iterator over keepers
    // would not survive the erase.
    while (!keepers.empty())
        stopRetaining(keepers.back());
}

// Has to run while the source still holds its old pixels, since draws held back by other surfaces
// have yet to read them.
void beforeSourceChanges(const SurfaceObject* source, const RECT& area, bool goes)
{
    for (SurfaceObject* keeper : keepers)
        if (keeper != source)
            keeper->retained->settleReadsOf(source, area, goes);
}

void startRetaining(SurfaceObject* surface)
{
    if (surface->retained)
        return;
    surface->retained = std::make_unique<RetainedFrame>(surface);
    keepers.push_back(surface);
}

void stopRetaining(SurfaceObject* surface)
{
    if (!surface->retained)
        return;
    // Held-back draws must reach the surface before the frame holding them is freed.
    surface->retained->settleAndForget();
    surface->retained.reset();
    keepers.erase(std::remove(keepers.begin(), keepers.end(), surface), keepers.end());
}

RetainedCounts retainedCounts()
{
    return counted;
}

void windowDrawnOtherwise()
{
    ++drawsOtherwise;
}

uint64_t windowDrawsOtherwise()
{
    return drawsOtherwise;
}

} // namespace wb

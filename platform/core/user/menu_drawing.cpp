// The menu bar and its open popup, drawn into the window's image above and
// over the client picture: a light grey bar, dark text, a blue highlight,
// check marks, grayed items, separators and right-aligned key labels.
#include "menu_layout.h"
#include "menu_tracking.h"
#include "menus.h"
#include "text.h"

#include <algorithm>

namespace wb::user {
namespace {

constexpr uint32_t kBarColor = 0xD4D0C8;
constexpr uint32_t kBarEdge = 0xA09C94;
constexpr uint32_t kPopupColor = 0xF1F0EE;
constexpr uint32_t kPopupEdge = 0x8A877F;
constexpr uint32_t kPopupLight = 0xFFFFFF;
constexpr uint32_t kTextColor = 0x1A1A1A;
constexpr uint32_t kHighlight = 0x316AC5;
constexpr uint32_t kHighlightText = 0xFFFFFF;
constexpr uint32_t kGrayedText = 0x8E8B85;
constexpr uint32_t kGrayedOnHighlight = 0xA9BCE0;
constexpr uint32_t kSeparatorDark = 0xA8A59E;

// A tick for checked items, 7 by 7.
constexpr const char* kCheckMark[] = {
    "......#", ".....##", "#...##.", "##.##..", ".###...", "..#....", ".......",
};

// A view of pixels the caller owns, rows packed with `width` pixels each. plot() drops points
// outside it, while blend() does no check, so whoever calls blend() must stay inside.
struct Canvas {
    uint32_t* pixels;
    int width;
    int height;

    void fill(const RECT& rect, uint32_t color)
    {
        const int left = std::max<int>(rect.left, 0), right = std::min<int>(rect.right, width);
        const int top = std::max<int>(rect.top, 0), bottom = std::min<int>(rect.bottom, height);
        for (int y = top; y < bottom; ++y)
            std::fill(pixels + static_cast<ptrdiff_t>(y) * width + left,
                      pixels + static_cast<ptrdiff_t>(y) * width + right, color);
    }

    void plot(int x, int y, uint32_t color)
    {
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels[static_cast<ptrdiff_t>(y) * width + x] = color;
    }

    // Mixes each channel on its own; 127 rounds to nearest. White over black at coverage 128 gives
    // (255 * 128 + 127) / 255 = 128. The pixel's top byte becomes 0.
    void blend(int x, int y, uint32_t color, uint8_t coverage)
    {
        uint32_t& pixel = pixels[static_cast<ptrdiff_t>(y) * width + x];
        uint32_t mixed = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const uint32_t under = pixel >> shift & 0xFF, over = color >> shift & 0xFF;
            mixed |= (under * (255u - coverage) + over * coverage + 127) / 255 << shift;
        }
        pixel = mixed;
    }
};

void drawText(Canvas& canvas, const std::string& text, int x, int y, uint32_t color)
{
    wb::Font* font = menuFont();
    if (!font || text.empty())
        return;
    // The canvas size goes along so that the pixels handed back fit it, which blend() relies on.
    forEachTextPixel(font, text.data(), static_cast<int>(text.size()), x, y, canvas.width, canvas.height,
                     [&](int px, int py, uint8_t coverage) { canvas.blend(px, py, color, coverage); });
}

int textTop(const RECT& rect)
{
    // Centres the font's cell in the row: a cell of 15 in a row of 21 starts 3 pixels down.
    // Without a font the cell counts as 0.
    wb::Font* font = menuFont();
    const int cell = font ? fontCellHeight(font) : 0;
    return rect.top + (rect.bottom - rect.top - cell) / 2;
}

// The label with its underlined letter.
void drawLabel(Canvas& canvas, const ItemText& text, int x, const RECT& row, uint32_t color)
{
    const int top = textTop(row);
    drawText(canvas, text.label, x, top, color);
    wb::Font* font = menuFont();
    if (!font || text.mnemonic < 0)
        return;
    // The underline starts after the measured width of the text before the letter. For "File" with
    // index 0 it starts at x and is as wide as "F".
    const int from = x + menuTextWidth(text.label.substr(0, text.mnemonic));
    const int to = from + menuTextWidth(text.label.substr(text.mnemonic, 1));
    // One pixel of space is left between the baseline and the line.
    const int underline = top + fontAscent(font) + 1;
    for (int px = from; px < to; ++px)
        canvas.plot(px, underline, color);
}

void drawCheckMark(Canvas& canvas, const RECT& row, uint32_t color)
{
    // Centres the 7 by 7 tick in the check column and in the row's height; it takes the text's
    // colour, so it follows highlight and graying.
    const int left = row.left + (kCheckColumn - 7) / 2;
    const int top = row.top + (row.bottom - row.top - 7) / 2;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (kCheckMark[y][x] == '#')
                canvas.plot(left + x, top + y, color);
}

void drawBar(Canvas& canvas, const Menu& bar, int highlightedTitle)
{
    canvas.fill(RECT{0, 0, canvas.width, kMenuBarHeight - 1}, kBarColor);
    canvas.fill(RECT{0, kMenuBarHeight - 1, canvas.width, kMenuBarHeight}, kBarEdge);
    // The layout holds one rectangle per item in the same order, so index i serves both lists.
    const BarLayout layout = layoutBar(bar);
    for (size_t i = 0; i < bar.items.size(); ++i) {
        const RECT& title = layout.titles[i];
        const bool highlighted = static_cast<int>(i) == highlightedTitle;
        // The highlight stops one row short at top and bottom, which keeps the edge line under the
        // bar unbroken.
        if (highlighted)
            canvas.fill(RECT{title.left, title.top + 1, title.right, title.bottom - 1}, kHighlight);
        const uint32_t color = highlighted ? kHighlightText : (enabled(bar.items[i]) ? kTextColor : kGrayedText);
        // Only the label is drawn in the bar; a key label in a title's text is left out, as it is
        // in layoutBar()'s widths.
        const ItemText text = splitItemText(bar.items[i].text);
        const int width = menuTextWidth(text.label);
        drawLabel(canvas, text, title.left + (title.right - title.left - width) / 2, title, color);
    }
}

// Three nested fills, each leaving part of the one before. The first leaves a one-pixel edge all
// round. The last starts 2 pixels in but ends 1 pixel from the right and bottom, so the light line
// remains only at the top and left.
void drawFrame(Canvas& canvas, const RECT& frame)
{
    canvas.fill(frame, kPopupEdge);
    canvas.fill(RECT{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1}, kPopupLight);
    canvas.fill(RECT{frame.left + 2, frame.top + 2, frame.right - 1, frame.bottom - 1}, kPopupColor);
}

void drawPopup(Canvas& canvas, const Menu& popup, const PopupLayout& layout, int highlightedItem)
{
    drawFrame(canvas, layout.frame);
    for (size_t i = 0; i < popup.items.size(); ++i) {
        const MenuItem& item = popup.items[i];
        const RECT& row = layout.items[i];
        if (item.separator) {
            // Two lines make an engraved look: for a row from 100 to 108 the dark one is at 103
            // and the light one at 104. A separator takes neither highlight nor text.
            const int middle = (row.top + row.bottom) / 2 - 1;
            canvas.fill(RECT{row.left + 4, middle, row.right - 4, middle + 1}, kSeparatorDark);
            canvas.fill(RECT{row.left + 4, middle + 1, row.right - 4, middle + 2}, kPopupLight);
            continue;
        }
        const bool highlighted = static_cast<int>(i) == highlightedItem;
        if (highlighted)
            canvas.fill(row, kHighlight);
        uint32_t color = highlighted ? kHighlightText : kTextColor;
        // Graying wins over the normal colours but still depends on the highlight, so a disabled
        // item under the pointer stays readable.
        if (!enabled(item))
            color = highlighted ? kGrayedOnHighlight : kGrayedText;
        if (item.state & MFS_CHECKED)
            drawCheckMark(canvas, row, color);
        const ItemText text = splitItemText(item.text);
        drawLabel(canvas, text, layout.labelLeft, row, color);
        // Key labels end at a common right edge, so each start is found by subtracting the label's
        // own width.
        if (!text.keyLabel.empty())
            drawText(canvas, text.keyLabel, layout.keyRight - menuTextWidth(text.keyLabel), textTop(row), color);
    }
}

// The bar's rows change only with its titles, their states, the highlight
// and the width.
bool alreadyDrawn(const DrawnBar& drawn, const Menu& bar, int width, int highlighted)
{
    // The cheap comparisons come first. Equal counts are also what allows the loop to index both
    // lists with i.
    if (!drawn.drawn || drawn.width != width || drawn.highlighted != highlighted ||
        drawn.titles.size() != bar.items.size())
        return false;
    for (size_t i = 0; i < bar.items.size(); ++i) {
        const MenuItem& item = bar.items[i];
        const DrawnBar::Title& title = drawn.titles[i];
        if (title.text != item.text || title.state != item.state || title.separator != item.separator)
            return false;
    }
    return true;
}

// Keeps copies of the texts and states, since the menu can change in place and a reference would
// then match itself.
void remember(DrawnBar& drawn, const Menu& bar, int width, int highlighted)
{
    drawn.drawn = true;
    drawn.width = width;
    drawn.highlighted = highlighted;
    drawn.titles.clear();
    for (const MenuItem& item : bar.items)
        drawn.titles.push_back(DrawnBar::Title{item.text, item.state, item.separator});
}

// The popup of the highlighted title while it is open.
const Menu* openPopup(const Window& window)
{
    // The title index comes from the tracking state, so it is checked against the bar's present
    // item count before use. A window whose bar has no height has no open popup either.
    const Menu* bar = menuBarHeightOf(window) > 0 ? menuOf(window.menu) : nullptr;
    const MenuView view = menuView(window);
    if (!bar || !view.popupOpen || view.title < 0 || view.title >= static_cast<int>(bar->items.size()))
        return nullptr;
    return bar->items[view.title].popup;
}

} // namespace

// Draws into the window's own image and skips the work while the remembered state matches. Code
// that overwrites the bar's rows or replaces the pixels must therefore clear `drawnBar.drawn`, or
// the bar will not come back.
void drawMenuBar(Window& window)
{
    const Menu* bar = menuBarHeightOf(window) > 0 ? menuOf(window.menu) : nullptr;
    if (!bar)
        return;
    const int highlighted = menuView(window).title;
    if (alreadyDrawn(window.drawnBar, *bar, window.clientWidth, highlighted))
        return;
    // The canvas ends with the bar, so text too tall for it cannot run into the client picture.
    Canvas canvas{window.pixels, window.clientWidth, menuBarHeightOf(window)};
    drawBar(canvas, *bar, highlighted);
    // Only the bar's rows are reported as changed, and only when they were really drawn again.
    imageChanged(window, 0, canvas.height);
    remember(window.drawnBar, *bar, window.clientWidth, highlighted);
}

// Uses the same test as drawOpenPopup(), so true means that call will draw.
bool popupShown(const Window& window)
{
    return openPopup(window) != nullptr;
}

// The buffer must hold the bar and the client area, `clientWidth` pixels per row. Nothing is
// remembered, so the popup is drawn again on each call.
void drawOpenPopup(const Window& window, uint32_t* pixels)
{
    const Menu* popup = openPopup(window);
    if (!popup)
        return;
    const int height = menuBarHeightOf(window) + window.clientHeight;
    Canvas canvas{pixels, window.clientWidth, height};
    const MenuView view = menuView(window);
    // openPopup() has already found this menu and checked the title index, so both can be used
    // here without another test.
    const BarLayout layout = layoutBar(*menuOf(window.menu));
    drawPopup(canvas, *popup, layoutPopup(*popup, layout.titles[view.title], canvas.width, height), view.item);
}

} // namespace wb::user

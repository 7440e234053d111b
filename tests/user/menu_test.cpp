// The layer's menu bar in use: opening, hovering, choosing, refusing grayed
// items, closing, and the keyboard.
#include "user_fixture.h"

#include "faults.h"
#include "headless.h"
#include "input.h"
#include "screen.h"
#include "user/menu_layout.h"
#include "user/menu_tracking.h"
#include "user/user_state.h"

namespace {

// Feeds mouse and keyboard events in at the backend's side and checks two results: the tracking
// state read through view(), and the messages recordingProc put in `received`. An event the menu
// keeps for itself shows as a changed view with no matching message.
class Menus : public MenuWindowTest {
  protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        // Creating and showing the window has already recorded messages such as WM_MOVE; dropping
        // them leaves what the test's own input causes.
        received.clear();
    }

    std::vector<WPARAM> commands()
    {
        // Commands wait in the queue, so they are dispatched before the record is read. The record
        // is not cleared here: a second call returns the earlier ids again.
        dispatchAll();
        std::vector<WPARAM> ids;
        for (const Received& entry : receivedOf(WM_COMMAND))
            ids.push_back(entry.wParam);
        return ids;
    }

    wb::user::MenuView view() { return wb::user::menuView(*wb::user::findWindow(window)); }

    // Image coordinates of a command's title and item.
    POINT titleOf(UINT id)
    {
        POINT title, item;
        // Both points come from one lookup, and the item's is dropped here. EXPECT rather than
        // ASSERT, because a googletest ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(wb::user::menuCommandPoints(*wb::user::findWindow(window), id, &title, &item));
        return title;
    }
    POINT itemOf(UINT id)
    {
        POINT title, item;
        EXPECT_TRUE(wb::user::menuCommandPoints(*wb::user::findWindow(window), id, &title, &item));
        return item;
    }
    void press(int x, int y)
    {
        wb::mouseMoved(1, x, y);
        wb::mouseButton(1, wb::MouseButton::Left, true, x, y);
        wb::mouseButton(1, wb::MouseButton::Left, false, x, y);
    }
    void key(UINT virtualKey)
    {
        // Down and up at once: a key held while others are struck, such as Alt in Alt+O, needs its
        // own wb::keyEvent calls.
        wb::keyEvent(1, virtualKey, true);
        wb::keyEvent(1, virtualKey, false);
    }
};

TEST_F(Menus, ClickHoverAndChoose)
{
    const POINT game = titleOf(1), options = titleOf(4);
    press(game.x, game.y);
    EXPECT_EQ(view().title, 0);
    EXPECT_TRUE(view().popupOpen);
    // Hovering the next title moves the open popup there.
    wb::mouseMoved(1, options.x, options.y);
    EXPECT_EQ(view().title, 1);
    const POINT music = itemOf(5);
    wb::mouseMoved(1, music.x, music.y);
    EXPECT_EQ(view().item, 1);
    press(music.x, music.y);
    EXPECT_EQ(commands(), std::vector<WPARAM>{5});
    EXPECT_EQ(view().title, -1);
    // Clicks and moves for the menu never reached the window procedure.
    EXPECT_TRUE(receivedOf(WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(receivedOf(WM_MOUSEMOVE).empty());
}

TEST_F(Menus, GrayedItemsAndSeparatorsRefuseAndOutsideClicksClose)
{
    const POINT game = titleOf(1), end = itemOf(2);
    press(game.x, game.y);
    press(end.x, end.y);
    EXPECT_TRUE(commands().empty());
    EXPECT_TRUE(view().popupOpen);
    press(end.x, end.y + 14); // the separator below
    EXPECT_TRUE(view().popupOpen);
    press(400, 300); // the client area: closes, and the game sees nothing
    EXPECT_EQ(view().title, -1);
    // Messages still queued are not in the record yet, so without this the two checks below would
    // pass whatever had been posted.
    dispatchAll();
    EXPECT_TRUE(receivedOf(WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(receivedOf(WM_LBUTTONUP).empty());
    // Clicking the open popup's title closes it too.
    press(game.x, game.y);
    press(game.x, game.y);
    EXPECT_EQ(view().title, -1);
}

TEST_F(Menus, EscapeClosesThePopupThenTheMenuAndNeverReachesTheGame)
{
    const POINT game = titleOf(1);
    press(game.x, game.y);
    key(VK_ESCAPE);
    EXPECT_EQ(view().title, 0) << "the title stays highlighted";
    EXPECT_FALSE(view().popupOpen);
    key(VK_ESCAPE);
    EXPECT_EQ(view().title, -1);
    dispatchAll();
    EXPECT_TRUE(receivedOf(WM_KEYDOWN).empty());
    EXPECT_TRUE(receivedOf(WM_KEYUP).empty());
    EXPECT_TRUE(receivedOf(WM_CHAR).empty());
    key(VK_ESCAPE); // with the menu closed, the game has it
    dispatchAll();
    // One and not three: the two Escapes the menu used did not turn up late.
    EXPECT_EQ(receivedOf(WM_KEYDOWN).size(), 1u);
}

TEST_F(Menus, TheKeyboardWorksTheMenu)
{
    // title and item are indexes from 0, with -1 for none. The separator has an index too: Start
    // 0, End 1, separator 2, Exit 3, so Down from 1 gives 3. Moving back from the first wraps to
    // the last: Left from title 0 gives 1, and Up from item 0 gives 3.
    struct Step {
        std::vector<UINT> keys;
        int title;
        bool popupOpen;
        int item;
    };
    // Each row starts from a closed menu.
    const Step steps[] = {
        {{VK_F10}, 0, false, -1},
        {{VK_MENU}, 0, false, -1},
        {{VK_F10, VK_RIGHT}, 1, false, -1},
        {{VK_F10, VK_LEFT}, 1, false, -1},
        {{VK_F10, VK_DOWN}, 0, true, 0},
        {{VK_F10, VK_DOWN, VK_DOWN}, 0, true, 1},          // grayed items can be highlighted
        {{VK_F10, VK_DOWN, VK_DOWN, VK_DOWN}, 0, true, 3}, // the separator is skipped
        {{VK_F10, VK_DOWN, VK_UP}, 0, true, 3},
        {{VK_F10, VK_DOWN, VK_RIGHT}, 1, true, 0},
        {{VK_F10, 'O'}, 1, true, 0},
        {{VK_F10, VK_F10}, -1, false, -1},
        {{VK_F10, VK_DOWN, VK_ESCAPE}, 0, false, -1},
        {{VK_F10, VK_DOWN, VK_ESCAPE, VK_DOWN}, 0, true, 0},
        {{VK_F10, VK_DOWN, VK_ESCAPE, VK_ESCAPE}, -1, false, -1},
        {{VK_F10, VK_DOWN, VK_F10}, -1, false, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keys.size());
        for (UINT k : step.keys)
            key(k);
        EXPECT_EQ(view().title, step.title);
        EXPECT_EQ(view().popupOpen, step.popupOpen);
        EXPECT_EQ(view().item, step.item);
        // A row can leave the menu active, and the next row's F10 would then close it instead of
        // starting it.
        wb::user::closeMenuOf(*wb::user::findWindow(window));
    }
    dispatchAll();
    // F10 and Alt come as WM_SYSKEYDOWN when a window gets them, the other keys here as
    // WM_KEYDOWN, so both kinds are looked for.
    EXPECT_TRUE(receivedOf(WM_KEYDOWN).empty());
    EXPECT_TRUE(receivedOf(WM_SYSKEYDOWN).empty());
}

TEST_F(Menus, KeyboardChoicesPostTheirCommands)
{
    key(VK_F10);
    key(VK_RETURN);
    key(VK_RETURN); // the first item
    // Alt has to be still down when O arrives, so it is not sent through key(). Letting it go must
    // leave the popup open for the M that follows.
    wb::keyEvent(1, VK_MENU, true);
    key('O'); // Alt+O opens Options
    wb::keyEvent(1, VK_MENU, false);
    key('M'); // its underlined letter chooses Music
    key(VK_F10);
    key(VK_DOWN);
    // In Exit the underlined letter is x, so E can mean End alone; the refusal adds no command and
    // leaves the popup open.
    key('E'); // End is grayed: refused
    EXPECT_EQ(commands(), (std::vector<WPARAM>{1, 5}));
    EXPECT_TRUE(view().popupOpen);
}

TEST_F(Menus, TheOpenPopupIsDrawnOverTheClientPicture)
{
    wb::ClientArea area;
    ASSERT_TRUE(wb::windowClientArea(window, &area));
    std::fill(area.pixels, area.pixels + 640 * 480, 0x000000u);
    wb::windowClientChanged(window);
    const POINT game = titleOf(1), start = itemOf(1);
    EXPECT_EQ(headless::lastPicture().at(start.x, start.y), 0x000000u);
    press(game.x, game.y);
    // No windowClientChanged call in between: opening the menu has to present a new picture by
    // itself, and so has closing it below.
    auto picture = headless::lastPicture();
    EXPECT_NE(picture.at(start.x, start.y), 0x000000u);
    // It stays over each new frame while open, and goes when closed.
    wb::windowClientChanged(window);
    EXPECT_NE(headless::lastPicture().at(start.x, start.y), 0x000000u);
    key(VK_ESCAPE);
    EXPECT_EQ(headless::lastPicture().at(start.x, start.y), 0x000000u);
}

// How many pixels of the first title's box in the last picture have the colour.
int titlePixels(HMENU menu, uint32_t color)
{
    // The bar lies at the top of the picture, so its layout coordinates serve as picture
    // coordinates unchanged. right and bottom are exclusive.
    const RECT box = wb::user::layoutBar(*wb::user::menuOf(menu)).titles[0];
    const auto picture = headless::lastPicture();
    int count = 0;
    for (LONG y = box.top; y < box.bottom; ++y)
        for (LONG x = box.left; x < box.right; ++x)
            count += picture.at(x, y) == color;
    return count;
}

TEST_F(Menus, TheBarShowsEachChangeOfItsTitles)
{
    constexpr uint32_t text = 0x1A1A1A, grayed = 0x8E8B85, highlight = 0x316AC5;
    EXPECT_GT(titlePixels(menu, text), 0);
    EXPECT_EQ(titlePixels(menu, grayed), 0);

    MENUITEMINFOA info{};
    info.cbSize = sizeof(info);
    // With MIIM_STATE alone the text and the submenu stay as they are. TRUE in the call makes the
    // 0 a position: the Game title, which has no command id to be named by.
    info.fMask = MIIM_STATE;
    info.fState = MFS_GRAYED;
    ASSERT_TRUE(SetMenuItemInfoA(menu, 0, TRUE, &info));
    // The pixels counted come from the last picture presented, so the changed state needs a new
    // picture first.
    wb::windowClientChanged(window);
    EXPECT_EQ(titlePixels(menu, text), 0);
    EXPECT_GT(titlePixels(menu, grayed), 0);
    info.fState = 0;
    ASSERT_TRUE(SetMenuItemInfoA(menu, 0, TRUE, &info));
    wb::windowClientChanged(window);
    EXPECT_GT(titlePixels(menu, text), 0);
    EXPECT_EQ(titlePixels(menu, grayed), 0);

    const POINT game = titleOf(1);
    press(game.x, game.y);
    wb::windowClientChanged(window);
    EXPECT_GT(titlePixels(menu, highlight), 0);
    key(VK_ESCAPE);
    wb::windowClientChanged(window);
    EXPECT_GT(titlePixels(menu, highlight), 0) << "the popup closed, its title still highlighted";
    key(VK_ESCAPE);
    wb::windowClientChanged(window);
    EXPECT_EQ(titlePixels(menu, highlight), 0);
    EXPECT_GT(titlePixels(menu, text), 0);
}

TEST_F(Menus, TheClientPictureOutlivesItsMenuBar)
{
    wb::ClientArea area;
    ASSERT_TRUE(wb::windowClientArea(window, &area));
    // Each pixel holds its own index, so a shifted picture or a wrong row length shows: (5, 1)
    // must read 1 * 640 + 5 = 645.
    for (int i = 0; i < 640 * 480; ++i)
        area.pixels[i] = static_cast<uint32_t>(i);
    wb::windowClientChanged(window);
    // The bar goes while its window lives on, and the picture shrinks from 500 rows to 480.
    ASSERT_TRUE(DestroyMenu(menu));
    wb::windowClientChanged(window);
    const auto picture = headless::lastPicture();
    ASSERT_EQ(picture.menuBarHeight, 0);
    ASSERT_EQ(picture.height, 480);
    EXPECT_EQ(picture.at(0, 0), 0u);
    EXPECT_EQ(picture.at(5, 1), 645u);
    EXPECT_EQ(picture.at(639, 479), 640u * 480 - 1);
}

TEST_F(Menus, HeadlessChoosesLikeAPlayer)
{
    EXPECT_TRUE(headless::chooseMenuItem(3));
    EXPECT_FALSE(headless::chooseMenuItem(2)); // grayed
    EXPECT_FALSE(headless::chooseMenuItem(77));
    EXPECT_EQ(commands(), std::vector<WPARAM>{3});
    EXPECT_EQ(view().title, -1);
}

TEST_F(Menus, LosingTheActivationClosesTheMenu)
{
    const POINT game = titleOf(1);
    press(game.x, game.y);
    headless::setActive(false);
    EXPECT_EQ(view().title, -1);
}

} // namespace

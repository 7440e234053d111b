// The menu template parser, on small templates and on the program's menu.
#include "user_fixture.h"

#include "headless.h"
#include "user/menu_template.h"
#include "user/menus.h"

namespace {

using wb::user::Menu;
using wb::user::parseMenuTemplate;

TEST(MenuTemplate, ReadsPopupsItemsSeparatorsAndStates)
{
    // These tests have no fixture to set up the platform, so those that need it install it
    // themselves.
    headless::install();
    const std::vector<uint8_t> bytes = smallMenuTemplate();
    Menu* menu = parseMenuTemplate(bytes.data(), bytes.size());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 2u);
    EXPECT_EQ(menu->items[0].text, "&Game");
    // A popup's items hang from the item that opens it, so the tree is walked through popup
    // pointers.
    const Menu& game = *menu->items[0].popup;
    ASSERT_EQ(game.items.size(), 4u);
    EXPECT_EQ(game.items[0].text, "&Start\tF2");
    EXPECT_EQ(game.items[0].id, 1u);
    EXPECT_EQ(game.items[1].state, MFS_GRAYED);
    EXPECT_TRUE(game.items[2].separator);
    EXPECT_EQ(game.items[3].id, 3u);
    EXPECT_EQ(menu->items[1].popup->items[0].state, MFS_CHECKED);
    EXPECT_EQ(menu->items[1].popup->items.size(), 2u);
}

TEST(MenuTemplate, RefusesMalformedTemplates)
{
    headless::install();
    const std::vector<uint8_t> good = smallMenuTemplate();
    std::vector<uint8_t> unterminatedText = menuTemplate({{0x80, 1, u"Abc"}});
    // Text is UTF-16, so cutting 2 bytes removes exactly the zero that ends it.
    unterminatedText.resize(unterminatedText.size() - 2);
    std::vector<uint8_t> badVersion = good;
    // The header is two words: the version, which must be 0, and the offset to the first item.
    badVersion[0] = 1;
    std::vector<uint8_t> offsetPastEnd = good;
    offsetPastEnd[2] = 0xFF;
    std::vector<uint8_t> deep;
    for (int level = 0; level < 20; ++level) {
        const auto popup = menuTemplate({{MF_POPUP, 0, u"P"}});
        // Only the outermost level keeps its 4-byte header. Each later popup is added without one,
        // straight after its parent's text, where the parent's first item belongs, and so nests
        // one level deeper.
        deep.insert(deep.end(), level == 0 ? popup.begin() : popup.begin() + 4, popup.end());
    }
    // The flag 0x80 marks the last item of a level. Without it the parser expects another item,
    // and a popup that carries it still needs items of its own after it.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
        {"empty", {}},
        {"header only", {0, 0, 0, 0}},
        {"no end flag", menuTemplate({{0, 1, u"A"}, {0, 2, u"B"}})},
        {"popup without items", menuTemplate({{MF_POPUP | 0x80, 0, u"P"}})},
        {"unterminated text", unterminatedText},
        {"lone surrogate", menuTemplate({{0x80, 1, u"\xDC00"}})},
        {"version", badVersion},
        {"offset past the end", offsetPastEnd},
        {"nesting too deep", deep},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + 13)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(parseMenuTemplate(bytes.data(), bytes.size()), nullptr);
    }
}

TEST(MenuTemplate, SplitsLabelsMnemonicsAndKeyLabels)
{
    struct Case {
        const char* text;
        const char* label;
        int mnemonic;
        const char* key;
    };
    // The mnemonic is an index into the finished label, after the ampersands are taken out, or -1
    // for none. "Salt && &Pepper" becomes "Salt & Pepper", where the P is at 7. A double ampersand
    // stands for one, a trailing one stays as text, and what follows the tab is the key label.
    const Case cases[] = {
        {"&Start Game\tF2", "Start Game", 0, "F2"}, {"Sniper Ri&fle\t1", "Sniper Rifle", 9, "1"},
        {"Super Size!", "Super Size!", -1, ""},     {"Salt && &Pepper", "Salt & Pepper", 7, ""},
        {"Trailing&", "Trailing&", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto split = wb::user::splitItemText(c.text);
        EXPECT_EQ(split.label, c.label);
        EXPECT_EQ(split.mnemonic, c.mnemonic);
        EXPECT_EQ(split.keyLabel, c.key);
    }
}

TEST(MenuTemplate, TheProgramsMenuIsParsedFromItsOwnResources)
{
    headless::install();
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(102));
    ASSERT_NE(menu, nullptr);
    // This refers to the menu behind the handle, so it must not be used once DestroyMenu has run.
    const Menu& bar = *wb::user::menuOf(menu);
    ASSERT_EQ(bar.items.size(), 4u);
    EXPECT_EQ(bar.items[2].text, "Fun &Stuff");
    EXPECT_TRUE(DestroyMenu(menu));
}

} // namespace

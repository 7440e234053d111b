// The program's menu, loaded from its own resources: the states its items
// start in, a popup's count of items, and a menu destroyed once only.
#include "user_fixture.h"

namespace {

class MenuResources : public UserTest {};

TEST_F(MenuResources, TheProgramsMenuLoadsWithItsStates)
{
    HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(102));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuState(menu, 40003, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(menu, 40016, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(menu, 40022, MF_BYCOMMAND), 0u);
    // A popup's state holds its count of items in the high byte.
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION), static_cast<UINT>(MF_POPUP | 8u << 8));
    EXPECT_EQ(GetMenuState(menu, 99999, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCE(999)), nullptr);
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(DestroyMenu(menu));
}

} // namespace

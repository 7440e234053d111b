// Menu items' check marks and states, by command and by position.
#include "user_fixture.h"

#include <cstddef>

namespace {

class MenuItems : public MenuWindowTest {};

TEST_F(MenuItems, CheckMarksAndStatesByCommand)
{
    EXPECT_EQ(CheckMenuItem(menu, 4, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 4, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 99, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));

    // MIIM_STATE replaces the whole state, check mark included.
    // The record's size from before hbmpItem is taken too; any other is not.
    MENUITEMINFOA info{};
    info.fMask = MIIM_STATE;
    info.fState = MFS_GRAYED;
    for (const UINT wrong : {0u, 44u, 48u, UINT{sizeof info} + 4}) {
        info.cbSize = wrong;
        EXPECT_FALSE(SetMenuItemInfoA(menu, 4, FALSE, &info)) << wrong;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    EXPECT_EQ(GetMenuState(menu, 4, MF_BYCOMMAND), MF_CHECKED) << "unchanged";
    info.cbSize = offsetof(MENUITEMINFOA, hbmpItem);
    ASSERT_TRUE(SetMenuItemInfoA(menu, 4, FALSE, &info));
    EXPECT_EQ(GetMenuState(menu, 4, MF_BYCOMMAND), MFS_GRAYED);
    info.fState = MFS_ENABLED;
    ASSERT_TRUE(SetMenuItemInfoA(menu, 4, FALSE, &info));
    MENUITEMINFOA read{};
    read.cbSize = sizeof read;
    read.fMask = MIIM_STATE | MIIM_ID;
    ASSERT_TRUE(GetMenuItemInfoA(menu, 0, TRUE, &read)); // by position: the first popup
    EXPECT_EQ(read.fState, 0u);
    EXPECT_EQ(GetMenuState(menu, 4, MF_BYCOMMAND), 0u);
    EXPECT_FALSE(SetMenuItemInfoA(menu, 99, FALSE, &info));
    EXPECT_EQ(GetMenu(window), menu);
}

} // namespace

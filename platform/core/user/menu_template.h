// Menus from the standard menu template (RT_MENU).
#pragma once

#include "user_state.h"

#include <cstddef>
#include <cstdint>

namespace wb::user {

// A new menu tree, registered as live menus; null when the template is
// malformed (every read is bounds-checked, nesting is limited).
Menu* parseMenuTemplate(const uint8_t* data, size_t size);

} // namespace wb::user

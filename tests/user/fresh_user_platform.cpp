/*
 * Installs the headless backend for user tests and turns the small template into a menu handle.
 */
#include "user_fixture.h"

#include "headless.h"
#include "user/menu_template.h"

void freshUserPlatform()
{
    headless::install();
}

HMENU smallMenu()
{
    const std::vector<uint8_t> bytes = smallMenuTemplate();
    return wb::user::handleOf(wb::user::parseMenuTemplate(bytes.data(), bytes.size()));
}

// The about screen's 22 credit pages: a heading and eight body lines each.
#pragma once

#include <cstdint>

struct CreditsPage {
    const char* heading; // null: nothing to show
    int16_t headingY;
    const char* body[8]; // lines 1 to 8; null: nothing to show
};

constexpr int creditsPageCount = 22;
extern const CreditsPage creditsPages[creditsPageCount];

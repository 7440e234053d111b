// Cursor and icon resources: the group directories (RT_GROUP_CURSOR,
// RT_GROUP_ICON) that name one image per size, and the images themselves (a
// DIB with its XOR colours and AND mask, a cursor's hot spot before it).
#pragma once

#include "user_state.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wb::user {

// The resource id of the group's best image: for a cursor the one nearest
// `wantedSize`, for an icon the largest, the deepest colour breaking ties.
// -1 when the directory is malformed or empty.
int pickGroupImage(const uint8_t* data, size_t size, bool cursor, int wantedSize);
// The resource ids of an icon group's images, one a size (the deepest
// colour of each), largest first; empty when the directory is malformed.
std::vector<int> iconGroupImages(const uint8_t* data, size_t size);

// 0xAARRGGBB pixels, top row first. False for anything malformed or of a
// kind not supported (compressed DIBs, PNG images).
bool decodeCursorImage(const uint8_t* data, size_t size, Cursor* out);
bool decodeIconImage(const uint8_t* data, size_t size, Cursor* out);

} // namespace wb::user

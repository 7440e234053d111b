// Pool pictures between the module's packed DIBs and a pack's PNG files,
// with the colour table of a palette bitmap kept in a palette file.
#pragma once

#include "gfx/dib.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pack {

using Picture = wb::DecodedBitmap; // 0x00RRGGBB, top row first

constexpr uint32_t keyBlue = 0x0000FF;

// Decodes a packed DIB with the game's own bitmap reader.
bool decodeDib(const std::vector<uint8_t>& dib, Picture* picture);
// The colour table of a DIB of 8 bits or fewer, as 0x00RRGGBB; empty for a
// deeper one.
std::vector<uint32_t> dibPalette(const std::vector<uint8_t>& dib);

// A bottom-up BI_RGB DIB: 24 bits, or with a palette 8 bits, each pixel the
// index of its colour. False with the first colour the palette lacks.
bool encodeDib(const Picture& picture, const std::vector<uint32_t>& palette, std::vector<uint8_t>* dib,
               std::string* fault);

// PNG through cairo. Fully transparent pixels read as the key blue; a partly
// transparent one is a fault, since the game has no soft edges to blend.
bool readPng(const std::string& path, Picture* picture, std::string* fault);
bool writePng(const Picture& picture, const std::string& path);

// A JASC palette file: "JASC-PAL", "0100", the count, then "R G B" lines.
bool readPalette(const std::string& path, std::vector<uint32_t>* palette, std::string* fault);
bool writePalette(const std::vector<uint32_t>& palette, const std::string& path);

} // namespace pack

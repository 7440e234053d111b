// The native program's still pictures (PPM files, as tests/windows/winshot
// saves them) and the page's canvas compared the way the Windows build is
// compared with them: alike when at most 2 % of the pixels differ (a channel
// more than 8 apart) and at most 50 of those have eight differing
// neighbours. Text anti-aliasing moves an outline by a pixel; a moved,
// missing or recoloured shape differs in blocks.
"use strict";

const fs = require("fs");
const path = require("path");
const { sleep } = require("./browser.js");

const width = 640;
const height = 480;
const maxDiffering = (width * height) / 50;
const maxSolid = 50;

function loadPpm(file) {
  const bytes = fs.readFileSync(file);
  const header = bytes.toString("latin1", 0, 20).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
  if (!header || Number(header[1]) !== width || Number(header[2]) !== height) throw new Error(`${file}: not a 640x480 picture`);
  const start = header[0].length;
  const pixels = new Uint32Array(width * height);
  for (let i = 0; i < pixels.length; ++i)
    pixels[i] = (bytes[start + i * 3] << 16) | (bytes[start + i * 3 + 1] << 8) | bytes[start + i * 3 + 2];
  return pixels;
}

// The saved pictures of a folder that show something (not all black).
function loadStills(folder) {
  return fs
    .readdirSync(folder)
    .filter((name) => name.endsWith(".ppm"))
    .sort()
    .map((name) => ({ name: path.join(path.basename(folder), name), pixels: loadPpm(path.join(folder, name)) }))
    .filter((still) => still.pixels.reduce((lit, p) => lit + (p !== 0), 0) > 1000);
}

function difference(first, second) {
  const differs = new Uint8Array(first.length);
  let differing = 0;
  let largest = 0;
  for (let i = 0; i < first.length; ++i) {
    let pixelLargest = 0;
    for (let shift = 0; shift < 24; shift += 8)
      pixelLargest = Math.max(pixelLargest, Math.abs(((first[i] >> shift) & 255) - ((second[i] >> shift) & 255)));
    largest = Math.max(largest, pixelLargest);
    differs[i] = pixelLargest > 8 ? 1 : 0;
    differing += differs[i];
  }
  let solid = 0;
  for (let y = 1; y < height - 1; ++y)
    for (let x = 1; x < width - 1; ++x) {
      let block = true;
      for (let dy = -1; dy <= 1 && block; ++dy)
        for (let dx = -1; dx <= 1 && block; ++dx) block = differs[(y + dy) * width + x + dx] === 1;
      solid += block;
    }
  return { differing, solid, largest };
}

const alike = (d) => d.differing <= maxDiffering && d.solid <= maxSolid;

function samePixels(a, b) {
  if (!a || !b || a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

// Watches the canvas until it has shown a picture alike to each still, or
// for `timeoutMs`; a picture counts once two grabs in a row agree.
async function follow(grab, wanted, timeoutMs) {
  if (!wanted.length) return { matched: false, lines: ["no native stills to compare"] };
  const best = wanted.map(() => ({ differing: width * height, solid: width * height, largest: 255 }));
  let previous = null;
  let compared = null;
  const end = Date.now() + timeoutMs;
  while (best.some((d) => !alike(d)) && Date.now() < end) {
    const current = (await grab()).pixels;
    if (current.length === width * height && samePixels(current, previous) && !samePixels(current, compared)) {
      wanted.forEach((still, i) => {
        if (alike(best[i])) return;
        const d = difference(still.pixels, current);
        if (d.differing < best[i].differing) best[i] = d;
      });
      compared = current;
    }
    previous = current;
    await sleep(10);
  }
  const lines = wanted.map(
    (still, i) =>
      `${alike(best[i]) ? "same" : "DIFFERENT"} ${still.name}: ${best[i].differing} pixels differ (${best[i].solid} in blocks), by ${best[i].largest} at most`
  );
  return { matched: best.every(alike), lines };
}

module.exports = { loadStills, follow };

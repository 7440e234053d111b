// The page's budgets, measured (figures to read, not a test): what a first
// visit transfers with the server's usual gzip, each part's weight; how soon
// the first picture shows after navigation; the game's own work in each
// wake of the program (from the performance timeline) while the pasture
// plays at Large; and the frames shown a second over a minute of it.
// usage: node budgets.js SITE_FOLDER URL [SECONDS]
"use strict";

const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { launch, openTab, sleep } = require("./browser.js");

const [site, url, secondsText] = process.argv.slice(2);
const seconds = Number(secondsText || 60);

function files(folder) {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const full = path.join(folder, entry.name);
    return entry.isDirectory() ? files(full) : [full];
  });
}

// What a first visit fetches: every file of the site but the help page,
// which opens only when asked for.
function transfer() {
  const parts = files(site)
    .filter((file) => !file.endsWith("Woolblast.html"))
    .map((file) => {
      const bytes = fs.readFileSync(file);
      return { name: path.relative(site, file), raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 6 }).length };
    })
    .sort((a, b) => b.gzip - a.gzip);
  const total = parts.reduce((sum, part) => sum + part.gzip, 0);
  for (const part of parts)
    console.log(`  ${part.name.padEnd(28)} ${(part.raw / 1e6).toFixed(3)} MB raw, ${(part.gzip / 1e6).toFixed(3)} MB gzipped`);
  console.log(`transfer: ${(total / 1e6).toFixed(2)} MB gzipped on a first visit (budget 6 MB)`);
}

const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];

async function play() {
  const browser = await launch();
  try {
    const tab = await openTab(browser, url + (url.includes("?") ? "&" : "?") + "measure");
    const first = await tab.waitFor(
      `(() => { const m = performance.getEntriesByName("woolblast-first-picture")[0]; return m && m.startTime; })()`,
      "the first picture"
    );
    console.log(`first picture: ${first.toFixed(0)} ms after navigation (budget 1500 ms)`);
    await tab.click(320, 300);
    await tab.press("Escape");
    await tab.press("F2");
    await sleep(3000);
    await tab.evaluate(`performance.clearMeasures("woolblast-work")`);
    const start = await tab.evaluate(`({ frames: WoolblastPage.frames, at: performance.now() })`);
    await sleep(seconds * 1000);
    const end = await tab.evaluate(`({ frames: WoolblastPage.frames, at: performance.now() })`);
    const work = (await tab.evaluate(`performance.getEntriesByName("woolblast-work").map((e) => e.duration)`)).sort(
      (a, b) => a - b
    );
    console.log(
      `work per wake at Large: median ${percentile(work, 0.5).toFixed(2)} ms, 99th percentile ${percentile(work, 0.99).toFixed(2)} ms over ${work.length} wakes (budget 3 ms / 8 ms)`
    );
    const fps = ((end.frames - start.frames) * 1000) / (end.at - start.at);
    console.log(`frames: ${fps.toFixed(2)} a second over ${((end.at - start.at) / 1000).toFixed(0)} s (budget 20, within 2 %)`);
    await tab.close();
  } finally {
    await browser.close();
  }
}

transfer();
play().catch((error) => {
  console.error("FAIL:", error.message);
  process.exit(1);
});

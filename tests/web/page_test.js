// The page in headless chromium, served from 127.0.0.1: the intro shows,
// Esc and F2 bring the pasture, a click on a sheep's wool throws debris and
// its shot reaches Web Audio, a tap fires too, F5 goes to the game without
// reloading, the game pauses while the tab is away, F1 opens the help in a
// new tab, Super Size! is the browser's full screen, the options survive a
// reload, refused storage and sound are said
// once and the game plays on, an art pack beside the page plays with its
// module and tune, damaged and missing modules give the game's messages, and the intro's and about screen's still pictures match the
// native program's.
// usage: node page_test.js URL BROKEN_URL MISSING_URL STILLS_FOLDER DEBRIS_RRGGBB...
"use strict";

const fs = require("fs");
const path = require("path");
const { launch, openTab, sleep } = require("./browser.js");
const { loadStills, follow } = require("./stills.js");

const [url, brokenUrl, missingUrl, stillsFolder, ...debrisColours] = process.argv.slice(2);
const sky = 0x009cf7;
const wool = 0xffffff;
const ringRed = 0xc80000;
const debris = new Set(debrisColours.map((c) => parseInt(c, 16)));

function count(picture, wanted) {
  let n = 0;
  for (const pixel of picture.pixels) if (wanted.has(pixel)) ++n;
  return n;
}

// A pixel whose 7x7 neighbourhood is all that colour: well inside a shape.
function findInside(picture, colour) {
  const { width, height, pixels } = picture;
  for (let y = 3; y < height - 3; ++y)
    for (let x = 3; x < width - 3; ++x) {
      let inside = true;
      for (let dy = -3; dy <= 3 && inside; ++dy)
        for (let dx = -3; dx <= 3 && inside; ++dx) inside = pixels[(y + dy) * width + x + dx] === colour;
      if (inside) return { x, y };
    }
  return null;
}

async function eventually(what, check, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(what);
    await sleep(100);
  }
}

const menuHeight = (tab) => tab.evaluate(`(() => {
  const canvas = [...document.querySelectorAll("#screen canvas")].find((c) => !c.hidden);
  return canvas.height - 480;
})()`);

const skyShows = async (tab) => count(await tab.canvasPixels(), new Set([sky])) > 50000;

// The settings as the page keeps them: the 32 bytes of Woolblast.cfg.
async function storedSettings(tab) {
  const text = await tab.evaluate(`localStorage.getItem("woolblast/woolblast/Woolblast.cfg")`);
  return text ? Buffer.from(text, "base64") : null;
}

async function introAndPasture(tab) {
  await eventually("the intro never showed", async () => {
    const picture = await tab.canvasPixels();
    return picture.pixels.some((p) => p !== 0) && count(picture, new Set([sky])) === 0;
  });
  await tab.press("Escape");
  await tab.press("F2");
  await eventually("Esc and F2 did not bring the pasture", () => skyShows(tab));
  return "the intro showed; Esc and F2 brought the pasture";
}

// The rocket at a sheep's wool, up to five times (a sheep behind the scenery
// throws its debris out of sight); the analyser must hear the shot.
async function shotAtSheep(tab, { tap = false } = {}) {
  await tab.press("4");
  const top = await menuHeight(tab);
  let most = 0;
  let loudest = 0;
  for (let shot = 0; shot < 5 && !(most > 30 && loudest > 0.01); ++shot) {
    const picture = await eventually("no sheep came onto the pasture", async () => findInside(await tab.canvasPixels(), wool));
    const before = count(await tab.canvasPixels(), debris);
    const listening = tab.evaluate(`(async () => {
      const analyser = WoolblastPage.analyser;
      const samples = new Float32Array(analyser.fftSize);
      let loudest = 0;
      for (const end = performance.now() + 800; performance.now() < end; ) {
        analyser.getFloatTimeDomainData(samples);
        for (const s of samples) loudest = Math.max(loudest, Math.abs(s));
        await new Promise((resolve) => setTimeout(resolve, 10));
      }
      return loudest;
    })()`);
    if (tap) await tab.tap(picture.x, picture.y + top);
    else await tab.click(picture.x, picture.y + top);
    for (let i = 0; i < 16; ++i) {
      most = Math.max(most, count(await tab.canvasPixels(), debris) - before);
      await sleep(40);
    }
    loudest = Math.max(loudest, await listening);
    await sleep(1200);
  }
  if (most <= 30) throw new Error(`no debris after five shots at sheep (${most} pixels at most)`);
  if (loudest <= 0.01) throw new Error(`the shots were not heard in Web Audio (loudest sample ${loudest})`);
  return `${tap ? "a tap" : "a click"} on a sheep's wool threw debris (${most} pixels) heard at ${loudest.toFixed(3)}`;
}

// F5 is the game's music switch here, not the browser's reload: the
// pasture's tune (rendered ahead, fetched and decoded) stops and plays again.
async function functionKeysStayTheGames(tab) {
  await tab.waitFor("WoolblastPage.tuneSounding", "the pasture's tune");
  const marker = await tab.evaluate(`window.woolblastMarker = Math.random()`);
  await tab.press("F5");
  await tab.waitFor("!WoolblastPage.tuneSounding", "F5 stopping the music");
  const still = await tab.evaluate(`window.woolblastMarker`);
  if (still !== marker) throw new Error("F5 reloaded the page");
  await tab.press("F5");
  await tab.waitFor("WoolblastPage.tuneSounding", "F5 starting the music again");
  return "the pasture's tune played; F5 stopped and started it, and the page stayed";
}

// Low Gravity on (F7), the page reloaded: the option is kept and read back,
// as the second toggle after the reload turns it off again.
async function optionsSurviveReload(tab, pageUrl) {
  await tab.press("F7");
  await sleep(300);
  await tab.reload();
  const first = await eventually("no settings kept after a reload", () => storedSettings(tab), 10000);
  if (first.length !== 32 || first.readUInt32LE(14) !== 1)
    throw new Error(`the kept settings are ${first.length} bytes with Low Gravity ${first.readUInt32LE(14)}`);
  await tab.waitFor(`document.querySelector("#screen canvas:not([hidden])")`, "the game's window after the reload");
  await sleep(500);
  await tab.press("F7");
  await sleep(300);
  await tab.goto(pageUrl);
  const second = await eventually("no settings kept after the second visit", () => storedSettings(tab), 10000);
  if (second.readUInt32LE(14) !== 0) throw new Error("the option read back after the reload was not the kept one");
  return "Low Gravity was kept as the 32 bytes of Woolblast.cfg across a reload and read back";
}

async function messageShows(tab, text) {
  const shown = await eventually(`no message "${text}"`, () =>
    tab.evaluate(`document.getElementById("message").open && document.querySelector("#message p").textContent`)
  );
  if (shown !== text) throw new Error(`the message says "${shown}", not "${text}"`);
}

// A tab that loses the focus or is hidden pauses the game: no frames are
// presented until it is back.
async function pauseWhenAway(tab) {
  const framesAfter = async (ms) => {
    const before = await tab.evaluate("WoolblastPage.frames");
    await sleep(ms);
    return (await tab.evaluate("WoolblastPage.frames")) - before;
  };
  await tab.evaluate(`window.dispatchEvent(new Event("blur"))`);
  await sleep(300);
  const away = await framesAfter(1000);
  await tab.evaluate(`window.dispatchEvent(new Event("focus"))`);
  await sleep(300);
  const back = await framesAfter(1000);
  if (away > 1 || back < 10) throw new Error(`${away} frames a second while away, ${back} once back`);
  return `the game paused while the tab was away (${away} frames) and went on after (${back} frames a second)`;
}

// Options, Super Size!: the browser's full screen with the 640x480 picture
// as large as it fits, its shape kept and its pixels sharp; leaving the
// browser's full screen brings the window back with its menu bar.
async function superSize(tab) {
  await tab.click(83, 10);
  await sleep(300);
  await tab.click(110, 80);
  const shown = await eventually("Super Size! did not go full screen", () =>
    tab.evaluate(`(() => {
      const canvas = [...document.querySelectorAll("#screen canvas")].find((c) => !c.hidden);
      if (!canvas || canvas.height !== 480 || !document.fullscreenElement) return null;
      const box = canvas.getBoundingClientRect();
      return { width: box.width, height: box.height, screenWidth: innerWidth, screenHeight: innerHeight,
               rendering: getComputedStyle(canvas).imageRendering };
    })()`)
  );
  const fits = Math.abs(shown.width / shown.height - 4 / 3) < 0.01 &&
    (Math.abs(shown.width - shown.screenWidth) <= 1 || Math.abs(shown.height - shown.screenHeight) <= 1);
  if (!fits || shown.rendering !== "pixelated")
    throw new Error(`the full-screen picture is ${shown.width}x${shown.height} on ${shown.screenWidth}x${shown.screenHeight}, ${shown.rendering}`);
  await tab.evaluate(`document.exitFullscreen()`);
  await eventually("leaving full screen did not bring the window back", () =>
    tab.evaluate(`(() => {
      const canvas = [...document.querySelectorAll("#screen canvas")].find((c) => !c.hidden);
      return canvas && canvas.height > 480 && !document.body.classList.contains("full-screen");
    })()`)
  );
  return `Super Size! filled the browser's full screen at ${shown.width}x${shown.height}, sharp, and came back`;
}

// F1: the help page in a tab of its own.
async function helpInNewTab(tab) {
  await tab.press("F1");
  const helpTab = await eventually("F1 opened no help tab", async () => {
    const targets = await tab.listTargets();
    return targets.find((t) => t.type === "page" && /\/Woolblast\.html$/.test(t.url));
  }, 10000);
  await tab.closeTarget(helpTab.targetId);
  return "F1 opened the help page in a new tab";
}

// A browser that refuses storage and sound: the page says why, once each,
// and the game plays on.
async function refusals(browser) {
  const tab = await openTab(browser, null);
  await tab.client.Page.addScriptToEvaluateOnNewDocument({
    source: `Object.defineProperty(window, "localStorage", { get() { throw new DOMException("refused", "SecurityError"); } });
             window.AudioContext = function () { throw new DOMException("refused", "NotAllowedError"); };`,
  });
  await tab.goto(url);
  await tab.waitFor(`document.querySelector("#screen canvas:not([hidden])")`, "the game's window");
  await sleep(500);
  await tab.press("F2");
  await eventually("without storage and sound, F2 did not bring the pasture", () => skyShows(tab));
  const said = await tab.evaluate(`[...document.querySelectorAll("#notices li")].map((li) => li.dataset.key)`);
  await tab.close();
  for (const key of ["storage", "audio"])
    if (said.filter((k) => k === key).length !== 1) throw new Error(`the page said "${key}" ${said.filter((k) => k === key).length} times`);
  return "refused storage and sound: the page said so once each and the game played on";
}

// An art pack in a folder beside the page, its tune its own and rendered
// into the pack: the pasture plays with the pack's module and its tune.
async function artPack(browser) {
  const tab = await openTab(browser, url + "?data=packs/fast/");
  await introAndPasture(tab);
  await tab.click(320, 300);
  await tab.waitFor("WoolblastPage.tuneSounding", "the pack's tune");
  const fetched = await tab.evaluate(`performance.getEntriesByType("resource")
    .filter((e) => e.responseStatus === 200).map((e) => new URL(e.name).pathname)`);
  await tab.close();
  const fromPack = (pattern) => fetched.some((p) => pattern.test(p));
  if (!fromPack(/\/packs\/fast\/Radido\.dll$/) || !fromPack(/\/packs\/fast\/tunes\/[0-9a-f]{16}\.opus$/))
    throw new Error("the pack's module or tune was not what played: " + fetched.filter((p) => p.includes("packs")).join(", "));
  return "an art pack beside the page played with its own module and its own tune, rendered into the pack";
}

async function damagedModule(browser) {
  const tab = await openTab(browser, brokenUrl);
  await tab.waitFor(`document.querySelector("#screen canvas:not([hidden])")`, "the game's window");
  await sleep(500);
  await tab.press("F2");
  await messageShows(tab, "Could not load Radido.dll");
  await tab.close();
  return `a damaged Radido.dll gave "Could not load Radido.dll"`;
}

async function missingModule(browser) {
  const tab = await openTab(browser, missingUrl);
  await messageShows(tab, "Could not load Diradedi.dll");
  const said = await tab.evaluate(`document.getElementById("notices").textContent`);
  if (!/Diradedi\.dll could not be fetched from the server \(HTTP 404\)/.test(said))
    throw new Error(`the page did not say why: "${said}"`);
  await tab.evaluate(`document.querySelector("#message button").click()`);
  await tab.waitFor(`!document.getElementById("ended").hidden`, "the page saying the game has ended");
  await tab.close();
  return "a missing Diradedi.dll gave the game's message, the page said why, and the end";
}

async function stills(browser) {
  const intro = loadStills(path.join(stillsFolder, "intro"));
  const about = loadStills(path.join(stillsFolder, "about"));
  const tab = await openTab(browser, url);
  const grab = () => tab.canvasPixels();
  const introResult = await follow(grab, intro, 120000);
  await tab.press("F9");
  const aboutResult = await follow(grab, about, 120000);
  await tab.close();
  const lines = [...introResult.lines, ...aboutResult.lines];
  if (!introResult.matched || !aboutResult.matched) throw new Error("the page shows other pictures:\n" + lines.join("\n"));
  return `the intro's ${intro.length} and the about screen's ${about.length} stills match the native program's`;
}

async function main() {
  const browser = await launch();
  const results = [];
  let failed = false;
  const run = async (name, test) => {
    try {
      results.push("ok: " + (await test()));
    } catch (error) {
      failed = true;
      results.push(`FAIL (${name}): ${error.message}`);
    }
  };
  try {
    const tab = await openTab(browser, url);
    await run("intro and pasture", () => introAndPasture(tab));
    await run("shot", () => shotAtSheep(tab));
    await run("tap", async () => {
      await tab.client.Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 1 });
      return shotAtSheep(tab, { tap: true });
    });
    await run("function keys", () => functionKeysStayTheGames(tab));
    await run("pause", () => pauseWhenAway(tab));
    await run("help", () => helpInNewTab(tab));
    await run("super size", () => superSize(tab));
    await run("options", () => optionsSurviveReload(tab, url));
    if (failed) results.push(...tab.consoleLines.slice(-20).map((line) => "  page: " + line));
    await tab.close();
    await run("refusals", () => refusals(browser));
    await run("art pack", () => artPack(browser));
    await run("damaged module", () => damagedModule(browser));
    await run("missing module", () => missingModule(browser));
    if (stillsFolder) await run("stills", () => stills(browser));
  } finally {
    await browser.close();
  }
  console.log(results.join("\n"));
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.error("FAIL:", error.message);
  process.exit(1);
});

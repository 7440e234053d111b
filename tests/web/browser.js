// Debian's chromium, headless, with a fresh profile, driven over its DevTools
// protocol: open a page, run script in it, click, press keys and read the
// game's canvas.
"use strict";

const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const CDP = require("chrome-remote-interface");

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The keys the tests press: DevTools names them by their DOM code.
const keys = {
  Escape: { key: "Escape", code: "Escape", keyCode: 27 },
  Alt: { key: "Alt", code: "AltLeft", keyCode: 18 },
};
for (let i = 1; i <= 12; ++i) keys["F" + i] = { key: "F" + i, code: "F" + i, keyCode: 111 + i };
for (let i = 0; i <= 9; ++i) keys[String(i)] = { key: String(i), code: "Digit" + i, keyCode: 48 + i };

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "woolblast-chromium-"));
  const flags = [
    "--headless",
    "--disable-gpu",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--mute-audio",
    // A container's small /dev/shm would crash the tab's renderer.
    "--disable-dev-shm-usage",
    "--window-size=1000,800",
    "--remote-debugging-port=0",
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox refuses to run as root; nobody else needs it off.
  if (process.geteuid && process.geteuid() === 0) flags.push("--no-sandbox");
  const program = process.env.WOOLBLAST_CHROMIUM || "chromium";
  // A process group of its own, so that its helpers end with it.
  const child = spawn(program, [...flags, "about:blank"], { stdio: ["ignore", "ignore", "pipe"], detached: true });
  const signal = (name) => {
    try {
      process.kill(-child.pid, name);
    } catch (error) {
      if (error.code !== "ESRCH") throw error;
    }
  };
  let log = "";
  child.stderr.on("data", (chunk) => (log += chunk));
  const portFile = path.join(profile, "DevToolsActivePort");
  for (let i = 0; i < 200 && !fs.existsSync(portFile); ++i) await sleep(50);
  if (!fs.existsSync(portFile)) {
    signal("SIGKILL");
    throw new Error("chromium did not start:\n" + log.slice(-2000));
  }
  const port = Number(fs.readFileSync(portFile, "utf8").split("\n")[0]);
  return {
    port,
    async close() {
      const ended = new Promise((resolve) => child.once("exit", resolve));
      signal("SIGTERM");
      await ended;
      // Helpers may still be writing into the profile as they go.
      for (let tries = 0; ; ++tries) {
        try {
          fs.rmSync(profile, { recursive: true, force: true });
          break;
        } catch (error) {
          if (tries === 20) throw error;
          if (tries === 10) signal("SIGKILL");
          await sleep(200);
        }
      }
    },
  };
}

// A new tab on `url`, with what its console says kept.
async function openTab(browser, url) {
  const target = await CDP.New({ port: browser.port });
  const client = await CDP({ port: browser.port, target });
  const { Page, Runtime } = client;
  const consoleLines = [];
  Runtime.consoleAPICalled(({ type, args }) =>
    consoleLines.push(type + ": " + args.map((a) => (a.value !== undefined ? a.value : a.description)).join(" "))
  );
  await Promise.all([Page.enable(), Runtime.enable()]);
  const tab = new Tab(client, target, browser, consoleLines);
  if (url) await tab.goto(url);
  return tab;
}

class Tab {
  constructor(client, target, browser, consoleLines) {
    this.client = client;
    this.target = target;
    this.browser = browser;
    this.consoleLines = consoleLines;
  }

  async goto(url) {
    const loaded = this.client.Page.loadEventFired();
    await this.client.Page.navigate({ url });
    await loaded;
  }

  async reload() {
    const loaded = this.client.Page.loadEventFired();
    await this.client.Page.reload({ ignoreCache: false });
    await loaded;
  }

  // The value of an expression (awaited when it is a promise).
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.client.Runtime.evaluate({
      expression,
      awaitPromise: true,
      returnByValue: true,
    });
    if (exceptionDetails)
      throw new Error(`in the page: ${exceptionDetails.exception ? exceptionDetails.exception.description : exceptionDetails.text}`);
    return result.value;
  }

  // Waits until the expression is truthy; its value.
  async waitFor(expression, what, timeoutMs = 15000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.evaluate(expression);
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await sleep(50);
    }
  }

  // Where a point of the main canvas's image lies on the page.
  async pagePoint(x, y) {
    return this.evaluate(`(() => {
      const canvas = [...document.querySelectorAll("#screen canvas")].find((c) => !c.hidden);
      const box = canvas.getBoundingClientRect();
      return { x: box.left + (${x} + 0.5) * box.width / canvas.width, y: box.top + (${y} + 0.5) * box.height / canvas.height };
    })()`);
  }

  // A left click at a point of the main canvas's image (menu bar included).
  async click(x, y) {
    const at = await this.pagePoint(x, y);
    const { Input } = this.client;
    await Input.dispatchMouseEvent({ type: "mouseMoved", x: at.x, y: at.y });
    await Input.dispatchMouseEvent({ type: "mousePressed", x: at.x, y: at.y, button: "left", buttons: 1, clickCount: 1 });
    await Input.dispatchMouseEvent({ type: "mouseReleased", x: at.x, y: at.y, button: "left", buttons: 0, clickCount: 1 });
  }

  // A tap of a finger at a point of the main canvas's image.
  async tap(x, y) {
    const at = await this.pagePoint(x, y);
    const { Input } = this.client;
    await Input.dispatchTouchEvent({ type: "touchStart", touchPoints: [{ x: at.x, y: at.y }] });
    await Input.dispatchTouchEvent({ type: "touchEnd", touchPoints: [] });
  }

  async press(name) {
    const key = keys[name];
    const { Input } = this.client;
    const common = { key: key.key, code: key.code, windowsVirtualKeyCode: key.keyCode, nativeVirtualKeyCode: key.keyCode };
    await Input.dispatchKeyEvent({ type: "rawKeyDown", ...common });
    await Input.dispatchKeyEvent({ type: "keyUp", ...common });
  }

  // The main canvas's pixels as 0xRRGGBB numbers, row by row, with its size;
  // the menu bar's rows are left off when `clientOnly`.
  async canvasPixels(clientOnly = true) {
    const { width, height, data } = await this.evaluate(`(() => {
      const canvas = [...document.querySelectorAll("#screen canvas")].find((c) => !c.hidden);
      if (!canvas) return { width: 0, height: 0, data: "" };
      const image = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
      let text = "";
      for (let i = 0; i < image.data.length; i += 0x8000)
        text += String.fromCharCode.apply(null, image.data.subarray(i, i + 0x8000));
      return { width: canvas.width, height: canvas.height, data: btoa(text) };
    })()`);
    const bytes = Buffer.from(data, "base64");
    const top = clientOnly ? height - 480 : 0;
    const pixels = new Uint32Array(width * (height - top));
    for (let i = 0; i < pixels.length; ++i) {
      const at = (top * width + i) * 4;
      pixels[i] = (bytes[at] << 16) | (bytes[at + 1] << 8) | bytes[at + 2];
    }
    return { width, height: height - top, pixels };
  }

  async listTargets() {
    return (await this.client.Target.getTargets()).targetInfos;
  }

  async closeTarget(targetId) {
    await this.client.Target.closeTarget({ targetId });
  }

  async close() {
    await this.client.close();
    await CDP.Close({ port: this.browser.port, id: this.target.id });
  }
}

module.exports = { launch, openTab, sleep };

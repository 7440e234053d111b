// The page around the game: it fetches the game's files into the program's
// file system, shows the game's windows on canvases, turns the browser's
// events into the game's input, plays sound and music through Web Audio, and
// says once why something the game wanted is missing. The web backend
// (platform/web) calls the functions of WoolblastPage; the game's own code
// knows nothing of it.
"use strict";

const WoolblastPage = (() => {
  const params = new URLSearchParams(location.search);

  // Folders in the program's file system, and where their files come from.
  const gameFolder = "/game";
  const packFolder = "/data";
  const settingsFolder = "/settings";
  const fontFolder = "/fonts";
  const packUrl = folderUrl(params.get("data"));
  const gameFiles = ["Diradedi.dll", "Radido.dll", "Woolblast.html"];
  const moduleFiles = ["Diradedi.dll", "Radido.dll"];
  const fontFiles = ["LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-BoldItalic.ttf"];
  const settingsKey = "woolblast/";

  // A folder beside the page, as "?data=packs/dusk": relative, inside the
  // page's own site, ending in a slash. Anything else is ignored.
  function folderUrl(asked) {
    if (!asked || /^[a-z][a-z0-9+.-]*:|^\/|\\|(^|\/)\.\.(\/|$)/i.test(asked)) return null;
    return asked.endsWith("/") ? asked : asked + "/";
  }

  // ---- What the page says, each thing once -------------------------------

  const said = new Set();
  function notice(key, text) {
    if (said.has(key)) return;
    said.add(key);
    const list = document.getElementById("notices");
    const item = document.createElement("li");
    item.dataset.key = key;
    item.textContent = text;
    list.appendChild(item);
  }

  // ---- Files ---------------------------------------------------------------

  // Starts at once, while the program itself is still on its way.
  async function fetchFile(url) {
    try {
      const response = await fetch(url, { cache: "no-cache" });
      if (!response.ok) return { url, status: "HTTP " + response.status };
      return { url, bytes: new Uint8Array(await response.arrayBuffer()) };
    } catch (error) {
      return { url, status: String(error.message || error) };
    }
  }

  const fetched = {
    game: gameFiles.map((name) => fetchFile(name)),
    fonts: fontFiles.map((name) => fetchFile("fonts/" + name)),
    pack: packUrl ? moduleFiles.map((name) => fetchFile(packUrl + name)) : [],
  };

  function writeFiles(FS, folder, names, results, onMissing) {
    FS.mkdirTree(folder);
    results.forEach((result, i) => {
      if (result.bytes) FS.writeFile(folder + "/" + names[i], result.bytes);
      else onMissing(names[i], result);
    });
  }

  async function placeFiles(FS) {
    const [game, fonts, pack] = await Promise.all([
      Promise.all(fetched.game),
      Promise.all(fetched.fonts),
      Promise.all(fetched.pack),
    ]);
    writeFiles(FS, gameFolder, gameFiles, game, (name, result) => {
      if (name.endsWith(".dll"))
        notice("missing " + name, `The game's file ${name} could not be fetched from the server (${result.status}).`);
    });
    writeFiles(FS, fontFolder, fontFiles, fonts, (name, result) =>
      notice("fonts", `The game's lettering could not be fetched from the server (${result.status}).`)
    );
    // A pack may replace only one of the modules; the game's own stands in.
    if (packUrl) writeFiles(FS, packFolder, moduleFiles, pack, () => {});
    FS.mkdirTree(settingsFolder);
    restoreSettings(FS);
  }

  // ---- Settings: kept in the browser's storage, byte for byte --------------

  let storage = null;
  try {
    storage = window.localStorage;
    const probe = settingsKey + "probe";
    storage.setItem(probe, "1");
    storage.removeItem(probe);
  } catch (error) {
    storage = null;
  }

  function toBase64(bytes) {
    let text = "";
    for (const byte of bytes) text += String.fromCharCode(byte);
    return btoa(text);
  }

  function fromBase64(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function restoreSettings(FS) {
    if (!storage) {
      notice("storage", "This browser keeps no storage for the page (private mode?): your options last until it is closed.");
      return;
    }
    for (let i = 0; i < storage.length; ++i) {
      const key = storage.key(i);
      if (!key.startsWith(settingsKey)) continue;
      const path = settingsFolder + "/" + key.slice(settingsKey.length);
      try {
        FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
        FS.writeFile(path, fromBase64(storage.getItem(key)));
      } catch (error) {
        storage.removeItem(key);
      }
    }
  }

  // A folder made durable (the game flushes its settings' folder after
  // replacing the file): what it holds in the settings folder is kept in the
  // browser's storage, each file under its path. False when storage refused.
  function keepFolder(FS, folder) {
    if (!folder.startsWith(settingsFolder + "/") && folder !== settingsFolder) return true;
    if (!storage) return true;
    const prefix = settingsKey + (folder === settingsFolder ? "" : folder.slice(settingsFolder.length + 1) + "/");
    try {
      const names = FS.readdir(folder).filter((name) => name !== "." && name !== "..");
      const kept = new Set();
      for (const name of names) {
        const path = folder + "/" + name;
        if (!FS.isFile(FS.stat(path).mode)) continue;
        storage.setItem(prefix + name, toBase64(FS.readFile(path)));
        kept.add(prefix + name);
      }
      for (let i = storage.length - 1; i >= 0; --i) {
        const key = storage.key(i);
        if (key.startsWith(prefix) && !key.slice(prefix.length).includes("/") && !kept.has(key)) storage.removeItem(key);
      }
      return true;
    } catch (error) {
      notice("storage full", "The browser refused to store your options: they last until the page is closed.");
      return false;
    }
  }

  // ---- Windows on canvases -------------------------------------------------

  const windows = new Map(); // core id -> { canvas, context, fullScreen, shown, width, height }
  let screenElement = null;
  let fullScreenWindow = 0;

  function mainWindow() {
    let found = 0;
    for (const [id, w] of windows) if (w.shown && !found) found = id;
    if (!found) for (const id of windows.keys()) return id;
    return found;
  }

  function openWindow(id, title, width, height, fullScreen) {
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    canvas.hidden = true;
    canvas.tabIndex = 0;
    canvas.dataset.window = id;
    canvas.className = fullScreen ? "full-screen" : "windowed";
    const context = canvas.getContext("2d", { alpha: false });
    screenElement.appendChild(canvas);
    windows.set(id, { canvas, context, fullScreen, shown: false, width, height, image: null });
    if (title) document.title = title;
    listenTo(canvas, id);
    return true;
  }

  function closeWindow(id) {
    const w = windows.get(id);
    if (!w) return;
    w.canvas.remove();
    windows.delete(id);
    if (fullScreenWindow === id) leaveFullScreen();
  }

  function showWindow(id, shown) {
    const w = windows.get(id);
    if (!w) return;
    w.shown = shown;
    w.canvas.hidden = !shown;
    if (w.fullScreen && shown) enterFullScreen(id);
    else if (w.fullScreen && !shown && fullScreenWindow === id) leaveFullScreen();
    if (shown) fitFullScreen();
  }

  function raiseWindow(id) {
    const w = windows.get(id);
    if (w) screenElement.appendChild(w.canvas);
  }

  // The RGBA pixels at `pointer` in the program's memory, rows first to
  // end of the window's canvas.
  // Each picture the game presents (its changed rows follow, if any).
  let frames = 0;
  function framePresented() {
    if (frames++ === 0) performance.mark("woolblast-first-picture");
  }

  function showRows(id, pointer, width, height, first, end) {
    const w = windows.get(id);
    if (!w) return;
    if (w.canvas.width !== width || w.canvas.height !== height) {
      w.canvas.width = width;
      w.canvas.height = height;
      fitFullScreen();
    }
    const pixels = new Uint8ClampedArray(Module.HEAPU8.buffer, pointer, width * height * 4);
    w.context.putImageData(new ImageData(pixels, width, height), 0, 0, 0, first, width, end - first);
  }

  // The gun sight over the canvases, or the page's icon: 0xAARRGGBB pixels.
  function setPicture(cursor, pointer, width, height, hotX, hotY) {
    if (!pointer) {
      if (cursor) screenElement.style.cursor = "";
      return;
    }
    const picture = document.createElement("canvas");
    picture.width = width;
    picture.height = height;
    const context = picture.getContext("2d");
    const image = context.createImageData(width, height);
    const words = new Uint32Array(Module.HEAPU8.buffer, pointer, width * height);
    for (let i = 0; i < words.length; ++i) {
      const p = words[i];
      image.data.set([(p >>> 16) & 255, (p >>> 8) & 255, p & 255, p >>> 24], i * 4);
    }
    context.putImageData(image, 0, 0);
    const url = picture.toDataURL("image/png");
    if (cursor) {
      screenElement.style.cursor = `url(${url}) ${hotX} ${hotY}, crosshair`;
    } else {
      let icon = document.querySelector("link[rel=icon]");
      if (!icon) {
        icon = document.createElement("link");
        icon.rel = "icon";
        document.head.appendChild(icon);
      }
      icon.href = url;
    }
  }

  // ---- Super Size!: the browser's full screen, the picture scaled sharp ----

  function enterFullScreen(id) {
    fullScreenWindow = id;
    document.body.classList.add("full-screen");
    const element = screenElement;
    if (document.fullscreenElement === element) return;
    const asked = element.requestFullscreen ? element.requestFullscreen({ navigationUI: "hide" }) : null;
    if (!asked) {
      notice("full screen", "This browser has no full screen for the page: Super Size! fills the page instead.");
      return;
    }
    asked
      .then(() => {
        // Esc, Ctrl+W and the other keys the browser keeps reach the game
        // while the keyboard is locked; holding Esc still leaves.
        if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock().catch(() => {});
      })
      .catch(() => notice("full screen", "The browser refused full screen: Super Size! fills the page instead."));
  }

  function leaveFullScreen() {
    fullScreenWindow = 0;
    document.body.classList.remove("full-screen");
    if (navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  }

  // The largest size with the picture's shape that the screen holds; the
  // canvas itself is drawn without smoothing (page.css).
  function fitFullScreen() {
    for (const w of windows.values()) {
      if (!w.fullScreen) continue;
      const scale = Math.min(innerWidth / w.canvas.width, innerHeight / w.canvas.height);
      w.canvas.style.width = Math.floor(w.canvas.width * scale) + "px";
      w.canvas.style.height = Math.floor(w.canvas.height * scale) + "px";
    }
  }

  function fullScreenChanged() {
    fitFullScreen();
    // The player left the browser's full screen (Esc, F11): the game leaves
    // Super Size! as when the desktop takes a window out of full screen.
    if (!document.fullscreenElement && fullScreenWindow) {
      const id = fullScreenWindow;
      fullScreenWindow = 0;
      document.body.classList.remove("full-screen");
      queue([kinds.fullScreen, id, 0]);
    }
  }

  // ---- Input: a queue the game's pump takes from ---------------------------

  const kinds = { key: 1, move: 2, button: 3, leave: 4, focus: 5, close: 6, fullScreen: 7 };
  const events = [];
  let sleeper = null; // { wakeUp, timer } while the game waits
  let wakePending = false;

  function queue(event) {
    events.push(event);
    wakeSoon();
  }

  function nextEvent(pointer) {
    const event = events.shift();
    if (!event) return 0;
    const base = pointer >> 2;
    for (let i = 0; i < 6; ++i) Module.HEAP32[base + i] = event[i] || 0;
    return 1;
  }

  // Where the pointer is, in the pixels of the window's image.
  function imagePosition(canvas, event) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor(((event.clientX - box.left) * canvas.width) / Math.max(box.width, 1));
    const y = Math.floor(((event.clientY - box.top) * canvas.height) / Math.max(box.height, 1));
    return [Math.min(Math.max(x, 0), canvas.width - 1), Math.min(Math.max(y, 0), canvas.height - 1)];
  }

  function listenTo(canvas, id) {
    canvas.addEventListener("pointermove", (event) => {
      const [x, y] = imagePosition(canvas, event);
      queue([kinds.move, id, x, y]);
    });
    canvas.addEventListener("pointerdown", (event) => {
      if (event.button !== 0 && event.button !== 2) return;
      event.preventDefault();
      canvas.focus({ preventScroll: true });
      startSound();
      if (canvas.setPointerCapture) canvas.setPointerCapture(event.pointerId);
      const [x, y] = imagePosition(canvas, event);
      // A tap has no hover before it: the sight moves there, then fires.
      queue([kinds.move, id, x, y]);
      queue([kinds.button, id, event.button === 0 ? 0 : 1, 1, x, y]);
    });
    canvas.addEventListener("pointerup", (event) => {
      if (event.button !== 0 && event.button !== 2) return;
      const [x, y] = imagePosition(canvas, event);
      queue([kinds.button, id, event.button === 0 ? 0 : 1, 0, x, y]);
    });
    canvas.addEventListener("pointerleave", (event) => {
      if (event.pointerType === "mouse") queue([kinds.leave, id]);
    });
    canvas.addEventListener("contextmenu", (event) => event.preventDefault());
  }

  // KeyboardEvent.code to the game's virtual-key codes.
  const keyCodes = (() => {
    const codes = {
      Escape: 0x1b, Enter: 0x0d, NumpadEnter: 0x0d, Space: 0x20, Backspace: 0x08, Tab: 0x09,
      ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28,
      ShiftLeft: 0x10, ShiftRight: 0x10, ControlLeft: 0x11, ControlRight: 0x11, AltLeft: 0x12, AltRight: 0x12,
    };
    for (let i = 0; i < 26; ++i) codes["Key" + String.fromCharCode(65 + i)] = 65 + i;
    for (let i = 0; i < 10; ++i) {
      codes["Digit" + i] = 48 + i;
      codes["Numpad" + i] = 48 + i;
    }
    for (let i = 1; i <= 12; ++i) codes["F" + i] = 0x6f + i;
    return codes;
  })();

  function keyChanged(event, down) {
    if (messageOpen) return;
    const key = keyCodes[event.code];
    if (!key) return;
    // The function keys, Alt, Tab and the arrows are the game's here: F5
    // does not reload, F1 opens the game's help, F10 and Alt its menu.
    event.preventDefault();
    if (down) startSound();
    queue([kinds.key, mainWindow(), key, down ? 1 : 0]);
  }

  function focusChanged(focused) {
    const id = mainWindow();
    if (id) queue([kinds.focus, id, focused ? 1 : 0]);
  }

  function listenToPage() {
    addEventListener("keydown", (event) => keyChanged(event, true));
    addEventListener("keyup", (event) => keyChanged(event, false));
    // A hidden tab or one that lost the focus pauses the game, as a window
    // losing the focus does.
    addEventListener("blur", () => focusChanged(false));
    addEventListener("focus", () => focusChanged(true));
    document.addEventListener("visibilitychange", () =>
      focusChanged(document.visibilityState === "visible" && document.hasFocus())
    );
    document.addEventListener("fullscreenchange", fullScreenChanged);
    addEventListener("resize", fitFullScreen);
    // Leaving the page closes the game's window, which saves the options;
    // the game's own close runs before the page goes.
    addEventListener("pagehide", () => {
      const id = mainWindow();
      if (!id || ended) return;
      queue([kinds.close, id]);
      wakeNow();
    });
    addEventListener("pageshow", (event) => {
      if (event.persisted) location.reload();
    });
  }

  // ---- The game's waits ----------------------------------------------------

  const measuring = params.has("measure");
  let workStart = 0;

  // The game resumes from a message task, never from inside a timer: timers
  // set from timers nest, and the browser holds nested ones to 4 ms at least,
  // which would make a short wait before a frame late.
  const resumer = new MessageChannel();
  resumer.port1.onmessage = () => {
    if (sleeper && sleeper.due) sleeper.resume();
  };
  function resumeSoon() {
    if (!sleeper || sleeper.due) return;
    clearTimeout(sleeper.timer);
    sleeper.due = true;
    resumer.port2.postMessage(0);
  }

  // Asyncify's sleep: resumes on the timeout, an event or a wake().
  function sleep(timeoutMs, wakeUp) {
    if (measuring && workStart) performance.measure("woolblast-work", { start: workStart });
    sleeper = {
      due: false,
      timer: 0,
      resume() {
        clearTimeout(sleeper.timer);
        sleeper = null;
        workStart = performance.now();
        wakeUp();
      },
    };
    if (events.length || wakePending) {
      wakePending = false;
      resumeSoon();
    } else if (timeoutMs >= 0) {
      sleeper.timer = setTimeout(resumeSoon, timeoutMs);
    }
  }

  function wakeSoon() {
    if (sleeper) resumeSoon();
    else wakePending = true;
  }

  // From an event handler that must see the game act before it returns.
  function wakeNow() {
    if (sleeper) sleeper.resume();
  }

  // ---- Message boxes and help ----------------------------------------------

  let messageOpen = false;

  function messageBox(title, text, done) {
    const dialog = document.getElementById("message");
    dialog.querySelector("h2").textContent = title;
    dialog.querySelector("p").textContent = text;
    messageOpen = true;
    dialog.addEventListener(
      "close",
      () => {
        messageOpen = false;
        done();
      },
      { once: true }
    );
    dialog.showModal();
    dialog.querySelector("button").focus();
  }

  // A document in the page's own folders, by its path in the program's
  // file system ("file:///game/Woolblast.html#part"), in a new tab.
  function openDocument(uri) {
    const match = /^file:\/\/(\/[^#]*)(#.*)?$/.exec(uri);
    if (!match) return false;
    const path = decodeURIComponent(match[1]);
    const fragment = match[2] || "";
    let url = null;
    if (path.startsWith(gameFolder + "/")) url = path.slice(gameFolder.length + 1);
    else if (packUrl && path.startsWith(packFolder + "/")) url = packUrl + path.slice(packFolder.length + 1);
    if (!url) return false;
    const tab = window.open(url + fragment, "_blank");
    if (!tab) {
      notice("help", "The browser kept the help from opening in a new tab: allow pop-ups for this page.");
      return false;
    }
    tab.opener = null;
    return true;
  }

  // ---- Sound and music -----------------------------------------------------

  let audio = null; // { context, output, analyser }
  let soundStarted = false;

  function openAudio() {
    if (audio) return true;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
      notice("audio", "This browser has no Web Audio: the game plays without sound.");
      return false;
    }
    try {
      const context = new Context();
      const output = context.createGain();
      const analyser = context.createAnalyser();
      analyser.fftSize = 2048;
      output.connect(analyser);
      analyser.connect(context.destination);
      audio = { context, output, analyser };
    } catch (error) {
      notice("audio", "The browser refused sound (" + error.message + "): the game plays without it.");
      return false;
    }
    if (audio.context.state !== "running") {
      document.getElementById("sound-hint").hidden = false;
    } else {
      soundStarted = true;
    }
    return true;
  }

  // Browsers keep a page silent until the player clicks or presses a key.
  function startSound() {
    if (soundStarted || !audio) return;
    audio.context.resume().then(() => {
      soundStarted = true;
      document.getElementById("sound-hint").hidden = true;
      startTuneIfDue();
    }, () => notice("audio", "The browser refused sound: the game plays without it."));
  }

  function running() {
    return audio && audio.context.state === "running";
  }

  const voices = new Map(); // voice -> { buffer, source, endsAt }

  function pcmBuffer(rate, channels, bits, pointer, bytes) {
    const frameBytes = channels * (bits / 8);
    const length = Math.floor(bytes / frameBytes);
    const buffer = audio.context.createBuffer(channels, Math.max(length, 1), rate);
    const heap = Module.HEAPU8;
    for (let c = 0; c < channels; ++c) {
      const out = buffer.getChannelData(c);
      for (let i = 0; i < length; ++i) {
        const at = pointer + i * frameBytes + c * (bits / 8);
        out[i] = bits === 8 ? (heap[at] - 128) / 128 : (((heap[at + 1] << 24) >> 16) | heap[at]) / 32768;
      }
    }
    return buffer;
  }

  function createVoice(voice, rate, channels, bits, pointer, bytes) {
    if (!audio) return false;
    destroyVoice(voice);
    voices.set(voice, { buffer: pcmBuffer(rate, channels, bits, pointer, bytes), rate, channels, bits, source: null, endsAt: 0 });
    return true;
  }

  function updateVoice(voice, pointer, bytes) {
    const v = voices.get(voice);
    if (v) v.buffer = pcmBuffer(v.rate, v.channels, v.bits, pointer, bytes);
  }

  // Plays from byte `offset`; its end is timed on the page's clock, so a
  // sound "plays" for its length even before sound is allowed to start.
  function playVoice(voice, offset) {
    const v = voices.get(voice);
    if (!v) return;
    stopVoice(voice);
    const start = offset / (v.channels * (v.bits / 8)) / v.rate;
    v.endsAt = performance.now() + Math.max(v.buffer.duration - start, 0) * 1000;
    if (!running()) return;
    const source = audio.context.createBufferSource();
    source.buffer = v.buffer;
    source.connect(audio.output);
    source.start(0, Math.min(start, v.buffer.duration));
    v.source = source;
  }

  function stopVoice(voice) {
    const v = voices.get(voice);
    if (!v) return;
    if (v.source) {
      v.source.stop();
      v.source.disconnect();
      v.source = null;
    }
    v.endsAt = 0;
  }

  function voicePlaying(voice) {
    const v = voices.get(voice);
    return v ? performance.now() < v.endsAt : false;
  }

  function destroyVoice(voice) {
    stopVoice(voice);
    voices.delete(voice);
  }

  // The tune: rendered ahead of time (NAME.opus and NAME.json, looked for in
  // the pack's folder first), played from a position that only moves while
  // its samples sound.
  const tune = { name: null, buffer: null, times: null, playing: false, at: 0, startedAt: 0, source: null, finished: false };
  const restartFade = 0.05;

  async function fetchTune(name) {
    const folders = packUrl ? [packUrl + "tunes/", "tunes/"] : ["tunes/"];
    for (const folder of folders) {
      const [times, samples] = await Promise.all([fetchFile(folder + name + ".json"), fetchFile(folder + name + ".opus")]);
      if (!times.bytes || !samples.bytes) continue;
      try {
        return { times: JSON.parse(new TextDecoder().decode(times.bytes)), samples: samples.bytes.buffer };
      } catch (error) {
        continue;
      }
    }
    return null;
  }

  function openTune(name) {
    closeTune();
    tune.name = name;
    if (!audio) return true;
    fetchTune(name).then(async (found) => {
      if (tune.name !== name) return;
      if (!found) {
        notice("tune " + name, "A tune has no rendering on the server: the game plays on without it.");
        return;
      }
      try {
        const buffer = await audio.context.decodeAudioData(found.samples);
        if (tune.name !== name) return;
        tune.times = found.times;
        tune.buffer = buffer;
        startTuneIfDue();
      } catch (error) {
        notice("tune " + name, "A tune's rendering could not be decoded: the game plays on without it.");
      }
    });
    return true;
  }

  function tuneEnd() {
    return tune.times.end / tune.times.rate;
  }

  // Where the tune stands, in seconds.
  function tunePosition() {
    if (!tune.source) return tune.at;
    return tune.at + (audio.context.currentTime - tune.startedAt);
  }

  function startTuneIfDue() {
    if (!tune.playing || !tune.buffer || tune.source || !running()) return;
    const source = audio.context.createBufferSource();
    const level = audio.context.createGain();
    source.buffer = tune.buffer;
    source.connect(level);
    level.connect(audio.output);
    // The whole rendering: past the last event it rings out under the next start.
    source.start(0, Math.min(tune.at, tune.buffer.duration));
    tune.startedAt = audio.context.currentTime;
    tune.source = source;
    tune.level = level;
  }

  // What still sounds goes on alone: the ring-out at the end, or faded out
  // over 50 ms when the tune starts again in its middle.
  function letGo(fade) {
    if (!tune.source) return;
    if (fade) {
      const now = audio.context.currentTime;
      tune.level.gain.setValueAtTime(1, now);
      tune.level.gain.linearRampToValueAtTime(0, now + restartFade);
      tune.source.stop(now + restartFade);
    }
    tune.source = null;
  }

  function playTune(fromStart) {
    if (fromStart) {
      letGo(tune.playing && tunePosition() > 0);
      tune.at = 0;
    }
    tune.playing = true;
    tune.finished = false;
    startTuneIfDue();
  }

  function stopTune() {
    if (tune.source) {
      tune.at = tunePosition();
      tune.source.stop();
      tune.source = null;
    }
    tune.playing = false;
  }

  function closeTune() {
    stopTune();
    Object.assign(tune, { name: null, buffer: null, times: null, at: 0, finished: false });
  }

  // Asked on every pump: true once the tune has passed its last event.
  function tuneFinished() {
    if (tune.playing && tune.source && tunePosition() >= tuneEnd()) {
      tune.at = tuneEnd();
      letGo(false);
      tune.playing = false;
      tune.finished = true;
    }
    return tune.finished;
  }

  // ---- Start and end ------------------------------------------------------

  let ended = false;

  // After the game's own end, or a fault that stopped the program.
  function gameEnded(stopped) {
    ended = true;
    const end = document.getElementById("ended");
    end.hidden = false;
    if (stopped) end.textContent = "The game has stopped on a fault. Reload the page to play again.";
    leaveFullScreen();
  }

  function start() {
    screenElement = document.getElementById("screen");
    listenToPage();
  }

  // What the backend (platform/web) calls, and what the tests and the
  // measurements read.
  return {
    packFolder: packUrl ? packFolder : "", settingsFolder,
    placeFiles, keepFolder,
    openWindow, closeWindow, showWindow, raiseWindow, framePresented, showRows, setPicture,
    nextEvent, sleep, wakeSoon, messageBox, openDocument,
    openAudio, createVoice, updateVoice, playVoice, stopVoice, voicePlaying, destroyVoice,
    openTune, playTune, stopTune, closeTune, tuneFinished,
    start, gameEnded,
    get analyser() { return audio && audio.analyser; },
    get frames() { return frames; },
    get tuneSounding() { return Boolean(tune.source); },
  };
})();

var Module = {
  // A pack's folder is looked in first, as with the native --data.
  arguments: WoolblastPage.packFolder ? ["--data", WoolblastPage.packFolder] : [],
  preRun: [
    () => {
      // The game's settings file goes into the folder the page keeps.
      Module.ENV.XDG_CONFIG_HOME = WoolblastPage.settingsFolder;
      Module.addRunDependency("woolblast files");
      WoolblastPage.placeFiles(Module.FS).then(() => Module.removeRunDependency("woolblast files"));
    },
  ],
  onAbort: () => WoolblastPage.gameEnded(true),
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
};

WoolblastPage.start();
